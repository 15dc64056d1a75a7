// Headless pictures of engine frames: pixels of small scenes drawn by the host's rasterizer.
#include <gtest/gtest.h>
#include <stb/stb_image.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/label.h"
#include "engine/menu.h"
#include "engine/particles.h"
#include "engine/progress_bar.h"
#include "engine/sprite.h"
#include "hosts/common/fonts.h"
#include "hosts/common/frame_renderer.h"
#include "hosts/common/raster_canvas.h"
#include "hosts/common/screenshots.h"
#include "tests/support/screenshot_fixture.h"

namespace {

namespace fs = std::filesystem;
using engine::Vec2;
using testing_support::Frame;
using testing_support::kBlack;
using testing_support::kBlue;
using testing_support::kGreen;
using testing_support::kRed;
using testing_support::kWhite;
using testing_support::Rgb;
using testing_support::ScreenshotTest;

TEST_F(ScreenshotTest, PictureShowsItsColourWhereItIsAndNothingElsewhere) {
  sprite("red.png", {100, 200});
  shoot();
  EXPECT_EQ(at({100, 200}), kRed);
  EXPECT_EQ(at({85, 185}), kRed);   // near the bottom-left corner
  EXPECT_EQ(at({115, 215}), kRed);  // near the top-right corner
  EXPECT_EQ(at({100, 230}), kBlack);
  EXPECT_EQ(at({130, 200}), kBlack);
  EXPECT_EQ(at({100, 1096 - 200}), kBlack);  // y is up, not down
}

TEST_F(ScreenshotTest, HiddenNodesAndTheirSubtreesAreNotDrawn) {
  sprite("red.png", {100, 100})->setVisible(false);
  auto* parent = sprite("green.png", {300, 300});
  sprite("blue.png", {100, 20}, parent);  // at (380, 300) in design points
  parent->setVisible(false);
  sprite("white.png", {500, 500});
  shoot();
  EXPECT_EQ(at({100, 100}), kBlack);
  EXPECT_EQ(at({300, 300}), kBlack);
  EXPECT_EQ(at({380, 300}), kBlack);
  EXPECT_EQ(at({500, 500}), kWhite);
}

TEST_F(ScreenshotTest, HigherZWinsWhereSpritesOverlapWhateverTheOrderOfAddition) {
  sprite("red.png", {200, 200}, nullptr, 2);
  sprite("blue.png", {210, 200}, nullptr, 1);  // added later, drawn earlier
  sprite("green.png", {400, 200}, nullptr, 1);
  sprite("white.png", {410, 200}, nullptr, 1);  // equal z: the later one is on top
  shoot();
  EXPECT_EQ(at({205, 200}), kRed);
  EXPECT_EQ(at({225, 200}), kBlue);
  EXPECT_EQ(at({405, 200}), kWhite);
  EXPECT_EQ(at({385, 200}), kGreen);
}

TEST_F(ScreenshotTest, NegativeZChildrenAreDrawnBeforeTheirParentOthersAfter) {
  auto* parent = sprite("red.png", {300, 300});
  sprite("blue.png", {30, 20}, parent, -1);  // under the parent's picture
  sprite("green.png", {10, 20}, parent, 1);  // over it
  shoot();
  // The parent spans x 280..320; the blue child 290..330, the green child 270..310.
  EXPECT_EQ(at({315, 300}), kRed);    // parent over the blue child
  EXPECT_EQ(at({325, 300}), kBlue);   // the blue child outside the parent
  EXPECT_EQ(at({290, 300}), kGreen);  // the green child over the parent
}

TEST_F(ScreenshotTest, NestedRotationAndScaleComposeThroughTheTree) {
  auto* arm = layer_->add(std::make_unique<engine::Node>());
  arm->setPosition({300, 500});
  arm->setRotation(90);  // clockwise: local +x points down the screen
  arm->setScale(2);
  auto* child = sprite("redblue.png", {50, 0}, arm);  // 40 x 20, red left, blue right
  child->setScale(1.5f, 1.0f);
  shoot();
  // Local (50, 0) -> scaled (100, 0) -> turned clockwise (0, -100) -> (300, 400). The picture is
  // 60 x 20 local points, 120 x 40 design points, standing upright: red on top, blue below.
  EXPECT_EQ(at({300, 430}), kRed);
  EXPECT_EQ(at({300, 370}), kBlue);
  EXPECT_EQ(at({315, 430}), kRed);
  EXPECT_EQ(at({285, 370}), kBlue);
  EXPECT_EQ(at({325, 400}), kBlack);  // 40 wide, not 120
  EXPECT_EQ(at({300, 465}), kBlack);  // 120 tall: ends at 460
  EXPECT_EQ(at({300, 455}), kRed);
  EXPECT_EQ(at({400, 500}), kBlack);  // not where the unturned child would be
}

struct TurnCase {
  float degrees;
  Vec2 red, blue, empty;  // design points
};
void PrintTo(const TurnCase& c, std::ostream* os) {
  *os << c.degrees << " degrees";
}

class ScreenshotTurnTest : public ScreenshotTest, public ::testing::WithParamInterface<TurnCase> {};

// A 40 x 20 picture (red left, blue right) centred at (300, 500), turned clockwise.
TEST_P(ScreenshotTurnTest, TurnedPictureKeepsItsOrientation) {
  sprite("redblue.png", {300, 500})->setRotation(GetParam().degrees);
  shoot();
  EXPECT_EQ(at(GetParam().red), kRed);
  EXPECT_EQ(at(GetParam().blue), kBlue);
  EXPECT_EQ(at(GetParam().empty), kBlack);
}

INSTANTIATE_TEST_SUITE_P(Turns, ScreenshotTurnTest,
                         ::testing::Values(TurnCase{0, {290, 500}, {310, 500}, {300, 515}},
                                           TurnCase{90, {300, 510}, {300, 490}, {315, 500}},
                                           TurnCase{180, {310, 500}, {290, 500}, {300, 515}},
                                           TurnCase{270, {300, 490}, {300, 510}, {315, 500}},
                                           TurnCase{-90, {300, 490}, {300, 510}, {285, 500}},
                                           TurnCase{45, {293, 507}, {307, 493}, {315, 515}}));

TEST_F(ScreenshotTest, FlipsMirrorThePictureAndAnchorsPlaceIt) {
  auto* flipped = sprite("redblue.png", {100, 300});
  flipped->setFlipX(true);
  auto* cornered = sprite("redblue.png", {300, 300});
  cornered->setAnchor({0, 0});  // the bottom-left corner at the position
  shoot();
  EXPECT_EQ(at({90, 300}), kBlue);
  EXPECT_EQ(at({110, 300}), kRed);
  EXPECT_EQ(at({305, 305}), kRed);
  EXPECT_EQ(at({335, 315}), kBlue);
  EXPECT_EQ(at({295, 305}), kBlack);
}

TEST_F(ScreenshotTest, ColourTintsAndOpacityBlendsOverWhatIsBelow) {
  sprite("white.png", {100, 100})->setColor({0, 255, 0});
  auto* half = sprite("white.png", {300, 100});
  half->setOpacity(128);
  sprite("red.png", {500, 100});
  sprite("blue.png", {500, 100})->setOpacity(0);
  shoot();
  EXPECT_EQ(at({100, 100}), kGreen);
  Rgb grey = at({300, 100});
  EXPECT_NEAR(grey.r, 128, 2);
  EXPECT_NEAR(grey.g, 128, 2);
  EXPECT_NEAR(grey.b, 128, 2);
  EXPECT_EQ(at({500, 100}), kRed);
}

struct StretchCase {
  int width, height;
};
void PrintTo(const StretchCase& c, std::ostream* os) {
  *os << c.width << "x" << c.height;
}

class ScreenshotStretchTest : public ScreenshotTest,
                              public ::testing::WithParamInterface<StretchCase> {};

// Exact fit: the design area fills any output, x and y scaled apart.
TEST_P(ScreenshotStretchTest, DesignAreaFillsTheOutput) {
  sprite("red.png", {100, 200});
  sprite("blue.png", {620, 1076});  // the top-right corner
  shoot(GetParam().width, GetParam().height);
  EXPECT_EQ(shot_.width, GetParam().width);
  EXPECT_EQ(shot_.height, GetParam().height);
  EXPECT_EQ(at({100, 200}), kRed);
  EXPECT_EQ(at({115, 185}), kRed);
  EXPECT_EQ(at({100, 235}), kBlack);
  EXPECT_EQ(at({635, 1090}), kBlue);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ScreenshotStretchTest,
                         ::testing::Values(StretchCase{640, 1096}, StretchCase{320, 548},
                                           StretchCase{640, 548}, StretchCase{1080, 1920},
                                           StretchCase{800, 600}));

TEST_F(ScreenshotTest, ProgressBarFillsFromTheLeft) {
  assets_.solid("bar.png", 200, 20, kGreen);
  auto* bar = layer_->add(engine::ProgressBar::create("bar.png"));
  bar->setPosition({320, 100});  // spans x 220..420
  bar->setPercent(25);
  auto* full = layer_->add(engine::ProgressBar::create("bar.png"));
  full->setPosition({320, 300});
  full->setPercent(250);  // above 100: full, not wider
  auto* none = layer_->add(engine::ProgressBar::create("bar.png"));
  none->setPosition({320, 500});
  shoot();
  EXPECT_EQ(at({230, 100}), kGreen);
  EXPECT_EQ(at({265, 100}), kGreen);
  EXPECT_EQ(at({275, 100}), kBlack);
  EXPECT_EQ(at({400, 100}), kBlack);
  EXPECT_EQ(at({415, 300}), kGreen);
  EXPECT_EQ(at({430, 300}), kBlack);
  EXPECT_EQ(at({230, 500}), kBlack);
}

TEST_F(ScreenshotTest, ButtonShowsItsPressedPictureWhileSelected) {
  auto* menu = layer_->add(engine::Menu::create());
  auto* b = menu->addButton(engine::Button::create("red.png", "blue.png", nullptr));
  b->setPosition({200, 200});
  auto* other = menu->addButton(engine::Button::create("red.png", "blue.png", nullptr));
  other->setPosition({400, 200});
  other->setSelected(true);
  shoot();
  EXPECT_EQ(at({200, 200}), kRed);
  EXPECT_EQ(at({400, 200}), kBlue);
}

TEST_F(ScreenshotTest, LabelTextIsDrawnInsideItsBoxEvenWithoutItsFontFile) {
  auto* label = layer_->add(engine::Label::create("HHHH", "missing-font.ttf", 60));
  label->setPosition({320, 600});
  label->setColor({255, 0, 0});
  shoot();
  const engine::Rect box = label->boundingBox();
  int lit = 0, outside = 0;
  for (int y = 0; y < shot_.height; y += 2) {
    for (int x = 0; x < shot_.width; x += 2) {
      Vec2 p{float(x), float(shot_.height - y)};
      Rgb c = at(p);
      if (c == kBlack) continue;
      EXPECT_EQ(c.g, 0) << "text is tinted red";
      if (box.contains(p) || (std::abs(p.x - 320) < 120 && std::abs(p.y - 600) < 50)) {
        ++lit;
      } else {
        ++outside;
      }
    }
  }
  EXPECT_GT(lit, 50) << "the fallback font drew the text";
  EXPECT_EQ(outside, 0);
}

TEST_F(ScreenshotTest, MissingPicturesDrawNothingAndBreakNothing) {
  sprite("no-such.png", {100, 100});
  layer_->add(engine::ProgressBar::create("no-such.png"))->setPosition({300, 300});
  auto* menu = layer_->add(engine::Menu::create());
  menu->addButton(engine::Button::create("", "", nullptr))->setPosition({500, 500});
  sprite("red.png", {320, 800});
  shoot();
  EXPECT_EQ(at({100, 100}), kBlack);
  EXPECT_EQ(at({320, 800}), kRed);
}

TEST_F(ScreenshotTest, FadeTransitionDarkensThePictureTowardsItsMiddle) {
  assets_.solid("wide.png", 640, 1096, kWhite);
  sprite("wide.png", {320, 548});
  auto next = std::make_unique<engine::Scene>();
  next->add(std::make_unique<engine::Layer>())
      ->add(engine::Sprite::create("wide.png"))
      ->setPosition({320, 548});
  engine_->director().replaceScene(std::move(next), 1.0);
  engine_->frame();  // applied
  for (int i = 0; i < 15; ++i) engine_->frame();
  shoot();
  Rgb quarter = at({320, 548});
  EXPECT_NEAR(quarter.r, 128, 10) << "a quarter of the way: half black";
  for (int i = 0; i < 15; ++i) engine_->frame();
  shoot();
  EXPECT_LE(at({320, 548}).r, 10) << "the middle is black";
  for (int i = 0; i < 40; ++i) engine_->frame();
  shoot();
  EXPECT_EQ(at({320, 548}), kWhite);
}

TEST_F(ScreenshotTest, LiveParticlesAreDrawnWithTheirColourAndBlend) {
  assets_.solid("dot.png", 16, 16, kWhite);
  assets_.text("glow.plist",
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
               "<key>maxParticles</key><integer>20</integer>\n"
               "<key>duration</key><real>-1</real>\n"
               "<key>particleLifespan</key><real>2</real>\n"
               "<key>startParticleSize</key><real>30</real>\n"
               "<key>finishParticleSize</key><real>30</real>\n"
               "<key>startColorRed</key><real>0</real>\n"
               "<key>startColorGreen</key><real>0</real>\n"
               "<key>startColorBlue</key><real>1</real>\n"
               "<key>startColorAlpha</key><real>1</real>\n"
               "<key>finishColorRed</key><real>0</real>\n"
               "<key>finishColorGreen</key><real>0</real>\n"
               "<key>finishColorBlue</key><real>1</real>\n"
               "<key>finishColorAlpha</key><real>1</real>\n"
               "<key>blendFuncSource</key><integer>770</integer>\n"
               "<key>blendFuncDestination</key><integer>1</integer>\n"
               "<key>textureFileName</key><string>dot.png</string>\n"
               "</dict>\n</plist>\n");
  sprite("red.png", {320, 300});
  auto* glow = layer_->add(engine::ParticleSystem::create("glow.plist"), 1);
  glow->setPosition({320, 300});
  ASSERT_TRUE(glow->valid());
  engine_->setSimulateParticles(true);
  for (int i = 0; i < 30; ++i) engine_->frame();
  ASSERT_FALSE(glow->particles().empty());
  shoot();
  EXPECT_EQ(at({320, 300}), (Rgb{255, 0, 255})) << "blue light added to the red picture";
  EXPECT_EQ(at({320, 360}), kBlack);
}

struct FilterCase {
  float degrees, scale;
};
void PrintTo(const FilterCase& c, std::ostream* os) {
  *os << c.degrees << " degrees, scale " << c.scale;
}

class ScreenshotFilterTest : public ScreenshotTest,
                             public ::testing::WithParamInterface<FilterCase> {};

// A picture whose red rises 4 a column and green 8 a row, turned and scaled: every pixel inside
// shows the bilinear mix of the texels around the point it covers.
TEST_P(ScreenshotFilterTest, PixelsShowTheTexelsUnderThem) {
  constexpr int kW = 64, kH = 32;
  std::vector<std::uint8_t> ramp(std::size_t(kW) * kH * 4);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      std::uint8_t* px = ramp.data() + (std::size_t(y) * kW + x) * 4;
      px[0] = std::uint8_t(4 * x), px[1] = std::uint8_t(8 * y), px[2] = 0, px[3] = 255;
    }
  assets_.png("ramp.png", kW, kH, ramp);
  auto* s = sprite("ramp.png", {320, 548});
  s->setRotation(GetParam().degrees);
  s->setScale(GetParam().scale);
  shoot();
  int checked = 0;
  for (int py = 0; py < shot_.height; ++py) {
    for (int px = 0; px < shot_.width; ++px) {
      const Vec2 local = s->toNodeSpace({px + 0.5f, 1096 - (py + 0.5f)});
      const float tx = local.x, ty = kH - local.y;  // texel space, rows from the top
      if (tx < 1 || tx > kW - 1 || ty < 1 || ty > kH - 1) continue;
      const Rgb c = at({px + 0.5f, 1096 - (py + 0.5f)});
      ASSERT_NEAR(c.r, 4 * (tx - 0.5f), 3) << "at pixel " << px << ", " << py;
      ASSERT_NEAR(c.g, 8 * (ty - 0.5f), 4) << "at pixel " << px << ", " << py;
      ++checked;
    }
  }
  EXPECT_GT(checked, 500);
}

