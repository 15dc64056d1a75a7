/*
 * Generates simple PNG files, runs an engine on them with one scene and one layer, and copies
 * drawn frames so tests can read colours at design points. The constructor writes the stock
 * pictures before it creates the engine on their folder. A test then adds sprites, calls shoot(),
 * and reads the result through at(), which sees only the last copied frame.
 */
#include "tests/support/screenshot_fixture.h"

#include <stb/stb_image_write.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace testing_support {

namespace fs = std::filesystem;

std::ostream& operator<<(std::ostream& os, Rgb c) {
  return os << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

AssetFolder::AssetFolder() {
  std::string pattern = (fs::temp_directory_path() / "shot-assets-XXXXXX").string();
  path_ = mkdtemp(pattern.data());
}

AssetFolder::~AssetFolder() {
  // The error_code form keeps a failed removal from throwing out of the destructor.
  std::error_code ec;
  fs::remove_all(path_, ec);
}

void AssetFolder::png(const std::string& name, int w, int h,
                      const std::vector<std::uint8_t>& rgba) {
  ASSERT_EQ(rgba.size(), std::size_t(w) * std::size_t(h) * 4);
  ASSERT_NE(stbi_write_png((path_ + "/" + name).c_str(), w, h, 4, rgba.data(), w * 4), 0) << name;
}

void AssetFolder::picture(const std::string& name, int w, int h, Rgb left, Rgb right) {
  std::vector<std::uint8_t> rgba(std::size_t(w) * std::size_t(h) * 4);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // An odd width gives the extra column to the right: w = 5 makes 2 left columns and 3 right
      // ones.
      const Rgb c = x < w / 2 ? left : right;
      std::uint8_t* p = rgba.data() + (std::size_t(y) * w + x) * 4;
      p[0] = std::uint8_t(c.r), p[1] = std::uint8_t(c.g), p[2] = std::uint8_t(c.b), p[3] = 255;
    }
  }
  png(name, w, h, rgba);
}

void AssetFolder::text(const std::string& name, const std::string& content) {
  std::ofstream(path_ + "/" + name) << content;
}

Frame Frame::of(const host::raster::Target& t) {
  Frame f;
  f.width = t.width, f.height = t.height;
  // Rows are packed with no gaps, so at() can index with y * width.
  for (int y = 0; y < t.height; ++y) f.pixels.insert(f.pixels.end(), t.row(y), t.row(y) + t.width);
  return f;
}

Rgb Frame::at(engine::Vec2 design) const {
  int x = int(design.x * float(width) / 640.0f);
  // Design y grows upwards while rows run downwards, hence the flip. In a 320 x 548 frame, design
  // (320, 274) reads column 160, row 548 - 137 = 411. Design y = 0 gives row 548, one past the
  // end, which the clamp turns into 547.
  int y = int(float(height) - design.y * float(height) / 1096.0f);
  x = std::clamp(x, 0, width - 1), y = std::clamp(y, 0, height - 1);
  const std::uint32_t px = pixels[std::size_t(y) * width + x];
  return {int((px >> 16) & 0xFF), int((px >> 8) & 0xFF), int(px & 0xFF)};
}

ScreenshotTest::ScreenshotTest() {
  assets_.solid("red.png", 40, 40, kRed);
  assets_.solid("green.png", 40, 40, kGreen);
  assets_.solid("blue.png", 40, 40, kBlue);
  assets_.solid("white.png", 40, 40, kWhite);
  assets_.picture("redblue.png", 40, 20, kRed, kBlue);
  engine_ = std::make_unique<engine::Engine>(engine::Services{}, assets_.path());
  auto scene = std::make_unique<engine::Scene>();
  // A borrowed pointer: the scene owns the layer, and the scene itself moves to the director
  // below.
  layer_ = scene->add(std::make_unique<engine::Layer>());
  engine_->director().runWithScene(std::move(scene));
  engine_->frame();
}

engine::Sprite* ScreenshotTest::sprite(const std::string& picture, engine::Vec2 at,
                                       engine::Node* parent, int z) {
  auto* s = (parent ? parent : layer_)->add(engine::Sprite::create(picture), z);
  s->setPosition(at);
  return s;
}

void ScreenshotTest::shoot(int w, int h) {
  std::string error;
  ASSERT_TRUE(shots_.draw(*engine_, w, h, error)) << error;
  shot_ = Frame::of(shots_.frame());
}

}  // namespace testing_support
