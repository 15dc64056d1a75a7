// Headless pictures of engine frames: pixels of small scenes drawn by the software renderer.
#ifdef MINICHORES_HAVE_RENDERER

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/label.h"
#include "engine/menu.h"
#include "engine/particles.h"
#include "engine/progress_bar.h"
#include "engine/sprite.h"
#include "hosts/desktop/ad_overlay.h"
#include "hosts/desktop/canvas.h"
#include "hosts/desktop/fonts.h"
#include "hosts/desktop/frame_renderer.h"
#include "hosts/desktop/screenshot.h"

namespace {

namespace fs = std::filesystem;
using engine::Vec2;

// Builds small scenes in a real engine, renders them off screen and checks single pixels, covering
// draw order, transforms, tints, blending and filtering. The fixture writes PNGs to a temporary
// folder, starts a scene with one layer, and offers sprite() to place a picture, shoot() to render
// and at() to read a colour. at() reads whatever surface shot_ holds, so shoot() comes first, or
// the test moves a surface of its own into shot_. Positions are design points on a 640 x 1096 area
// with y up, whatever the surface size.
struct Rgb {
  int r = 0, g = 0, b = 0;
  // Exact on the three channels, with no tolerance, so blended or filtered colours are checked
  // channel by channel with EXPECT_NEAR.
  friend bool operator==(Rgb, Rgb) = default;
};
// GoogleTest finds this by argument-dependent lookup, so a failed EXPECT_EQ prints channel values
// instead of raw bytes.
std::ostream& operator<<(std::ostream& os, Rgb c) {
  return os << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

// Doubles as "nothing was drawn here": the frame is black where no picture covers it.
constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kGreen{0, 255, 0};
constexpr Rgb kBlue{0, 0, 255};
constexpr Rgb kWhite{255, 255, 255};

// A folder of generated pictures, removed afterwards.
class AssetFolder {
 public:
  // mkdtemp overwrites the X's in place and returns a pointer into the same buffer, so it needs a
  // writable string, and path_ takes its copy before pattern goes.
  AssetFolder() {
    std::string pattern = (fs::temp_directory_path() / "shot-assets-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
  }
  // The error_code overload reports a failed removal instead of throwing, since an exception
  // leaving a destructor would end the test program.
  ~AssetFolder() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const std::string& path() const { return path_; }

  // A picture of w x h pixels: the left half one colour, the right half another.
  void picture(const std::string& name, int w, int h, Rgb left, Rgb right) {
    // RGBA32 names the byte order in memory, red first on any machine, which lets the loop below
    // write p[0] to p[3] directly.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    // ASSERT macros return from this function only, so it must stay void, and the caller carries
    // on after a failure here.
    ASSERT_NE(s, nullptr);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        // Integer half: at w = 40 columns 0..19 are left and 20..39 right. An odd width gives the
        // extra column to the right.
        Rgb c = x < w / 2 ? left : right;
        // Rows are stepped by pitch, not w * 4, because SDL may pad them.
        auto* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
        p[0] = Uint8(c.r), p[1] = Uint8(c.g), p[2] = Uint8(c.b), p[3] = 255;
      }
    }
    ASSERT_EQ(IMG_SavePNG(s, (path_ + "/" + name).c_str()), 0) << SDL_GetError();
    SDL_FreeSurface(s);
  }
  void solid(const std::string& name, int w, int h, Rgb c) { picture(name, w, h, c, c); }
  void text(const std::string& name, const std::string& content) {
    // The temporary stream closes at the end of this statement, so the file is complete before
    // anything loads it.
    std::ofstream(path_ + "/" + name) << content;
  }

 private:
  std::string path_;
};

class ScreenshotTest : public ::testing::Test {
 protected:
  ScreenshotTest() {
    assets_.solid("red.png", 40, 40, kRed);
    assets_.solid("green.png", 40, 40, kGreen);
    assets_.solid("blue.png", 40, 40, kBlue);
    assets_.solid("white.png", 40, 40, kWhite);
    assets_.picture("redblue.png", 40, 20, kRed, kBlue);
    // The engine is given the folder's path, not a list of files, so tests can still add pictures
    // to the folder before creating the node that names them.
    engine_ = std::make_unique<engine::Engine>(engine::Services{}, assets_.path());
    auto scene = std::make_unique<engine::Scene>();
    // The pointer is taken before the scene moves into the director; the scene goes on owning the
    // layer.
    layer_ = scene->add(std::make_unique<engine::Layer>());
    engine_->director().runWithScene(std::move(scene));
    engine_->frame();
  }