INSTANTIATE_TEST_SUITE_P(Turns, ScreenshotFilterTest,
                         ::testing::Values(FilterCase{2, 1}, FilterCase{-3, 1}, FilterCase{1, 1.3f},
                                           FilterCase{30, 1}, FilterCase{-70, 2.5f},
                                           FilterCase{10, 0.7f}, FilterCase{0, 1.5f}));

// A window draws frame after frame on one canvas: from the second frame on, a picture shown at a
// steady size comes from a copy resampled to that size. It must look as the first frame did.
TEST_F(ScreenshotTest, RepeatedFramesOnOneCanvasLookLikeTheFirst) {
  auto* wide = sprite("redblue.png", {200, 300});
  wide->setScale(3.0f, 2.0f);  // 120 x 40 design points
  auto* mirrored = sprite("redblue.png", {450, 300});
  mirrored->setScale(2.0f);
  mirrored->setFlipX(true);
  auto* upside = sprite("redblue.png", {320, 700});
  upside->setScale(2.0f);
  upside->setFlipY(true);
  upside->setOpacity(128);
  auto* turned = sprite("redblue.png", {320, 900});
  turned->setScale(2.0f);
  turned->setRotation(30);

  constexpr int kW = 508, kH = 870;  // a window's rows, a stride wider than them
  constexpr std::size_t kStride = 512;
  std::vector<host::raster::Pixel> rows(kStride * kH);
  const host::raster::Target target{rows.data(), kStride, kW, kH};
  std::unique_ptr<host::Canvas> canvas = host::makeRasterCanvas(target);
  ASSERT_NE(canvas, nullptr);
  host::FontLibrary fonts;
  host::FrameRenderer frame(*canvas, fonts);
  frame.draw(*engine_);
  const Frame first = Frame::of(target);
  frame.draw(*engine_);
  frame.draw(*engine_);
  const Frame later = Frame::of(target);
  ASSERT_EQ(first.pixels.size(), later.pixels.size());
  int differing = 0;
  for (std::size_t i = 0; i < first.pixels.size(); ++i) {
    const std::uint32_t a = first.pixels[i], b = later.pixels[i];
    // Copies sit on whole pixels, so edges may move by a pixel; insides must match.
    const int dr = int((a >> 16) & 0xFF) - int((b >> 16) & 0xFF),
              db = int(a & 0xFF) - int(b & 0xFF);
    if (std::abs(dr) > 8 || std::abs(db) > 8) ++differing;
  }
  EXPECT_LT(differing, 1200) << "only edge pixels may differ";

  // And the copies keep orientation: red on the left unless mirrored, half bright when faded.
  shot_ = later;
  EXPECT_EQ(at({160, 300}), kRed);
  EXPECT_EQ(at({240, 300}), kBlue);
  EXPECT_EQ(at({425, 300}), kBlue);
  EXPECT_EQ(at({475, 300}), kRed);
  const Rgb faded = at({300, 700});
  EXPECT_NEAR(faded.r, 128, 3);
  EXPECT_EQ(faded.b, 0);
}

