/*
 * Records one ready line for each loaded ad found: isAvailable adds the placement to a set, and
 * show takes it out again.
 */
#include "hosts/common/recorded_ads.h"

#include "hosts/common/session_recorder.h"

namespace host {

bool RecordedAds::isAvailable(std::string_view placement) {
  const bool available = inner_.isAvailable(placement);
  if (available && ready_.find(placement) == ready_.end()) {
    ready_.emplace(placement);
    recorder_.line(framesDone_(), "ads ready " + std::string(placement) + " yes");
  }
  return available;
}

void RecordedAds::show(std::string_view placement) {
  // A show uses the loaded interstitial up, on both sides.
  if (auto it = ready_.find(placement); it != ready_.end() && inner_.isAvailable(placement))
    ready_.erase(it);
  // Comes after the check above, which needs the answer from before the ad is used.
  inner_.show(placement);
}

}  // namespace host