  // A null parent means the layer. The position is in the parent's own space, which for a sprite
  // starts at its bottom-left corner: a child at (100, 20) of a 40 x 40 sprite centred on (300,
  // 300) lands at (280 + 100, 280 + 20) = (380, 300). The tree owns the node; the returned pointer
  // is borrowed.
  engine::Sprite* sprite(const std::string& picture, Vec2 at, engine::Node* parent = nullptr,
                         int z = 0) {
    auto* s = (parent ? parent : layer_)->add(engine::Sprite::create(picture), z);
    s->setPosition(at);
    return s;
  }

  // Draws the frame at w x h; pixel reads then take design points.
  void shoot(int w = desktop::kShotWidth, int h = desktop::kShotHeight) {
    std::string error;
    // Replaces the previous picture, so a test may shoot repeatedly and at() reads the latest one.
    shot_ = desktop::renderFrame(*engine_, w, h, error);
    ASSERT_NE(shot_, nullptr) << error;
  }
  // Undoes the stretch from design area to surface and flips y, since surface rows run downwards.
  // On a 320 x 548 surface (100, 200) becomes x = 100 * 320 / 640 = 50 and y = 548 - 200 * 548 /
  // 1096 = 448.
  Rgb at(Vec2 design) const {
    int x = int(design.x * float(shot_->w) / 640.0f);
    int y = int(float(shot_->h) - design.y * float(shot_->h) / 1096.0f);
    // Design y = 0 maps to row h and x = 640 to column w, both one past the end; clamping keeps
    // the read inside the surface.
    x = std::clamp(x, 0, shot_->w - 1), y = std::clamp(y, 0, shot_->h - 1);
    // Pitch counts bytes, hence the byte pointer before the cast. The surface must have 4 bytes a
    // pixel; the channel order may vary, because SDL_GetRGB decodes by the surface's own format.
    Uint32 px = *reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(shot_->pixels) +
                                                 y * shot_->pitch + x * 4);
    Uint8 r, g, b;
    SDL_GetRGB(px, shot_->format, &r, &g, &b);
    return {r, g, b};
  }

  // Declared before the engine, so the folder is created first and removed last, after the engine
  // is gone.
  AssetFolder assets_;
  std::unique_ptr<engine::Engine> engine_;
  // Borrowed from the running scene, not owned.
  engine::Layer* layer_ = nullptr;
  desktop::SurfacePtr shot_;
};

