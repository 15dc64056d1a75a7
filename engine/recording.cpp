/*
 * Turns audio and ad calls into log entries of a kind and a detail string, with nothing played or
 * shown. The recorders also keep a little state, such as the current music, the volumes and the
 * ready ads, so later queries can answer consistently. CallLog passes each entry to an optional
 * sink and, if told to keep them, stores it for details() to filter by kind.
 */
#include "engine/recording.h"

#include "engine/numbers.h"

namespace engine {

namespace {
std::string number(float v) {
  return shortest(v);
}
}  // namespace

void CallLog::record(std::string kind, std::string detail) {
  RecordedCall call{std::move(kind), std::move(detail)};
  // The sink runs first, while call still holds its strings; the move below gives them away.
  if (sink_) sink_(call);
  if (keep_) calls_.push_back(std::move(call));
}

std::vector<std::string> CallLog::details(std::string_view kind) const {
  std::vector<std::string> out;
  for (const auto& c : calls_)
    if (c.kind == kind) out.push_back(c.detail);
  return out;
}

int RecordingAudio::playEffect(std::string_view file, bool, float, float, float) {
  log_.record("sound", std::string(file));
  // Each effect gets an id one above the last, although nothing plays.
  return ++lastId_;
}

void RecordingAudio::stopAllEffects() {
  log_.record("sounds_stop", "");
}

void RecordingAudio::setEffectsVolume(float v) {
  effectsVolume_ = v;
  log_.record("volume", "effects " + number(v));
}

void RecordingAudio::playMusic(std::string_view file, bool loop) {
  music_ = file;
  log_.record("music", "play " + std::string(file) + (loop ? " loop" : " once"));
}

void RecordingAudio::stopMusic() {
  music_.clear();
  log_.record("music", "stop");
}

void RecordingAudio::setMusicVolume(float v) {
  musicVolume_ = v;
  log_.record("volume", "music " + number(v));
}

void RecordingAds::cache(std::string_view p) {
  log_.record("ads", "cache " + std::string(p));
}

bool RecordingAds::isAvailable(std::string_view p) {
  bool ready = ready_.find(p) != ready_.end();
  log_.record("ads", "available " + std::string(p) + (ready ? " true" : " false"));
  return ready;
}

void RecordingAds::show(std::string_view p) {
  log_.record("ads", "show " + std::string(p));
  // Showing uses up the ad: isAvailable() then answers false until setReady() marks it again.
  if (auto it = ready_.find(p); it != ready_.end()) ready_.erase(it);
}

void RecordingAds::setReady(std::string_view p, bool ready) {
  if (ready)
    ready_.emplace(p);
  else if (auto it = ready_.find(p); it != ready_.end())
    ready_.erase(it);
}

}  // namespace engine
