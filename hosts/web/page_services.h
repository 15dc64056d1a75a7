// The game's platform services on the page: each hands its calls to the page's script (the
// `minichores` object of app.js: audio on Web Audio, the platform shell), so a wrapper that
// replaces the shell object changes what they do without rebuilding the program.
#pragma once

#include <string_view>

#include "engine/services.h"

namespace web {

class PageAudio final : public engine::Audio {
 public:
  int playEffect(std::string_view file, bool loop, float pitch, float pan, float gain) override;
  void stopAllEffects() override;
  void setEffectsVolume(float volume) override;
  void playMusic(std::string_view file, bool loop) override;
  void stopMusic() override;
  void setMusicVolume(float volume) override;
};

// Ads as the shell answers them: "not available" unless the page simulates a network.
class PageAds final : public engine::Ads {
 public:
  void cache(std::string_view placement) override;
  bool isAvailable(std::string_view placement) override;
  void show(std::string_view placement) override;
};

// Addresses go to the shell, which opens only https: ones, in a new tab.
class PageUrls final : public engine::UrlOpener {
 public:
  void open(std::string_view address) override;
};

// The game's platform messages (ads slots, rate us, more games, store links) reach the shell.
class PageMessages final : public engine::EngineObserver {
 public:
  void message(std::string_view text) override;
  void ended(int code) override;
};

}  // namespace web
