// Speakers through SDL2_mixer: effects as cached chunks on mixer channels, one music track.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/services.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace desktop {

class MixerAudio final : public engine::Audio {
 public:
  // Opens the audio device; null when there is none (the host then plays in silence).
  static std::unique_ptr<MixerAudio> open(std::string assetRoot, std::string& error);
  ~MixerAudio() override;
  MixerAudio(const MixerAudio&) = delete;
  MixerAudio& operator=(const MixerAudio&) = delete;

  // Pitch is not supported by the mixer and is ignored; a missing file plays nothing.
  int playEffect(std::string_view file, bool loop, float pitch, float pan, float gain) override;
  void stopAllEffects() override;
  void setEffectsVolume(float volume) override;
  void playMusic(std::string_view file, bool loop) override;
  void stopMusic() override;
  void setMusicVolume(float volume) override;

 private:
  explicit MixerAudio(std::string assetRoot) : root_(std::move(assetRoot)) {}
  Mix_Chunk* chunk(std::string_view file);
  std::string pathOf(std::string_view file) const;  // empty for a name leaving the folder
  void applyChannelVolume(int channel);

  std::string root_;
  std::unordered_map<std::string, Mix_Chunk*> chunks_;  // null: missing or unreadable
  std::vector<float> channelGain_;                      // gain of the effect on each channel
  Mix_Music* music_ = nullptr;
  float effectsVolume_ = 1, musicVolume_ = 1;  // as given
  int lastId_ = 0;
};

// Mixer volume 0..128 of a volume that is clamped to 0..1 here, at the output.
int mixerVolume(float volume);
// Left and right levels 0..255 of a pan from -1 (left) to 1 (right), clamped.
void panLevels(float pan, int& left, int& right);

}  // namespace desktop