// Shots in a row share pictures and texts, yet each shows the frame as it is now: a moved
// sprite, a swapped picture and a changed text all show in the next shot, and a shot of another
// size draws the whole frame at that size.
TEST_F(ScreenshotTest, EveryShotShowsTheCurrentFrameNotAKeptOne) {
  auto* s = sprite("red.png", {100, 100});
  auto* label = layer_->add(engine::Label::create("I", "", 60));
  label->setPosition({320, 600});
  shoot();
  EXPECT_EQ(at({100, 100}), kRed);
  int inkBefore = 0;
  for (int x = 200; x < 440; ++x) inkBefore += at({float(x), 600}) != kBlack;

  s->setPosition({500, 100});
  s->setPicture("green.png");
  label->setText("IIIIIIII");
  shoot();
  EXPECT_EQ(at({100, 100}), kBlack) << "the sprite is not where it was";
  EXPECT_EQ(at({500, 100}), kGreen) << "its new picture, where it is now";
  int inkAfter = 0;
  for (int x = 200; x < 440; ++x) inkAfter += at({float(x), 600}) != kBlack;
  EXPECT_GT(inkAfter, inkBefore * 4) << "the new, longer text";

  // The red picture, released as the last shot did not draw it, comes back when drawn again.
  s->setPicture("red.png");
  shoot();
  EXPECT_EQ(at({500, 100}), kRed);

  shoot(320, 548);
  EXPECT_EQ(shot_.width, 320);
  EXPECT_EQ(at({500, 100}), kRed);
  EXPECT_EQ(at({100, 100}), kBlack);
}

