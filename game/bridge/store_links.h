// Store page addresses built from configured identifiers. Every identifier is checked against
// its expected form before it goes into an address, so a bad build setting can never smuggle
// extra query parameters, fragments or another host into a link.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace store_links {

// Letters, digits, dots and underscores (reverse-domain package names); not empty.
bool isPackageId(std::string_view id);
// Letters, digits, dots, underscores and hyphens; not empty.
bool isDeveloperId(std::string_view id);
// Letters, digits, dots and hyphens; not empty.
bool isHost(std::string_view host);
// Percent-encodes every byte outside letters, digits and "-._~" (RFC 3986 unreserved).
std::string percentEncode(std::string_view value);

// The configured identifiers the link messages use.
struct StoreIds {
  std::string_view appStoreId;
  std::string_view developerId;
  std::array<std::string_view, 4> promoStoreIds;
  std::string_view host;
};

// The addresses of the six link messages; an empty address opens nothing.
struct Links {
  std::string rateUs;
  std::string moreGames;
  std::array<std::string, 4> icons;
  // One line for each identifier that failed its check, naming the setting.
  std::vector<std::string> problems;
};

Links buildLinks(const StoreIds& ids);

}  // namespace store_links
