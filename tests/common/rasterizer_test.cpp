// The rasterizer's clear-tile map: stretches of a picture with nothing but transparent texels are
// left out of filtering, and leaving them out changes no pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "hosts/common/rasterizer.h"

namespace host::raster {
namespace {

constexpr int kSize = 64;                      // picture sides
constexpr int kDotX = 40, kDotY = 20;          // a 2 x 2 opaque dot, top left texel
constexpr Pixel kDot = 0xFFFF0000u;            // opaque red
constexpr Pixel kHaze = 0x40102030u;           // a faint premultiplied texel
constexpr Pixel kBackground = 0xFF0000FFu;     // opaque blue
constexpr int kTargetW = 160, kTargetH = 140;  // drawing target
constexpr float kCentreX = 80.0f, kCentreY = 70.0f;

// A transparent picture but for the dot; mapped says whether its clear tiles are mapped.
std::unique_ptr<PixelImage> dotPicture(bool mapped) {
  auto img = std::make_unique<PixelImage>(kSize, kSize, false);
  const Target t = img->target();
  for (int y = kDotY; y < kDotY + 2; ++y)
    for (int x = kDotX; x < kDotX + 2; ++x) t.row(y)[x] = kDot;
  // The edges stay transparent, so the unmapped picture's zero frame is already right.
  if (mapped) img->repeatEdges();
  return img;
}

// The whole picture turned by degrees and scaled about the target's centre.
Quad turned(float degrees, float scale) {
  const float r = degrees * 3.14159265f / 180.0f, c = std::cos(r), s = std::sin(r);
  const float half = kSize * scale / 2;
  const auto at = [&](float x, float y, float u, float v) {
    return Corner{kCentreX + c * x - s * y, kCentreY + s * x + c * y, u, v};
  };
  return {
      {at(-half, half, 0, 1), at(half, half, 1, 1), at(half, -half, 1, 0), at(-half, -half, 0, 0)},
      {255, 255, 255, 255}};
}

std::vector<Pixel> drawn(const PixelImage& img, const Quad& q, Blend blend) {
  std::vector<Pixel> pixels(std::size_t(kTargetW) * kTargetH, kBackground);
  const Target t{pixels.data(), std::size_t(kTargetW), kTargetW, kTargetH};
  drawQuad(t, img, blend, q);
  return pixels;
}

TEST(RasterClearTiles, OnlyTilesWithoutAnyNonZeroTexelAreClear) {
  const auto unmapped = dotPicture(false);
  EXPECT_FALSE(unmapped->clearWithin(0, 0, 15, 15)) << "no map yet: nothing may be skipped";

  const auto img = dotPicture(true);
  EXPECT_TRUE(img->hasClearTiles());
  EXPECT_TRUE(img->clearWithin(0, 0, 31, 15));
  EXPECT_TRUE(img->clearWithin(-5, -5, 20, 63)) << "the frame and beyond repeat the edge";
  EXPECT_FALSE(img->clearWithin(kDotX, kDotY, kDotX, kDotY));
  EXPECT_FALSE(img->clearWithin(0, 0, kSize, kSize));
  EXPECT_FALSE(img->clearWithin(kDotX + 1, 0, kDotX + 1, kDotY)) << "a tile holding the dot";

  // A faint texel (alpha far below opaque) still adds to what is below.
  auto hazy = std::make_unique<PixelImage>(kSize, kSize, false);
  hazy->target().row(5)[5] = kHaze;
  hazy->repeatEdges();
  EXPECT_FALSE(hazy->clearWithin(0, 0, 10, 10));
  EXPECT_TRUE(hazy->clearWithin(16, 16, 63, 63));

  // Haze in every tile: nothing is clear.
  for (int y = 0; y < kSize; y += 16)
    for (int x = 0; x < kSize; x += 16) hazy->target().row(y)[x] = kHaze;
  hazy->repeatEdges();
  EXPECT_FALSE(hazy->hasClearTiles());
  EXPECT_FALSE(hazy->clearWithin(16, 16, 63, 63));
}

struct SkipCase {
  float degrees, scale;
  Blend blend;
};
void PrintTo(const SkipCase& c, std::ostream* os) {
  *os << c.degrees << " degrees, scale " << c.scale
      << (c.blend == Blend::Add ? ", added" : ", blended");
}

class RasterSkipTest : public ::testing::TestWithParam<SkipCase> {};

// The mapped picture draws exactly what the unmapped one draws: the dot appears, turned or not,
// and the clear stretches leave the background as it was.
TEST_P(RasterSkipTest, SkippingClearStretchesChangesNoPixel) {
  const Quad q = turned(GetParam().degrees, GetParam().scale);
  const std::vector<Pixel> reference = drawn(*dotPicture(false), q, GetParam().blend);
  const std::vector<Pixel> skipped = drawn(*dotPicture(true), q, GetParam().blend);
  int changed = 0;
  for (std::size_t i = 0; i < reference.size(); ++i) {
    ASSERT_EQ(skipped[i], reference[i]) << "pixel " << i % kTargetW << ", " << i / kTargetW;
    changed += reference[i] != kBackground;
  }
  EXPECT_GT(changed, 0) << "the dot must show";
  EXPECT_LT(changed, 40) << "only near the dot";
}

INSTANTIATE_TEST_SUITE_P(
    Turns, RasterSkipTest,
    ::testing::Values(SkipCase{0, 1.5f, Blend::Alpha}, SkipCase{1.5f, 1, Blend::Alpha},
                      SkipCase{-2, 1, Blend::Alpha}, SkipCase{30, 1.2f, Blend::Alpha},
                      SkipCase{-1, 1, Blend::Add}, SkipCase{90, 0.8f, Blend::Add}));

struct CopyCase {
  std::uint8_t opacity;
  Blend blend;
};
void PrintTo(const CopyCase& c, std::ostream* os) {
  *os << "opacity " << int(c.opacity) << (c.blend == Blend::Add ? ", added" : ", blended");
}

class RasterCopyTest : public ::testing::TestWithParam<CopyCase> {};

// An upright picture at its own size is copied texel by texel, many pixels at a time: every
// pixel, the row ends included, gets the texel blended by the quad's opacity.
TEST_P(RasterCopyTest, CopiedPixelsBlendEachTexelOverWhatIsBelow) {
  constexpr int kW = 71, kH = 9;  // rows that do not split evenly into groups of pixels
  auto img = std::make_unique<PixelImage>(kW, kH, false);
  std::uint32_t seed = 12345;
  const auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      // Every fourth texel clear, every fourth opaque, the rest see-through.
      const std::uint32_t kind = next() >> 30, a = kind == 0 ? 0 : kind == 1 ? 255 : next() >> 24;
      img->target().row(y)[x] = premultiplied((a << 24) | (next() & 0x00FFFFFF));
    }
  img->repeatEdges();
  std::vector<Pixel> pixels(std::size_t(kTargetW) * kTargetH);
  for (Pixel& p : pixels) p = 0xFF000000u | (next() & 0x00FFFFFF);
  const std::vector<Pixel> before = pixels;
  const Target t{pixels.data(), std::size_t(kTargetW), kTargetW, kTargetH};
  constexpr float kX = 13, kY = 21;
  const Color colour{255, 255, 255, GetParam().opacity};
  const Quad q{{{kX, kY + kH, 0, 1}, {kX + kW, kY + kH, 1, 1}, {kX + kW, kY, 1, 0}, {kX, kY, 0, 0}},
               colour};
  drawQuad(t, *img, GetParam().blend, q);