TEST_F(ScreenshotTest, PictureShowsItsColourWhereItIsAndNothingElsewhere) {
  // The 40 x 40 picture spans x 80..120 and y 180..220. The red probes sit at least 5 points
  // inside, and the probes beside it 10 points outside.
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
  // The child's own visible flag stays on, and its probe lies outside the parent's 280..320 span,
  // so that spot is black only if hiding the parent hides the subtree.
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
  // Red spans x 180..220 and blue 190..230, so 205 lies in both and 225 in blue alone. The green
  // and white pair repeats this with 405 in both and 385 in green alone.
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
  // Child positions count from the parent's corner at (280, 280), so (30, 20) centres this one on
  // (310, 300). Probe 315 lies in parent and blue but beyond green's edge at 310, so it compares
  // just those two.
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
  // Points off the centre line check the thickness: the upright picture covers x 280..320 and y
  // 340..460, with the colours meeting at y = 400.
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
// GoogleTest calls PrintTo for parameter values, so a failing case is named by its angle rather
// than by a dump of bytes.
void PrintTo(const TurnCase& c, std::ostream* os) {
  *os << c.degrees << " degrees";
}

// The fixture already derives from testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would add a second Test base.
class ScreenshotTurnTest : public ScreenshotTest, public ::testing::WithParamInterface<TurnCase> {};

// A 40 x 20 picture (red left, blue right) centred at (300, 500), turned clockwise.
TEST_P(ScreenshotTurnTest, TurnedPictureKeepsItsOrientation) {
  sprite("redblue.png", {300, 500})->setRotation(GetParam().degrees);
  shoot();
  EXPECT_EQ(at(GetParam().red), kRed);
  EXPECT_EQ(at(GetParam().blue), kBlue);
  EXPECT_EQ(at(GetParam().empty), kBlack);
}

// The middle of each half lies 10 points from the centre. At 45 degrees red's offset (-10, 0)
// turns clockwise to about (-7, 7), giving (293, 507). 270 and -90 are the same turn and must put
// red and blue in the same places. The empty points lie beyond the 10 point half height.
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
  // The picture now spans x 300..340 and y 300..320. With a centred anchor the probe at (295, 305)
  // would be red, so black there proves the anchor took effect.
  cornered->setAnchor({0, 0});  // the bottom-left corner at the position
  shoot();
  EXPECT_EQ(at({90, 300}), kBlue);
  EXPECT_EQ(at({110, 300}), kRed);
  EXPECT_EQ(at({305, 305}), kRed);
  EXPECT_EQ(at({335, 315}), kBlue);
  EXPECT_EQ(at({295, 305}), kBlack);
}

TEST_F(ScreenshotTest, ColourTintsAndOpacityBlendsOverWhatIsBelow) {
  // A tint multiplies channel by channel: white times (0, 255, 0) leaves pure green.
  sprite("white.png", {100, 100})->setColor({0, 255, 0});
  auto* half = sprite("white.png", {300, 100});
  half->setOpacity(128);
  sprite("red.png", {500, 100});
  // Equal z and added later, so this blue lies on top of the red; at opacity 0 it must leave the
  // red untouched.
  sprite("blue.png", {500, 100})->setOpacity(0);
  shoot();
  EXPECT_EQ(at({100, 100}), kGreen);
  Rgb grey = at({300, 100});
  // White at opacity 128 over black is 255 * 128 / 255 = 128; the tolerance of 2 allows for
  // rounding in the blend.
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
  // The same design points serve every size because at() applies the same stretch as the frame.
  // The probes on colour stay at least 5 points inside their picture, which is still over 2 pixels
  // at half size.
  sprite("red.png", {100, 200});
  sprite("blue.png", {620, 1076});  // the top-right corner
  shoot(GetParam().width, GetParam().height);
  EXPECT_EQ(shot_->w, GetParam().width);
  EXPECT_EQ(shot_->h, GetParam().height);
  EXPECT_EQ(at({100, 200}), kRed);
  EXPECT_EQ(at({115, 185}), kRed);
  EXPECT_EQ(at({100, 235}), kBlack);
  EXPECT_EQ(at({635, 1090}), kBlue);
}

// The first two sizes keep the design proportions. The others scale the axes apart: 800 x 600 uses
// 1.25 across and about 0.55 down.
INSTANTIATE_TEST_SUITE_P(Sizes, ScreenshotStretchTest,
                         ::testing::Values(StretchCase{640, 1096}, StretchCase{320, 548},
                                           StretchCase{640, 548}, StretchCase{1080, 1920},
                                           StretchCase{800, 600}));

