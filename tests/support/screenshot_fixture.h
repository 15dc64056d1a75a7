// Small scenes drawn into pictures: a folder of generated pictures, an engine running one layer,
// and pixel reads of a drawn frame in design points.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/sprite.h"
#include "hosts/common/raster_pixels.h"
#include "hosts/common/screenshots.h"

namespace testing_support {

struct Rgb {
  int r = 0, g = 0, b = 0;
  friend bool operator==(Rgb, Rgb) = default;
};
std::ostream& operator<<(std::ostream& os, Rgb c);

inline constexpr Rgb kBlack{0, 0, 0};
inline constexpr Rgb kRed{255, 0, 0};
inline constexpr Rgb kGreen{0, 255, 0};
inline constexpr Rgb kBlue{0, 0, 255};
inline constexpr Rgb kWhite{255, 255, 255};

// A folder of generated pictures, removed afterwards.
class AssetFolder {
 public:
  AssetFolder();
  ~AssetFolder();
  const std::string& path() const { return path_; }

  // A picture of w x h pixels: the left half one colour, the right half another.
  void picture(const std::string& name, int w, int h, Rgb left, Rgb right);
  void solid(const std::string& name, int w, int h, Rgb c) { picture(name, w, h, c, c); }
  // A PNG of straight-alpha RGBA rows.
  void png(const std::string& name, int w, int h, const std::vector<std::uint8_t>& rgba);
  void text(const std::string& name, const std::string& content);

 private:
  std::string path_;
};

// A drawn frame: ARGB (or XRGB) pixels, rows top first.
struct Frame {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;
  static Frame of(const host::raster::Target& t);
  // The colour at a design point of the 640 x 1096 design area, stretched over the frame.
  Rgb at(engine::Vec2 design) const;
};

class ScreenshotTest : public ::testing::Test {
 protected:
  ScreenshotTest();

  engine::Sprite* sprite(const std::string& picture, engine::Vec2 at,
                         engine::Node* parent = nullptr, int z = 0);
  // Draws the frame at w x h into shot_.
  void shoot(int w = host::kShotWidth, int h = host::kShotHeight);
  Rgb at(engine::Vec2 design) const { return shot_.at(design); }

  AssetFolder assets_;
  std::unique_ptr<engine::Engine> engine_;
  engine::Layer* layer_ = nullptr;
  host::Screenshots shots_;
  Frame shot_;
};

}  // namespace testing_support
