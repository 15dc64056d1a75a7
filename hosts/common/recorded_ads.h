// The ads service as a recording sees it: every call goes on to the simulated network, and the
// moment the game first finds an interstitial loaded the recording says so ("ads ready P yes"),
// so the replay's ads answer as the window's did.
#pragma once

#include <functional>
#include <set>
#include <string>

#include "engine/services.h"

namespace host {

class SessionRecorder;

class RecordedAds final : public engine::Ads {
 public:
  // framesDone: the frames that ran before the frame under way (or before the next one).
  RecordedAds(engine::Ads& inner, SessionRecorder& recorder, std::function<long()> framesDone)
      : inner_(inner), recorder_(recorder), framesDone_(std::move(framesDone)) {}
  void cache(std::string_view placement) override { inner_.cache(placement); }
  bool isAvailable(std::string_view placement) override;
  void show(std::string_view placement) override;

 private:
  engine::Ads& inner_;
  SessionRecorder& recorder_;
  std::function<long()> framesDone_;
  std::set<std::string, std::less<>> ready_;  // loaded as far as the script has said
};

}  // namespace host
