// Software rendering of a busy scene at 640 x 1096: a full-screen background, 300 sprites of
// varied pictures with rotations and scales, and 20 labels. Reports the median frame time
// (goal: under 8 ms on one core) as the counter median_ms.
#include <benchmark/benchmark.h>
#include <stb/stb_image_write.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/label.h"
#include "engine/sprite.h"
#include "game/app/game_application.h"
#include "hosts/common/canvas.h"
#include "hosts/common/fonts.h"
#include "hosts/common/frame_renderer.h"
#include "hosts/common/raster_canvas.h"
#ifdef MINICHORES_HAVE_DESKTOP
#include <SDL.h>

#include "hosts/desktop/sdl_canvas.h"
#endif

namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 640, kHeight = 1096;
constexpr int kSprites = 300;
constexpr int kLabels = 20;
constexpr int kPictureSizes[] = {24, 40, 56, 72, 96, 128};  // square pictures, pixels
constexpr int kPictureKinds = 12;
constexpr int kWindowWidth = 508, kWindowHeight = 870;
constexpr int kHomeSettleFrames = 300;  // 5 s: the title has dropped, the buttons are in

using Byte = std::uint8_t;

// Round pictures with soft edges, so blending is measured, not only copying.
void paintPicture(const std::string& path, int size, int kind) {
  std::vector<Byte> rgba(std::size_t(size) * std::size_t(size) * 4);
  const float r = size / 2.0f;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      Byte* p = rgba.data() + (std::size_t(y) * std::size_t(size) + std::size_t(x)) * 4;
      float d = std::hypot(x + 0.5f - r, y + 0.5f - r) / r;
      p[0] = Byte(40 * kind % 256), p[1] = Byte(255 - 20 * kind), p[2] = Byte(x * 255 / size);
      p[3] = Byte(std::clamp((1.0f - d) * 4.0f, 0.0f, 1.0f) * 255);
    }
  }
  stbi_write_png(path.c_str(), size, size, 4, rgba.data(), size * 4);
}

// An opaque picture of one colour.
void paintSolid(const std::string& path, int w, int h, Byte r, Byte g, Byte b) {
  std::vector<Byte> rgba(std::size_t(w) * std::size_t(h) * 4);
  for (std::size_t i = 0; i < rgba.size(); i += 4) rgba[i] = r, rgba[i + 1] = g, rgba[i + 2] = b;
  for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
  stbi_write_png(path.c_str(), w, h, 4, rgba.data(), w * 4);
}

// Rows of pixels for the host's rasterizer to draw into.
struct Rows {
  Rows(int w, int h)
      : pixels(std::size_t(w) * std::size_t(h)), target{pixels.data(), std::size_t(w), w, h} {}
  std::vector<host::raster::Pixel> pixels;
  host::raster::Target target;
};

// "p<k>.png". (Built with snprintf: GCC 12 at -O3 warns falsely about "p" + std::to_string.)
std::string pictureName(int k) {
  char name[32];
  std::snprintf(name, sizeof name, "p%d.png", k);
  return name;
}

class BusyScene {
 public:
  BusyScene() {
    std::string pattern = (fs::temp_directory_path() / "render-bench-XXXXXX").string();
    folder_ = mkdtemp(pattern.data());
    paintSolid(folder_ + "/bg.png", kWidth, kHeight, 90, 160, 220);
    for (int k = 0; k < kPictureKinds; ++k) {
      paintPicture(folder_ + "/" + pictureName(k), kPictureSizes[k % std::size(kPictureSizes)], k);
    }
    engine_ = std::make_unique<engine::Engine>(engine::Services{}, folder_);
    auto scene = std::make_unique<engine::Scene>();
    auto* layer = scene->add(std::make_unique<engine::Layer>());
    layer->add(engine::Sprite::create("bg.png"))->setPosition({320, 548});
    for (int i = 0; i < kSprites; ++i) {
      auto* s = layer->add(engine::Sprite::create(pictureName(i % kPictureKinds)), i % 7);
      s->setPosition({float((i * 97) % kWidth), float((i * 211) % kHeight)});
      s->setRotation(float((i * 37) % 360));
      s->setScale(0.6f + float(i % 5) * 0.2f);
    }
    for (int i = 0; i < kLabels; ++i) {
      char text[32];
      std::snprintf(text, sizeof text, "Label %d", i);
      auto* l = layer->add(engine::Label::create(text, "", 28), 10);
      l->setPosition({float(100 + (i % 4) * 140), float(80 + i * 50)});
    }
    engine_->director().runWithScene(std::move(scene));
    engine_->frame();
  }
  ~BusyScene() {
    engine_.reset();
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }
  engine::Engine& engine() { return *engine_; }

