// Software rendering of a busy scene at 640 x 1096: a full-screen background, 300 sprites of
// varied pictures with rotations and scales, and 20 labels. Reports the median frame time
// (goal: under 8 ms on one core) as the counter median_ms.
#ifdef MINICHORES_HAVE_RENDERER

#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>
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
#include "hosts/desktop/canvas.h"
#include "hosts/desktop/fonts.h"
#include "hosts/desktop/frame_renderer.h"

namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 640, kHeight = 1096;
constexpr int kSprites = 300;
constexpr int kLabels = 20;
constexpr int kPictureSizes[] = {24, 40, 56, 72, 96, 128};  // square pictures, pixels
constexpr int kPictureKinds = 12;
constexpr int kWindowWidth = 508, kWindowHeight = 870;
constexpr int kHomeSettleFrames = 300;  // 5 s: the title has dropped, the buttons are in

// Round pictures with soft edges, so blending is measured, not only copying.
void paintPicture(const std::string& path, int size, int kind) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
  const float r = size / 2.0f;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      auto* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
      float d = std::hypot(x + 0.5f - r, y + 0.5f - r) / r;
      p[0] = Uint8(40 * kind % 256), p[1] = Uint8(255 - 20 * kind), p[2] = Uint8(x * 255 / size);
      p[3] = Uint8(std::clamp((1.0f - d) * 4.0f, 0.0f, 1.0f) * 255);
    }
  }
  IMG_SavePNG(s, path.c_str());
  SDL_FreeSurface(s);
}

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
    SDL_Surface* bg =
        SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(bg, nullptr, SDL_MapRGBA(bg->format, 90, 160, 220, 255));
    IMG_SavePNG(bg, (folder_ + "/bg.png").c_str());
    SDL_FreeSurface(bg);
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
void measureFrames(benchmark::State& state, desktop::Canvas& canvas) {
  BusyScene scene;
  desktop::FontLibrary fonts;
  desktop::FrameRenderer frame(canvas, fonts);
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

SDL_Surface* frameSurface() {
  return SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
}

// The host's rasterizer: what screenshots and GPU-less windows use.
void BM_SurfaceCanvasFrame(benchmark::State& state) {
  SDL_Surface* target = frameSurface();
  {
    std::unique_ptr<desktop::Canvas> canvas = desktop::makeSurfaceCanvas(target);
    measureFrames(state, *canvas);
  }
  SDL_FreeSurface(target);
}
BENCHMARK(BM_SurfaceCanvasFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The home scene as a window of 508 x 870 (85% of a 1024-pixel-high screen) shows it once its
// title and buttons have settled.
void BM_HomeSceneWindowFrame(benchmark::State& state) {
  engine::Engine engine(engine::Services{}, MINICHORES_TEST_ASSETS);
  minichores_library_start();
  engine::Application::instance()->applicationDidFinishLaunching();
  for (int i = 0; i < kHomeSettleFrames; ++i) engine.frame();
  SDL_Surface* target =
      SDL_CreateRGBSurfaceWithFormat(0, kWindowWidth, kWindowHeight, 32, SDL_PIXELFORMAT_RGB888);
  {
    std::unique_ptr<desktop::Canvas> canvas = desktop::makeSurfaceCanvas(target);
    desktop::FontLibrary fonts;
    desktop::FrameRenderer frame(*canvas, fonts);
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
  SDL_FreeSurface(target);
  engine.director().clear();
  minichores_library_stop();
}
BENCHMARK(BM_HomeSceneWindowFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

// For comparison: the same quads as triangles through SDL's own software renderer.
void BM_SdlSoftwareRendererFrame(benchmark::State& state) {
  SDL_Surface* target = frameSurface();
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
  {
    std::unique_ptr<desktop::Canvas> canvas = desktop::makeRendererCanvas(renderer);
    measureFrames(state, *canvas);
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(target);
}
BENCHMARK(BM_SdlSoftwareRendererFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

#else
#include <benchmark/benchmark.h>
// Built without the desktop renderer: nothing to measure.
BENCHMARK_MAIN();
#endif  // MINICHORES_HAVE_RENDERER