  const std::uint32_t opacity = factor(GetParam().opacity);
  for (int y = 0; y < kTargetH; ++y) {
    for (int x = 0; x < kTargetW; ++x) {
      const Pixel d = before[std::size_t(y) * kTargetW + x];
      const Pixel got = pixels[std::size_t(y) * kTargetW + x];
      const int tx = x - int(kX), ty = y - int(kY);
      if (tx < 0 || tx >= kW || ty < 0 || ty >= kH) {
        ASSERT_EQ(got, d) << "outside the picture at " << x << ", " << y;
        continue;
      }
      const Pixel s = img->row(ty)[tx];
      const std::uint32_t keep = factor(255 - ((s >> 24) * opacity >> 8));
      for (int shift : {0, 8, 16}) {
        const std::uint32_t sc = ((s >> shift) & 0xFF) * opacity >> 8, dc = (d >> shift) & 0xFF;
        const std::uint32_t want =
            GetParam().blend == Blend::Add ? std::min(255u, sc + dc) : sc + (dc * keep >> 8);
        ASSERT_EQ((got >> shift) & 0xFF, want) << "channel " << shift << " at " << x << ", " << y;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Opacities, RasterCopyTest,
                         ::testing::Values(CopyCase{255, Blend::Alpha}, CopyCase{128, Blend::Alpha},
                                           CopyCase{255, Blend::Add}, CopyCase{60, Blend::Add}));

}  // namespace
}  // namespace host::raster