struct CoverCase {
  const char* what;
  float opacity, degrees;
  bool seeThrough;  // the cover has a clear hole in its middle
  bool hides;
};
void PrintTo(const CoverCase& c, std::ostream* os) {
  *os << c.what;
}

class ScreenshotCoverTest : public ScreenshotTest,
                            public ::testing::WithParamInterface<CoverCase> {};

// A picture wholly under an opaque, upright, fully opaque one is neither decoded nor painted;
// under anything that lets it show through, it is drawn as before.
TEST_P(ScreenshotCoverTest, OnlyWhatAnOpaquePictureAboveWhollyHidesIsLeftOut) {
  const CoverCase& c = GetParam();
  constexpr int kCover = 100;
  std::vector<std::uint8_t> rgba(std::size_t(kCover) * kCover * 4);
  for (int y = 0; y < kCover; ++y)
    for (int x = 0; x < kCover; ++x) {
      std::uint8_t* p = rgba.data() + (std::size_t(y) * kCover + x) * 4;
      const bool hole = c.seeThrough && std::abs(x - 50) < 5 && std::abs(y - 50) < 5;
      p[0] = 0, p[1] = 255, p[2] = 0, p[3] = hole ? 0 : 255;
    }
  assets_.png("cover.png", kCover, kCover, rgba);
  sprite("red.png", {300, 300});  // 40 x 40, well inside the cover
  auto* cover = sprite("cover.png", {300, 300});
  cover->setOpacity(c.opacity);
  cover->setRotation(c.degrees);

  std::vector<host::raster::Pixel> rows(std::size_t(640) * 1096);
  const host::raster::Target target{rows.data(), 640, 640, 1096};
  std::unique_ptr<host::Canvas> canvas = host::makeRasterCanvas(target);
  host::FontLibrary fonts;
  host::FrameRenderer frame(*canvas, fonts);
  frame.draw(*engine_);
  const std::size_t coverBytes = std::size_t(kCover) * kCover * 4, redBytes = 40 * 40 * 4;
  EXPECT_EQ(frame.pictures().bytes(), coverBytes + (c.hides ? 0 : redBytes));
  shot_ = Frame::of(target);
  if (c.hides) {
    EXPECT_EQ(at({300, 300}), kGreen);
  } else if (c.seeThrough) {
    EXPECT_EQ(at({300, 300}), kRed) << "the hole shows the picture below";
  } else if (c.opacity < 255) {
    EXPECT_GT(at({300, 300}).r, 50) << "the picture below shows through";
  }
}

