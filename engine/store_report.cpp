/*
 * Words the pending-write messages as strings for the caller to print, and makes the last retry
 * before exit.
 */
#include "engine/store_report.h"

namespace engine {

namespace {

constexpr int kExitBusyMs = 2000;  // the user is leaving anyway; a shell's lock is short

}  // namespace

std::string pendingStartedText(std::string_view key, std::string_view error) {
  return "settings: cannot store \"" + std::string(key) + "\" now (" + std::string(error) +
         "); the game keeps it and tries again";
}

std::string pendingClearedText() {
  return "settings: every pending write is stored now";
}

std::string pendingLostText(const std::vector<std::string>& keys) {
  std::string names;
  // The first name opens with a bare quote, later ones with a comma first: keys a and b give "a",
  // "b".
  for (const std::string& k : keys) names += (names.empty() ? "\"" : ", \"") + k + "\"";
  return "settings: not stored, lost at exit: " + names;
}

std::vector<std::string> settleAtExit(SettingsStore& store) {
  if (!store.hasPending()) return {};
  // Must come before the retry, whose lock wait it lengthens; the store keeps this longer wait
  // afterwards.
  store.setBusyTimeout(kExitBusyMs);
  store.retryPending();
  return store.pendingKeys();
}

}  // namespace engine
