/*
 * Opens web addresses by starting an external program with the address as its argument. Anything
 * but a plain http or https address is logged and dropped, and finished child processes are
 * collected at the next open.
 */
#include "hosts/desktop/url_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

extern char** environ;

namespace desktop {
namespace {

// Must stay lower case, because startsWithNoCase folds only the text and not the prefix.
constexpr std::string_view kSchemes[] = {"http://", "https://"};
constexpr std::size_t kMaxShown = 200;  // characters of a refused address in the log

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

// The address as it may be shown on a terminal: control characters become '?'.
std::string printable(std::string_view address) {
  std::string out(address.substr(0, kMaxShown));
  for (char& c : out)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  if (address.size() > kMaxShown) out += "...";
  return out;
}

}  // namespace

bool isWebAddress(std::string_view address) {
  bool schemeOk = false;
  for (std::string_view s : kSchemes) {
    if (startsWithNoCase(address, s) && address.size() > s.size()) schemeOk = true;
  }
  if (!schemeOk) return false;
  return std::none_of(address.begin(), address.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u <= 0x20 || u == 0x7F;
  });
}

void DesktopUrlOpener::open(std::string_view address) {
  reap();
  if (!isWebAddress(address)) {
    std::fprintf(stderr, "minichores: not opening '%s': only http and https addresses are opened\n",
                 printable(address).c_str());
    return;
  }
  std::string arg(address);
  // The address is passed as one argument with no shell in between, so characters such as & or ;
  // have no special meaning here.
  char* argv[] = {program_.data(), arg.data(), nullptr};
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, program_.c_str(), nullptr, nullptr, argv, environ);
  // posix_spawnp returns the error number itself, so rc goes to strerror rather than errno.
  if (rc != 0) {
    std::fprintf(stderr, "minichores: cannot start %s to open %s: %s\n", program_.c_str(),
                 printable(address).c_str(), std::strerror(rc));
    return;
  }
  children_.push_back(pid);
}

void DesktopUrlOpener::reap() {
  std::erase_if(children_, [](pid_t pid) {
    int status = 0;
    const pid_t r = waitpid(pid, &status, WNOHANG);
    // With WNOHANG a running child gives 0 and stays listed; ECHILD means there is nothing left to
    // wait for, so the entry is dropped.
    return r == pid || (r < 0 && errno == ECHILD);
  });
}

}  // namespace desktop
