// The room cleanup's shared layout and tables: where the belts, spots, rubbish and tools sit, the
// rubbing numbers and the music player's tracks, used by the build, the tools and the player.
#pragma once

#include <array>
#include <optional>

#include "engine/geometry.h"

namespace room {

using engine::Vec2;

inline constexpr const char* kBtnSound = "m_btn.mp3";
inline constexpr int kBigSparkle = 6;  // sparkle range: a tool brought out or a phase finished

inline constexpr int kBelts = 2;
inline constexpr int kDirtSpots = 2;  // per duster
inline constexpr int kTrashPieces = 4;
inline constexpr int kPlayerButtons = 3;  // prev, play, next
inline constexpr int kStitches = 4;

inline constexpr std::array<Vec2, kDirtSpots> kDirtAPos = {{{320, 148}, {320, 548}}};
inline constexpr std::array<Vec2, kDirtSpots> kDirtBPos = {{{500, 698}, {90, 348}}};
inline constexpr std::array<Vec2, kBelts> kBeltPos = {{{100, 468}, {500, 468}}};
inline constexpr std::array<Vec2, kTrashPieces> kTrashHome = {
    {{140, 378}, {340, 378}, {130, 168}, {280, 168}}};
inline constexpr std::array<Vec2, kPlayerButtons> kPlayerButtonPos = {
    {{170, 468}, {320, 468}, {470, 468}}};
inline constexpr Vec2 kDustbinPos{500, 128};
inline constexpr Vec2 kPuddleAt{120, 98};  // the puddle, and where its sparkle goes off

// The tool bar's column, top to bottom.
struct ToolSlots {
  Vec2 basket{85, 968};
  Vec2 duster{85, 868};
  Vec2 duster2{85, 768};
  Vec2 needle{85, 668};  // thread and needle
  Vec2 vacuumButton{85, 568};
  Vec2 mobile{85, 468};
};
inline constexpr ToolSlots kToolSlot{};
// The tools wait this far left of their slots until the tool bar slides in.
inline constexpr float kOffLeft = 650;

inline constexpr int kFullOpacity = 255;

// The music player's tracks: background music (looped) and the sticker that shows it.
struct Track {
  const char* music;
  const char* sticker;
};
inline constexpr std::array<Track, 4> kTracks = {{
    {"m_bg.mp3", "src_sticker_1.png"},
    {"m_bg_2.mp3", "src_sticker_2.png"},
    {"m_bg_3.mp3", "src_sticker_3.png"},
    {"m_bg_1.mp3", "src_sticker_4.png"},
}};
inline constexpr int kTrackCount = int(kTracks.size());

// The track of an index, or nothing when the index lies outside the table (prev can take the
// index below 0, and next passes through 4 before wrapping).
inline std::optional<Track> trackAt(int index) {
  if (index < 0 || index >= kTrackCount) return std::nullopt;
  return kTracks[std::size_t(index)];
}

}  // namespace room