 private:
  std::string folder_;
  std::unique_ptr<engine::Engine> engine_;
};

// Frames of the busy scene on one canvas; textures and texts are loaded by a first frame, as in
// a window. Reports the median as median_ms.
void measureFrames(benchmark::State& state, host::Canvas& canvas) {
  BusyScene scene;
  host::FontLibrary fonts;
  host::FrameRenderer frame(canvas, fonts);
  frame.draw(scene.engine());
  std::vector<double> samples;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    frame.draw(scene.engine());
    std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    state.SetIterationTime(took.count());
    samples.push_back(took.count());
  }
  std::sort(samples.begin(), samples.end());
  if (!samples.empty()) state.counters["median_ms"] = samples[samples.size() / 2] * 1000.0;
}

// The host's rasterizer: what screenshots and GPU-less windows use.
void BM_SurfaceCanvasFrame(benchmark::State& state) {
  Rows rows(kWidth, kHeight);
  std::unique_ptr<host::Canvas> canvas = host::makeRasterCanvas(rows.target);
  measureFrames(state, *canvas);
}
BENCHMARK(BM_SurfaceCanvasFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The home scene as a window of 508 x 870 (85% of a 1024-pixel-high screen) shows it once its
// title and buttons have settled.
void BM_HomeSceneWindowFrame(benchmark::State& state) {
  engine::Engine engine(engine::Services{}, MINICHORES_TEST_ASSETS);
  minichores_library_start();
  engine::Application::instance()->applicationDidFinishLaunching();
  for (int i = 0; i < kHomeSettleFrames; ++i) engine.frame();
  {
    Rows rows(kWindowWidth, kWindowHeight);
    std::unique_ptr<host::Canvas> canvas = host::makeRasterCanvas(rows.target);
    host::FontLibrary fonts;
    host::FrameRenderer frame(*canvas, fonts);
    frame.draw(engine);
    std::vector<double> samples;
    for (auto _ : state) {
      engine.frame();
      auto start = std::chrono::steady_clock::now();
      frame.draw(engine);
      std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
      state.SetIterationTime(took.count());
      samples.push_back(took.count());
    }
    std::sort(samples.begin(), samples.end());
    if (!samples.empty()) state.counters["median_ms"] = samples[samples.size() / 2] * 1000.0;
  }
  engine.director().clear();
  minichores_library_stop();
}
BENCHMARK(BM_HomeSceneWindowFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

#ifdef MINICHORES_HAVE_DESKTOP
// For comparison: the same quads as triangles through SDL's own software renderer.
void BM_SdlSoftwareRendererFrame(benchmark::State& state) {
  SDL_Surface* target =
      SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
  {
    std::unique_ptr<host::Canvas> canvas = desktop::makeRendererCanvas(renderer);
    measureFrames(state, *canvas);
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(target);
}
BENCHMARK(BM_SdlSoftwareRendererFrame)->UseManualTime()->Unit(benchmark::kMillisecond);
#endif  // MINICHORES_HAVE_DESKTOP

}  // namespace

BENCHMARK_MAIN();
