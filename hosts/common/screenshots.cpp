#include "hosts/common/screenshots.h"

#include "engine/engine.h"
#include "hosts/common/fonts.h"
#include "hosts/common/frame_renderer.h"
#include "hosts/common/png.h"
#include "hosts/common/raster_canvas.h"

namespace host {
namespace {

constexpr int kMaxSide = 16384;  // refuse sizes no picture of a phone screen needs
constexpr std::size_t kPictureBudgetBytes = std::size_t(8) << 20;  // about three screens

}  // namespace

Screenshots::Screenshots() = default;
Screenshots::~Screenshots() = default;

bool Screenshots::draw(engine::Engine& engine, int width, int height, std::string& error) {
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
    error = "bad picture size " + std::to_string(width) + "x" + std::to_string(height);
    return false;
  }
  if (width != target_.width || height != target_.height) {
    // Another size: the canvas is made anew (pictures with it); shots of one size share them.
    renderer_.reset();
    canvas_.reset();
    pixels_.assign(std::size_t(width) * std::size_t(height), 0);
    target_ = {pixels_.data(), std::size_t(width), width, height};
    canvas_ = makeRasterCanvas(target_);
    if (!fonts_) fonts_ = std::make_unique<FontLibrary>();
    renderer_ = std::make_unique<FrameRenderer>(*canvas_, *fonts_);
    // Shots of one scene share their pictures, but a whole play's pictures are never held at
    // once: past the budget, the pictures drawn longest ago go.
    renderer_->pictures().setBudget(kPictureBudgetBytes);
  }
  renderer_->draw(engine);
  return true;
}

bool Screenshots::writePng(engine::Engine& engine, const std::string& path, std::string& error,
                           int width, int height) {
  engine.setSimulateParticles(true);
  return draw(engine, width, height, error) && host::writePng(target_, path, error);
}

}  // namespace host