TEST_F(ScreenshotTest, ProgressBarFillsFromTheLeft) {
  assets_.solid("bar.png", 200, 20, kGreen);
  auto* bar = layer_->add(engine::ProgressBar::create("bar.png"));
  bar->setPosition({320, 100});  // spans x 220..420
  // 25 percent of 200 points is 50, so the fill ends at x = 270; the probes at 265 and 275 sit on
  // either side of that edge.
  bar->setPercent(25);
  auto* full = layer_->add(engine::ProgressBar::create("bar.png"));
  full->setPosition({320, 300});
  full->setPercent(250);  // above 100: full, not wider
  // Its percent is never set, so this bar checks that a new one starts empty.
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
  // The state is set directly, without a touch. The first button has the same two pictures and
  // must keep showing the normal one.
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
  for (int y = 0; y < shot_->h; y += 2) {
    for (int x = 0; x < shot_->w; x += 2) {
      // Turns a row back into a y-up point. Using pixel counts as design points holds only while
      // the shot is as large as the design area.
      Vec2 p{float(x), float(shot_->h - y)};
      Rgb c = at(p);
      if (c == kBlack) continue;
      // Antialiased edges darken the red but must not bring in green.
      EXPECT_EQ(c.g, 0) << "text is tinted red";
      // Accepts the label's own box or a fixed 240 x 100 area around its position, so a fallback
      // font of a somewhat different size still passes.
      if (box.contains(p) || (std::abs(p.x - 320) < 120 && std::abs(p.y - 600) < 50)) {
        ++lit;
      } else {
        ++outside;
      }
    }
  }
  // Without this a frame with no text at all would pass, since nothing would lie outside the box
  // either. Every second pixel is sampled on both axes, so 50 hits stand for about 200 pixels.
  EXPECT_GT(lit, 50) << "the fallback font drew the text";
  EXPECT_EQ(outside, 0);
}

TEST_F(ScreenshotTest, MissingPicturesDrawNothingAndBreakNothing) {
  // The helper and the chained calls below use the returned node at once, so create() must give
  // one even when its picture is missing or its name empty.
  sprite("no-such.png", {100, 100});
  layer_->add(engine::ProgressBar::create("no-such.png"))->setPosition({300, 300});
  auto* menu = layer_->add(engine::Menu::create());
  menu->addButton(engine::Button::create("", "", nullptr))->setPosition({500, 500});
  // A good sprite added last shows that the rest of the frame is still drawn.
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
  // Old and new scene show the same white picture, so any darkness comes from the fade alone.
  engine_->director().replaceScene(std::move(next), 1.0);
  engine_->frame();  // applied
  // 15 frames are a quarter of the one-second fade. The first half goes from full to black, so the
  // brightness here is about 255 / 2.
  for (int i = 0; i < 15; ++i) engine_->frame();
  shoot();
  Rgb quarter = at({320, 548});
  EXPECT_NEAR(quarter.r, 128, 10) << "a quarter of the way: half black";
  for (int i = 0; i < 15; ++i) engine_->frame();
  shoot();
  EXPECT_LE(at({320, 548}).r, 10) << "the middle is black";
  // 30 + 40 = 70 frames exceed the 60 of the fade, so the new scene stands alone at full
  // brightness.
  for (int i = 0; i < 40; ++i) engine_->frame();
  shoot();
  EXPECT_EQ(at({320, 548}), kWhite);
}

