/*
 * Simulates ads that load after a delay and decides whether the game or the ad overlay receives
 * each finger. cache notes when a placement will be ready, show uses that entry up, and the
 * placement counts as showing until it is dismissed.
 */
#include "hosts/desktop/simulated_ads.h"

namespace desktop {

void SimulatedAds::cache(std::string_view placement) {
  if (network_ == Network::None) return;  // nothing ever loads
  // Caching again while one is loading or loaded changes nothing.
  if (readyAt_.find(placement) != readyAt_.end()) return;
  // Cached at 5.0 seconds, it is available from 7.0 on.
  readyAt_.emplace(std::string(placement), clock_() + kAdLoadSeconds);
}

bool SimulatedAds::isAvailable(std::string_view placement) {
  auto it = readyAt_.find(placement);
  return it != readyAt_.end() && clock_() >= it->second;
}

void SimulatedAds::show(std::string_view placement) {
  if (showing() || !isAvailable(placement)) return;
  readyAt_.erase(readyAt_.find(placement));
  shown_ = std::string(placement);
}

TouchRouting::Target TouchRouting::began(int finger, bool adShowing) {
  const Target t = adShowing ? Target::Overlay : Target::Game;
  // Fixed at touch-down; later moves follow this entry even if an ad appears or closes meanwhile.
  fingers_[finger] = t;
  return t;
}

TouchRouting::Target TouchRouting::moved(int finger) const {
  auto it = fingers_.find(finger);
  return it == fingers_.end() ? Target::Nobody : it->second;
}

TouchRouting::Target TouchRouting::ended(int finger) {
  auto it = fingers_.find(finger);
  if (it == fingers_.end()) return Target::Nobody;
  const Target t = it->second;
  fingers_.erase(it);
  return t;
}

}  // namespace desktop
