/*
 * Turns the configured identifiers into store page addresses. buildLinks checks each identifier
 * first: one that passes is joined to its prefix, one that fails leaves its link empty and adds a
 * line to problems. The host is checked once for the web links, so a bad host empties moreGames
 * and every icon link, while rateUs needs no host.
 */
#include "game/bridge/store_links.h"

namespace store_links {

namespace {

constexpr std::string_view kRatePrefix = "market://details?id=";
constexpr std::string_view kDeveloperPath = "/store/apps/developer?id=";
constexpr std::string_view kDetailsPath = "/store/apps/details?id=";

bool isAlnum(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

template <class Extra>
bool allOf(std::string_view s, Extra extra) {
  // Without this test an empty value would pass, since the loop would find nothing to reject.
  if (s.empty()) return false;
  for (char c : s) {
    if (!isAlnum(c) && !extra(c)) return false;
  }
  return true;
}

}  // namespace

bool isPackageId(std::string_view id) {
  return allOf(id, [](char c) { return c == '.' || c == '_'; });
}

bool isDeveloperId(std::string_view id) {
  return allOf(id, [](char c) { return c == '.' || c == '_' || c == '-'; });
}

bool isHost(std::string_view host) {
  return allOf(host, [](char c) { return c == '.' || c == '-'; });
}

std::string percentEncode(std::string_view value) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(value.size());
  for (char c : value) {
    if (isAlnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
      out += c;
    } else {
      // Where char is signed, a byte such as 0xC3 is negative and would index outside kHex; as
      // unsigned it gives "%C3".
      auto b = static_cast<unsigned char>(c);
      out += '%';
      out += kHex[b >> 4];
      out += kHex[b & 0xF];
    }
  }
  return out;
}

Links buildLinks(const StoreIds& ids) {
  Links links;
  // The rejected value is encoded so that quotes or line breaks in it cannot split the message: "a
  // b" is reported as "a%20b".
  auto refuse = [&links](std::string_view setting, std::string_view value) {
    links.problems.push_back("store link disabled: " + std::string(setting) + " \"" +
                             percentEncode(value) + "\" is not a valid identifier");
  };

  if (isPackageId(ids.appStoreId)) {
    links.rateUs = std::string(kRatePrefix) + percentEncode(ids.appStoreId);
  } else {
    refuse("appStoreId", ids.appStoreId);
  }

  bool hostOk = isHost(ids.host);
  if (!hostOk) refuse("store host", ids.host);
  std::string web = hostOk ? "://" + std::string(ids.host) : std::string();

  // Tested before hostOk, so a bad identifier is reported even when the host has failed too.
  if (!isDeveloperId(ids.developerId)) {
    refuse("developerId", ids.developerId);
  } else if (hostOk) {
    links.moreGames = "https" + web + std::string(kDeveloperPath) + percentEncode(ids.developerId);
  }

  for (std::size_t n = 0; n < ids.promoStoreIds.size(); ++n) {
    std::string_view id = ids.promoStoreIds[n];
    if (!isPackageId(id)) {
      // Settings count from 1, so index 0 is reported as promoStoreId1.
      refuse("promoStoreId" + std::to_string(n + 1), id);
    } else if (hostOk) {
      // The promotion links use plain http, as the platform shell expects.
      links.icons[n] = "http" + web + std::string(kDetailsPath) + percentEncode(id);
    }
  }
  return links;
}

}  // namespace store_links
