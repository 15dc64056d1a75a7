// The desktop's ads service. Without a network (the default) it answers every request "not
// available", as a device without an ads network does. With the simulated network a cached
// interstitial becomes available a little later, and showing one puts up an overlay
// ("Ad: <placement>") that a tap dismisses.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/services.h"

namespace desktop {

// How long an interstitial takes to load after it was cached.
inline constexpr double kAdLoadSeconds = 2.0;

class SimulatedAds final : public engine::Ads {
 public:
  using Clock = std::function<double()>;  // seconds, never going back
  enum class Network { None, Simulated };
  SimulatedAds(Clock clock, Network network) : clock_(std::move(clock)), network_(network) {}

  void cache(std::string_view placement) override;
  bool isAvailable(std::string_view placement) override;
  // Shows a loaded interstitial (using it up); without one, nothing happens.
  void show(std::string_view placement) override;

  bool showing() const { return !shown_.empty(); }
  const std::string& shownPlacement() const { return shown_; }
  void dismiss() { shown_.clear(); }

 private:
  Clock clock_;
  Network network_;
  std::map<std::string, double, std::less<>> readyAt_;  // placement: when it is loaded
  std::string shown_;
};

// Which side gets each finger while ads may show: a finger that comes down while an ad shows
// belongs to the overlay (lifting it dismisses the ad); a finger already on the game stays with
// the game until it lifts, so the game never keeps a touch that did not end.
class TouchRouting {
 public:
  enum class Target { Game, Overlay, Nobody };  // Nobody: a finger that never came down
  Target began(int finger, bool adShowing);
  Target moved(int finger) const;
  Target ended(int finger);  // forgets the finger

 private:
  std::map<int, Target> fingers_;
};

}  // namespace desktop
