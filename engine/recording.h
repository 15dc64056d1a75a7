// Recording implementations of the platform services, for tests and the headless host. Each
// keeps a log of calls and may forward every call to a sink (the headless host's trace).
#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services.h"

namespace engine {

// One call, e.g. {"sound", "m_click.mp3"} or {"ads", "available home false"}.
struct RecordedCall {
  std::string kind;
  std::string detail;
  friend bool operator==(const RecordedCall&, const RecordedCall&) = default;
};

class CallLog {
 public:
  using Sink = std::function<void(const RecordedCall&)>;
  void setSink(Sink sink) { sink_ = std::move(sink); }
  void record(std::string kind, std::string detail);
  const std::vector<RecordedCall>& calls() const { return calls_; }
  std::vector<std::string> details(std::string_view kind) const;  // details of one kind, in order
  void clear() { calls_.clear(); }
  // Keep no history (the headless host only forwards to its sink).
  void setKeep(bool keep) { keep_ = keep; }

 private:
  std::vector<RecordedCall> calls_;
  Sink sink_;
  bool keep_ = true;
};

// kinds: "sound" (file), "sounds_stop", "music" ("play FILE loop|once", "stop"),
// "volume" ("music V" / "effects V").
class RecordingAudio final : public Audio {
 public:
  explicit RecordingAudio(CallLog& log) : log_(log) {}
  int playEffect(std::string_view file, bool loop, float pitch, float pan, float gain) override;
  void stopAllEffects() override;
  void setEffectsVolume(float volume) override;
  void playMusic(std::string_view file, bool loop) override;
  void stopMusic() override;
  void setMusicVolume(float volume) override;
  float musicVolume() const { return musicVolume_; }
  float effectsVolume() const { return effectsVolume_; }
  const std::string& music() const { return music_; }  // playing track, empty when stopped

 private:
  CallLog& log_;
  int lastId_ = 0;
  float musicVolume_ = 1, effectsVolume_ = 1;
  std::string music_;
};

// kind "ads": "cache P", "available P true|false", "show P". A show uses the interstitial up.
class RecordingAds final : public Ads {
 public:
  explicit RecordingAds(CallLog& log) : log_(log) {}
  void cache(std::string_view placement) override;
  bool isAvailable(std::string_view placement) override;
  void show(std::string_view placement) override;
  void setReady(std::string_view placement, bool ready);

 private:
  CallLog& log_;
  std::set<std::string, std::less<>> ready_;
};

// kind "url": the address.
class RecordingUrls final : public UrlOpener {
 public:
  explicit RecordingUrls(CallLog& log) : log_(log) {}
  void open(std::string_view address) override { log_.record("url", std::string(address)); }

 private:
  CallLog& log_;
};

}  // namespace engine
