#include "game/bridge/private_message.h"

#include <array>
#include <string>

#include "engine/engine.h"
#include "game/bridge/store_ids.h"

namespace {

constexpr std::string_view kHome = "home";
constexpr std::string_view kGameOver = "gameover";
constexpr std::string_view kRemoveAds = "remove_ads";
constexpr std::array<std::string_view, 4> kIcons = {"icon1", "icon2", "icon3", "icon4"};

// The address of a link message, or null for every other message.
const std::string* linkFor(std::string_view message) {
  const store_links::Links& links = store_ids::links();
  if (message == "rateUs") return &links.rateUs;
  if (message == "moreGames") return &links.moreGames;
  for (std::size_t n = 0; n < kIcons.size(); ++n) {
    if (message == kIcons[n]) return &links.icons[n];
  }
  return nullptr;
}

void openLink(std::string_view message) {
  const std::string* address = linkFor(message);
  // An identifier that failed its check leaves its address empty: nothing to open.
  if (address && !address->empty()) engine::get().urls().open(*address);
}

// Shows the wanted interstitial when it is loaded; otherwise asks for it and shows the other.
void showWithFallback(engine::Ads& ads, std::string_view wanted, std::string_view other) {
  if (ads.isAvailable(wanted)) {
    ads.show(wanted);
  } else {
    ads.cache(wanted);
    ads.show(other);
  }
}

void requestAds(std::string_view message) {
  engine::Engine& e = engine::get();
  // A purchase recorded by the shell switches every ad request off, checked afresh each time.
  if (e.settings().getInt(kRemoveAds, 0) != 0) return;
  engine::Ads& ads = e.ads();
  if (message == "cacheSlot2") {
    ads.cache(kHome);
  } else if (message == "showSlot2") {
    showWithFallback(ads, kHome, kGameOver);
  } else if (message == "cacheSlot3") {
    ads.cache(kGameOver);
  } else if (message == "showSlot3") {
    showWithFallback(ads, kGameOver, kHome);
  }
  // "Vibrate", "promo", the slot-1 and banner messages are known to the shell and need nothing.
}

}  // namespace

void privateMessage(std::string_view message) {
  if (!engine::exists()) return;
  engine::get().observer().message(message);
  openLink(message);
  requestAds(message);
}

namespace AllHelper {
void HandleMessage(std::string_view message) {
  (void)message;
}
void RemoveAtIndex(int index) {
  (void)index;
}
}  // namespace AllHelper

void logScreen() {}
void LogEvent() {}