TEST_F(ScreenshotTest, LiveParticlesAreDrawnWithTheirColourAndBlend) {
  assets_.solid("dot.png", 16, 16, kWhite);
  // Start and finish size and colour are equal in the file, so a particle looks the same at any
  // age and the expected pixel doesn't depend on timing.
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
  // Must be on before the frames run, or there would be no live particles to draw. The 30 frames
  // are half a second, well within the 2 second lifespan.
  engine_->setSimulateParticles(true);
  for (int i = 0; i < 30; ++i) engine_->frame();
  ASSERT_FALSE(glow->particles().empty());
  shoot();
  // Adding (0, 0, 255) to (255, 0, 0) gives magenta; ordinary blending of opaque blue would give
  // pure blue. Overlapping particles only saturate the blue channel further.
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
  SDL_Surface* ramp = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      auto* px = static_cast<Uint8*>(ramp->pixels) + y * ramp->pitch + x * 4;
      // The largest values are 4 * 63 = 252 and 8 * 31 = 248, so neither ramp wraps around in a
      // byte.
      px[0] = Uint8(4 * x), px[1] = Uint8(8 * y), px[2] = 0, px[3] = 255;
    }
  ASSERT_EQ(IMG_SavePNG(ramp, (assets_.path() + "/ramp.png").c_str()), 0);
  SDL_FreeSurface(ramp);
  auto* s = sprite("ramp.png", {320, 548});
  s->setRotation(GetParam().degrees);
  s->setScale(GetParam().scale);
  shoot();
  int checked = 0;
  for (int py = 0; py < shot_->h; ++py) {
    for (int px = 0; px < shot_->w; ++px) {
      // Takes the centre of the pixel back through the sprite's scale and turn to a point in the
      // picture, measured from its bottom-left corner.
      const Vec2 local = s->toNodeSpace({px + 0.5f, 1096 - (py + 0.5f)});
      const float tx = local.x, ty = kH - local.y;  // texel space, rows from the top
      // Skips a border one texel wide, where the filter may mix in what lies outside the picture.
      if (tx < 1 || tx > kW - 1 || ty < 1 || ty > kH - 1) continue;
      const Rgb c = at({px + 0.5f, 1096 - (py + 0.5f)});
      // Texel centres lie at half positions, hence the 0.5: tx = 10.5 is the centre of column 10,
      // whose red is 40. The tolerance of 3 is less than one column's step of 4.
      ASSERT_NEAR(c.r, 4 * (tx - 0.5f), 3) << "at pixel " << px << ", " << py;
      ASSERT_NEAR(c.g, 8 * (ty - 0.5f), 4) << "at pixel " << px << ", " << py;
      ++checked;
    }
  }
  // Guards against a loop that skipped everything. Even at scale 0.7 about 62 * 30 * 0.49 = 911
  // pixels qualify.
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

  desktop::SurfacePtr target(
      SDL_CreateRGBSurfaceWithFormat(0, 508, 870, 32, SDL_PIXELFORMAT_RGB888));  // a window
  // The canvas draws into target's pixels without owning them, so the surface has to outlive the
  // drawing.
  std::unique_ptr<desktop::Canvas> canvas = desktop::makeSurfaceCanvas(target.get());
  ASSERT_NE(canvas, nullptr);
  desktop::FontLibrary fonts;
  desktop::FrameRenderer frame(*canvas, fonts);
  // Copies the pixels out row by row, because the next draw overwrites the surface.
  auto pixels = [&] {
    std::vector<Uint32> out;
    for (int y = 0; y < target->h; ++y) {
      const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(target->pixels) +
                                                        y * target->pitch);
      out.insert(out.end(), row, row + target->w);
    }
    return out;
  };
  frame.draw(*engine_);
  const std::vector<Uint32> first = pixels();
  frame.draw(*engine_);
  frame.draw(*engine_);
  const std::vector<Uint32> later = pixels();
  ASSERT_EQ(first.size(), later.size());
  int differing = 0;
  for (std::size_t i = 0; i < first.size(); ++i) {
    if (first[i] == later[i]) continue;
    // Copies sit on whole pixels, so edges may move by a pixel; insides must match.
    Uint8 r1, g1, b1, r2, g2, b2;
    SDL_GetRGB(first[i], target->format, &r1, &g1, &b1);
    SDL_GetRGB(later[i], target->format, &r2, &g2, &b2);
    // The pictures hold no green, so comparing red and blue is enough; differences up to 8 count
    // as rounding.
    if (std::abs(r1 - r2) > 8 || std::abs(b1 - b2) > 8) ++differing;
  }
  // The window has 508 * 870 = 441960 pixels, so the limit is under 0.3 percent of them.
  EXPECT_LT(differing, 1200) << "only edge pixels may differ";

  // And the copies keep orientation: red on the left unless mirrored, half bright when faded.
  shot_ = std::move(target);
  EXPECT_EQ(at({160, 300}), kRed);
  EXPECT_EQ(at({240, 300}), kBlue);
  EXPECT_EQ(at({425, 300}), kBlue);
  EXPECT_EQ(at({475, 300}), kRed);
  // Left half of the upside-down picture: a vertical flip keeps red on the left, and opacity 128
  // over black halves it.
  const Rgb faded = at({300, 700});
  EXPECT_NEAR(faded.r, 128, 3);
  EXPECT_EQ(faded.b, 0);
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
  desktop::SurfacePtr ours = std::move(shot_);
  desktop::SurfacePtr theirs(
      SDL_CreateRGBSurfaceWithFormat(0, 640, 1096, 32, SDL_PIXELFORMAT_ARGB8888));
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(theirs.get());
  ASSERT_NE(sdl, nullptr) << SDL_GetError();
  {
    // The inner scope destroys the canvas before SDL_DestroyRenderer, so it never outlives the
    // renderer it draws through.
    std::unique_ptr<desktop::Canvas> canvas = desktop::makeRendererCanvas(sdl);
    desktop::FontLibrary fonts;
    desktop::FrameRenderer frame(*canvas, fonts);
    frame.draw(*engine_);
  }
  SDL_DestroyRenderer(sdl);

  // Points 10 design points either side of each centre, along the picture's own x axis.
  int compared = 0;
  for (const Placed& p : pictures) {
    // Rotation is clockwise while sine and cosine with y up turn the other way, hence the minus
    // sign.
    const float rad = -p.degrees * 3.14159265f / 180.0f;
    for (float along : {-10.0f, 10.0f}) {
      // Gives 10 points at scale 2 and 5 at scale 1, clear of both the colour seam at the centre
      // and the picture's ends.
      const float d = along * p.scale / 2;  // the middle of each half
      const Vec2 q{p.at.x + d * std::cos(rad), p.at.y + d * std::sin(rad)};
      // at() reads shot_ alone, so each surface is moved in for its reading and back out again.
      shot_ = std::move(ours);
      const Rgb a = at(q);
      ours = std::move(shot_);
      shot_ = std::move(theirs);
      const Rgb b = at(q);
      theirs = std::move(shot_);
      EXPECT_EQ(a, b) << "picture at (" << p.at.x << ", " << p.at.y << ") turned " << p.degrees;
      // Agreement alone would also hold if both canvases left the spot black.
      EXPECT_TRUE(a == kRed || a == kBlue) << a;
      ++compared;
    }
  }
  shot_ = std::move(theirs);
  EXPECT_EQ(at({320, 900}), kBlue);
  EXPECT_EQ(compared, 16);
}

