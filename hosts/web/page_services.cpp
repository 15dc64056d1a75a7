/*
 * Hands the game's audio, ad, address and message calls to the page's JavaScript object
 * `minichores`. A class method passes its string view as pointer and length to an EM_JS stub,
 * whose JavaScript body turns the bytes into a string with UTF8ToString and calls the script. The
 * calls are synchronous, so a view need only stay valid until the method returns. The classes keep
 * no state of their own.
 */
#include "hosts/web/page_services.h"

#include <emscripten/emscripten.h>

// Strings cross as pointer and length: the game's views are not zero-terminated.
EM_JS(int, js_play_effect, (const char* file, int n, int loop, float pitch, float pan, float gain),
      { return minichores.audio.playEffect(UTF8ToString(file, n), !!loop, pitch, pan, gain); });
EM_JS(void, js_stop_effects, (), { minichores.audio.stopAllEffects(); });
EM_JS(void, js_effects_volume, (float v), { minichores.audio.setEffectsVolume(v); });
EM_JS(void, js_play_music, (const char* file, int n, int loop),
      { minichores.audio.playMusic(UTF8ToString(file, n), !!loop); });
EM_JS(void, js_stop_music, (), { minichores.audio.stopMusic(); });
EM_JS(void, js_music_volume, (float v), { minichores.audio.setMusicVolume(v); });
EM_JS(void, js_ads_cache, (const char* p, int n),
      { minichores.shell.cacheAd(UTF8ToString(p, n)); });
// Folds whatever the shell answers into 1 or 0, so an answer of undefined counts as not available.
EM_JS(int, js_ads_available, (const char* p, int n),
      { return minichores.shell.isAdAvailable(UTF8ToString(p, n)) ? 1 : 0; });
EM_JS(void, js_ads_show, (const char* p, int n), { minichores.shell.showAd(UTF8ToString(p, n)); });
EM_JS(void, js_open_url, (const char* a, int n), { minichores.shell.openUrl(UTF8ToString(a, n)); });
EM_JS(void, js_message, (const char* t, int n), { minichores.shell.message(UTF8ToString(t, n)); });
// Goes to `minichores` itself, not to its shell object like the other platform calls.
EM_JS(void, js_ended, (int code), { minichores.ended(code); });

namespace web {
namespace {

// The stubs take the byte count as an int, so the view's size_t is narrowed here once for them.
int size(std::string_view s) {
  return static_cast<int>(s.size());
}

}  // namespace

int PageAudio::playEffect(std::string_view file, bool loop, float pitch, float pan, float gain) {
  // The bool crosses as 0 or 1 and `!!loop` makes it a JavaScript boolean again; the script's
  // number comes back as the result.
  return js_play_effect(file.data(), size(file), loop, pitch, pan, gain);
}
void PageAudio::stopAllEffects() {
  js_stop_effects();
}
void PageAudio::setEffectsVolume(float volume) {
  js_effects_volume(volume);
}
void PageAudio::playMusic(std::string_view file, bool loop) {
  js_play_music(file.data(), size(file), loop);
}
void PageAudio::stopMusic() {
  js_stop_music();
}
void PageAudio::setMusicVolume(float volume) {
  js_music_volume(volume);
}

void PageAds::cache(std::string_view placement) {
  js_ads_cache(placement.data(), size(placement));
}
bool PageAds::isAvailable(std::string_view placement) {
  return js_ads_available(placement.data(), size(placement)) != 0;
}
void PageAds::show(std::string_view placement) {
  js_ads_show(placement.data(), size(placement));
}

void PageUrls::open(std::string_view address) {
  js_open_url(address.data(), size(address));
}

void PageMessages::message(std::string_view text) {
  js_message(text.data(), size(text));
}
void PageMessages::ended(int code) {
  js_ended(code);
}

}  // namespace web
