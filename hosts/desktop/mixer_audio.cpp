/*
 * Plays effects and music through SDL2_mixer, treating a sound that cannot be loaded as silence
 * rather than an error. Effects are loaded once into chunks_ and played on whichever channel is
 * free, while music is loaded anew for each playMusic(). An effect's loudness combines its own
 * gain, kept per channel, with the shared effectsVolume_. open() must succeed before anything else
 * here is used, and the destructor undoes its steps in reverse.
 */
#include "hosts/desktop/mixer_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/regular_file.h"

namespace desktop {
namespace {

constexpr int kFrequency = 44100;
constexpr int kChunkSize = 1024;  // samples per mixing step: low latency for taps
constexpr int kChannels = 16;     // effects playing at once; doubled on demand
constexpr int kMaxChannels = 128;

}  // namespace

int mixerVolume(float volume) {
  if (!(volume > 0)) return 0;  // also NaN
  return static_cast<int>(std::lround(std::min(volume, 1.0f) * MIX_MAX_VOLUME));
}

// The far side fades while the near side stays full: pan 0.5 gives left 128 and right 255, and pan
// 0 gives 255 on both.
void panLevels(float pan, int& left, int& right) {
  if (!std::isfinite(pan)) pan = 0;
  pan = std::clamp(pan, -1.0f, 1.0f);
  left = static_cast<int>(std::lround(255 * std::min(1.0f, 1.0f - pan)));
  right = static_cast<int>(std::lround(255 * std::min(1.0f, 1.0f + pan)));
}

std::unique_ptr<MixerAudio> MixerAudio::open(std::string assetRoot, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = std::string("no audio: ") + SDL_GetError();
    return nullptr;
  }
  Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
  if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, kChunkSize) != 0) {
    error = std::string("no audio device: ") + Mix_GetError();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_AllocateChannels(kChannels);
  std::unique_ptr<MixerAudio> audio(new MixerAudio(std::move(assetRoot)));
  // Must stay as long as the mixer's channel count, because a channel number indexes it directly.
  audio->channelGain_.assign(kChannels, 1.0f);
  return audio;
}

MixerAudio::~MixerAudio() {
  // Playback stops first, so no chunk or track is freed while it sounds; both are freed before the
  // device closes.
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  if (music_) Mix_FreeMusic(music_);
  for (auto& [name, c] : chunks_)
    if (c) Mix_FreeChunk(c);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string MixerAudio::pathOf(std::string_view file) const {
  if (file.empty() || file.find("..") != std::string_view::npos) return {};
  std::string p = root_;
  if (!p.empty() && p.back() != '/') p += '/';
  p += file;
  // The mixer opens the path blocking: a FIFO in a sound's place would hang it. Silence then.
  std::string error;
  if (!engine::isReadableRegularFile(p, error)) return {};
  return p;
}

Mix_Chunk* MixerAudio::chunk(std::string_view file) {
  std::string key(file);
  if (auto it = chunks_.find(key); it != chunks_.end()) return it->second;
  const std::string path = pathOf(file);
  Mix_Chunk* c = path.empty() ? nullptr : Mix_LoadWAV(path.c_str());
  // A failure is cached as null too, so a missing file is tried once and stays silent for the life
  // of this object.
  chunks_.emplace(std::move(key), c);
  return c;
}

void MixerAudio::applyChannelVolume(int channel) {
  // The product is clamped, not the gain: gain 2 at effects volume 0.25 gives 0.5, mixer volume
  // 64.
  Mix_Volume(channel, mixerVolume(channelGain_[channel] * std::clamp(effectsVolume_, 0.0f, 1.0f)));
}

int MixerAudio::playEffect(std::string_view file, bool loop, float /*pitch*/, float pan,
                           float gain) {
  const int id = ++lastId_;
  Mix_Chunk* c = chunk(file);
  if (!c) return id;
  int channel = Mix_PlayChannel(-1, c, loop ? -1 : 0);
  // The channel count goes 16, 32, 64, 128; with all 128 busy the new sound is dropped.
  if (channel < 0 && int(channelGain_.size()) < kMaxChannels) {
    // Every channel busy: make room rather than drop the sound.
    const int more = std::min(kMaxChannels, int(channelGain_.size()) * 2);
    Mix_AllocateChannels(more);
    channelGain_.resize(more, 1.0f);
    channel = Mix_PlayChannel(-1, c, loop ? -1 : 0);
  }
  if (channel < 0 || channel >= int(channelGain_.size())) return id;
  channelGain_[channel] = std::isfinite(gain) ? std::max(gain, 0.0f) : 0.0f;
  // Volume and panning belong to the channel, so they are set for each sound, or it could inherit
  // the last one's volume.
  applyChannelVolume(channel);
  int left = 255, right = 255;
  panLevels(pan, left, right);
  Mix_SetPanning(channel, Uint8(left), Uint8(right));
  return id;
}

void MixerAudio::stopAllEffects() {
  Mix_HaltChannel(-1);
}

void MixerAudio::setEffectsVolume(float volume) {
  effectsVolume_ = volume;
  // Covers sounds already playing, each keeping its own gain.
  for (int ch = 0; ch < int(channelGain_.size()); ++ch) applyChannelVolume(ch);
}

void MixerAudio::playMusic(std::string_view file, bool loop) {
  Mix_HaltMusic();
  if (music_) Mix_FreeMusic(music_);
  music_ = nullptr;
  const std::string path = pathOf(file);
  if (path.empty()) return;
  music_ = Mix_LoadMUS(path.c_str());
  if (!music_) return;  // a missing track is silence
  Mix_VolumeMusic(mixerVolume(musicVolume_));
  // Music counts plays, so 1 is once; for effects the count is of repeats, so 0 is once.
  Mix_PlayMusic(music_, loop ? -1 : 1);
}

void MixerAudio::stopMusic() {
  Mix_HaltMusic();
  if (music_) Mix_FreeMusic(music_);
  music_ = nullptr;
}

void MixerAudio::setMusicVolume(float volume) {
  musicVolume_ = volume;
  Mix_VolumeMusic(mixerVolume(volume));
}

}  // namespace desktop