TEST(AdOverlay, DarkensTheGameAndNamesThePlacementOnAPanel) {
  desktop::SurfacePtr target(
      SDL_CreateRGBSurfaceWithFormat(0, 320, 548, 32, SDL_PIXELFORMAT_ARGB8888));
  std::unique_ptr<desktop::Canvas> canvas = desktop::makeSurfaceCanvas(target.get());
  desktop::FontLibrary fonts;
  desktop::FrameRenderer renderer(*canvas, fonts);
  // White stands in for the game, so the brightness left in a corner measures the veil: above 20
  // and below 70 means dimmed but not hidden.
  canvas->clear({255, 255, 255, 255});
  desktop::drawAdOverlay(renderer, "home");
  // Reads raw pixels from the top left with y down, unlike the fixture's at().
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

TEST(ScreenshotPng, WritesAPictureOfTheAskedSizeAndReportsAnUnwritablePath) {
  // No scene and no asset folder: an engine with nothing to show must still give a picture.
  engine::Engine e(engine::Services{}, "/nonexistent");
  std::string folder = (fs::temp_directory_path() / "shot-png-XXXXXX").string();
  ASSERT_NE(mkdtemp(folder.data()), nullptr);
  std::string file = folder + "/frame.png";
  std::string error;
  ASSERT_TRUE(desktop::renderToPng(e, file, error, 320, 548)) << error;
  EXPECT_TRUE(e.simulateParticles()) << "later frames show live particles";
  SDL_Surface* back = IMG_Load(file.c_str());
  ASSERT_NE(back, nullptr) << IMG_GetError();
  EXPECT_EQ(back->w, 320);
  EXPECT_EQ(back->h, 548);
  SDL_FreeSurface(back);

  // Cleared so that the message checked next can only come from the next call.
  error.clear();
  EXPECT_FALSE(desktop::renderToPng(e, folder + "/no/such/folder/frame.png", error));
  EXPECT_NE(error.find("frame.png"), std::string::npos) << error;
  error.clear();
  // The path is writable here, so the refusal has to come from the zero width.
  EXPECT_FALSE(desktop::renderToPng(e, file, error, 0, 100));
  EXPECT_FALSE(error.empty());
  fs::remove_all(folder);
}

}  // namespace

#endif  // MINICHORES_HAVE_RENDERER
