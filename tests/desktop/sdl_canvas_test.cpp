// The canvas contract on SDL: an SDL renderer draws what the host's rasterizer draws, and the
// simulated ad's overlay on a window surface.
#ifdef MINICHORES_HAVE_DESKTOP

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "hosts/common/fonts.h"
#include "hosts/common/frame_renderer.h"
#include "hosts/desktop/ad_overlay.h"
#include "hosts/desktop/sdl_canvas.h"
#include "tests/support/screenshot_fixture.h"

namespace {

using engine::Vec2;
using testing_support::Frame;
using testing_support::kBlue;
using testing_support::kRed;
using testing_support::Rgb;
using testing_support::ScreenshotTest;

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

Frame frameOf(SDL_Surface* s) {
  const host::raster::Target t{static_cast<host::raster::Pixel*>(s->pixels),
                               std::size_t(s->pitch) / 4, s->w, s->h};
  return Frame::of(t);
}

// Windows with a GPU draw through an SDL renderer (SDL_RenderGeometry) instead of the host's
// rasterizer; SDL's software renderer stands in for the GPU here. Both must agree inside pictures.
TEST_F(ScreenshotTest, SdlRendererCanvasDrawsWhatTheRasterizerDraws) {
  struct Placed {
    Vec2 at;
    float degrees;
    bool flip;
    float scale;
  };
  const Placed pictures[] = {
      {{100, 200}, 0, false, 2},   {{250, 200}, 90, false, 2}, {{400, 200}, 180, true, 2},
      {{550, 200}, 270, false, 2}, {{150, 600}, 30, false, 2}, {{400, 600}, -90, true, 2},
      {{320, 450}, 2, false, 1},   {{500, 450}, -3, true, 1},  // near their own size
  };
  for (const Placed& p : pictures) {
    auto* s = sprite("redblue.png", p.at);
    s->setRotation(p.degrees);
    s->setFlipX(p.flip);
    s->setScale(p.scale);
  }
  sprite("white.png", {320, 900})->setColor({0, 0, 255});

  shoot();
  const Frame ours = shot_;
  SurfacePtr target(SDL_CreateRGBSurfaceWithFormat(0, 640, 1096, 32, SDL_PIXELFORMAT_ARGB8888));
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(target.get());
  ASSERT_NE(sdl, nullptr) << SDL_GetError();
  {
    std::unique_ptr<host::Canvas> canvas = desktop::makeRendererCanvas(sdl);
    host::FontLibrary fonts;
    host::FrameRenderer frame(*canvas, fonts);
    frame.draw(*engine_);
  }
  SDL_DestroyRenderer(sdl);
  const Frame theirs = frameOf(target.get());

  // Points 10 design points either side of each centre, along the picture's own x axis.
  int compared = 0;
  for (const Placed& p : pictures) {
    const float rad = -p.degrees * 3.14159265f / 180.0f;
    for (float along : {-10.0f, 10.0f}) {
      const float d = along * p.scale / 2;  // the middle of each half
      const Vec2 q{p.at.x + d * std::cos(rad), p.at.y + d * std::sin(rad)};
      const Rgb a = ours.at(q);
      const Rgb b = theirs.at(q);
      EXPECT_EQ(a, b) << "picture at (" << p.at.x << ", " << p.at.y << ") turned " << p.degrees;
      EXPECT_TRUE(a == kRed || a == kBlue) << a;
      ++compared;
    }
  }
  EXPECT_EQ(theirs.at({320, 900}), kBlue);
  EXPECT_EQ(compared, 16);
}

TEST(AdOverlay, DarkensTheGameAndNamesThePlacementOnAPanel) {
  SurfacePtr target(SDL_CreateRGBSurfaceWithFormat(0, 320, 548, 32, SDL_PIXELFORMAT_ARGB8888));
  std::unique_ptr<host::Canvas> canvas = desktop::makeSurfaceCanvas(target.get());
  ASSERT_NE(canvas, nullptr);
  host::FontLibrary fonts;
  host::FrameRenderer renderer(*canvas, fonts);
  canvas->clear({255, 255, 255, 255});
  desktop::drawAdOverlay(renderer, "home");
  auto rgb = [&](int x, int y) {
    Uint8 r, g, b;
    SDL_GetRGB(*reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(target->pixels) +
                                                y * target->pitch + x * 4),
               target->format, &r, &g, &b);
    return Rgb{r, g, b};
  };
  const Rgb veiled = rgb(5, 5);
  EXPECT_LT(veiled.r, 70) << "the game shows dimly under the veil";
  EXPECT_GT(veiled.r, 20);
  EXPECT_GT(rgb(40, 274).r, 200) << "the panel is light";
  int ink = 0;  // dark text pixels on the panel's title line
  for (int y = 240; y < 270; ++y)
    for (int x = 40; x < 280; ++x) ink += rgb(x, y).r < 100;
  EXPECT_GT(ink, 40) << "\"Ad: home\" is written on the panel";
}

}  // namespace

#endif  // MINICHORES_HAVE_DESKTOP