INSTANTIATE_TEST_SUITE_P(Covers, ScreenshotCoverTest,
                         ::testing::Values(CoverCase{"opaque and upright", 255, 0, false, true},
                                           CoverCase{"a quarter turn stays upright", 255, 90, false,
                                                     true},
                                           CoverCase{"faded", 200, 0, false, false},
                                           CoverCase{"with a clear hole", 255, 0, true, false},
                                           CoverCase{"turned", 255, 10, false, false}));

TEST(ScreenshotPng, WritesAPictureOfTheAskedSizeAndReportsAnUnwritablePath) {
  engine::Engine e(engine::Services{}, "/nonexistent");
  std::string folder = (fs::temp_directory_path() / "shot-png-XXXXXX").string();
  ASSERT_NE(mkdtemp(folder.data()), nullptr);
  std::string file = folder + "/frame.png";
  std::string error;
  host::Screenshots shots;
  ASSERT_TRUE(shots.writePng(e, file, error, 320, 548)) << error;
  EXPECT_TRUE(e.simulateParticles()) << "later frames show live particles";
  int w = 0, h = 0, channels = 0;
  ASSERT_NE(stbi_info(file.c_str(), &w, &h, &channels), 0) << stbi_failure_reason();
  EXPECT_EQ(w, 320);
  EXPECT_EQ(h, 548);

  error.clear();
  EXPECT_FALSE(shots.writePng(e, folder + "/no/such/folder/frame.png", error));
  EXPECT_NE(error.find("frame.png"), std::string::npos) << error;
  error.clear();
  EXPECT_FALSE(shots.writePng(e, file, error, 0, 100));
  EXPECT_FALSE(error.empty());
  fs::remove_all(folder);
}

}  // namespace
