#include "hosts/desktop/window.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "hosts/desktop/options.h"
#include "hosts/desktop/sdl_canvas.h"

namespace desktop {
namespace {

using host::Blend;
using host::Canvas;
using host::Color;
using host::Image;
using host::Quad;

constexpr const char* kTitle = "minichores";
// Names in an OpenGL renderer string that mean the processor draws.
constexpr const char* kProcessorRasterizers[] = {"llvmpipe", "softpipe", "swrast",
                                                 "Software Rasterizer"};

// The host's rasterizer on the window's surface. The surface is fetched again every frame, as
// a resize replaces it; a surface of another pixel format is drawn through a buffer.
class WindowSurfaceCanvas final : public Canvas {
 public:
  explicit WindowSurfaceCanvas(SDL_Window* window) : window_(window) { target(); }
  ~WindowSurfaceCanvas() override {
    if (buffer_) SDL_FreeSurface(buffer_);
  }

  int width() const override { return current_ ? current_->w : 0; }
  int height() const override { return current_ ? current_->h : 0; }
  std::unique_ptr<Image> image(const host::Pixels& p) override {
    return inner_ ? inner_->image(p) : nullptr;
  }
  void clear(Color c) override {
    if (target()) inner_->clear(c);
  }
  void draw(const Image& image, Blend blend, const Quad* quads, std::size_t count) override {
    if (inner_) inner_->draw(image, blend, quads, count);
  }
  void fill(const host::Rect* area, Color c) override {
    if (inner_) inner_->fill(area, c);
  }

  void present() {
    SDL_Surface* s = SDL_GetWindowSurface(window_);
    if (!s) return;
    if (buffer_) SDL_BlitSurface(buffer_, nullptr, s, nullptr);
    SDL_UpdateWindowSurface(window_);
  }

 private:
  // Makes the drawing target follow the window's surface; false when there is none.
  bool target() {
    SDL_Surface* s = SDL_GetWindowSurface(window_);
    if (!s) return false;
    if (s == windowSurface_ && current_ && current_->w == s->w && current_->h == s->h) return true;
    windowSurface_ = s;
    if (buffer_) SDL_FreeSurface(buffer_);
    buffer_ = nullptr;
    std::unique_ptr<Canvas> direct = makeSurfaceCanvas(s);
    if (!direct) {
      buffer_ = SDL_CreateRGBSurfaceWithFormat(0, s->w, s->h, 32, SDL_PIXELFORMAT_ARGB8888);
      if (!buffer_) return false;
      direct = makeSurfaceCanvas(buffer_);
    }
    // Images of the rasterizer do not belong to one target, so those made already stay good.
    inner_ = std::move(direct);
    current_ = buffer_ ? buffer_ : s;
    return true;
  }

  SDL_Window* window_;
  SDL_Surface* windowSurface_ = nullptr;
  SDL_Surface* buffer_ = nullptr;
  SDL_Surface* current_ = nullptr;
  std::unique_ptr<Canvas> inner_;
};

// True when the renderer's OpenGL draws on the processor (Mesa's llvmpipe, softpipe or swrast,
// as on a virtual display): the host's own rasterizer costs a fraction of that.
bool openGlOnProcessor(const SDL_RendererInfo& info) {
  if (!info.name || std::strncmp(info.name, "opengl", 6) != 0) return false;
  using GetString = const unsigned char* (*)(unsigned int);
  constexpr unsigned int kGlRenderer = 0x1F01;
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
  if (!name) return false;
  const std::string renderer(reinterpret_cast<const char*>(name));
  for (const char* cpu : kProcessorRasterizers)
    if (renderer.find(cpu) != std::string::npos) return true;
  return false;
}

// True when a renderer SDL could make would draw on a GPU, decided before making one: making an
// OpenGL renderer only to find Mesa drawing on the processor costs a hundred milliseconds and
// tens of megabytes, thrown away. A display without a GPU device (a virtual one, a container),
// a video driver without one, or an ask for software rendering rules the GPU out.
bool gpuLikely() {
  const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  if (driver && std::strcmp(driver, "software") == 0) return false;
  const char* video = SDL_GetCurrentVideoDriver();
  if (!video || std::strcmp(video, "offscreen") == 0 || std::strcmp(video, "dummy") == 0)
    return false;
  const char* forced = std::getenv("LIBGL_ALWAYS_SOFTWARE");
  if (forced && *forced && std::strcmp(forced, "0") != 0) return false;
#if defined(__linux__)
  // Mesa draws on a GPU only through a device of the kernel's direct rendering manager.
  std::error_code ec;
  bool device = false;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
    const std::string name = entry.path().filename().string();
    device = device || name.rfind("render", 0) == 0 || name.rfind("card", 0) == 0;
  }
  if (!device) return false;
#endif
  for (int i = 0, n = SDL_GetNumRenderDrivers(); i < n; ++i) {
    SDL_RendererInfo info;
    if (SDL_GetRenderDriverInfo(i, &info) == 0 && (info.flags & SDL_RENDERER_ACCELERATED))
      return true;
  }
  return false;
}

// A GPU renderer with vsync when the system has one; null when it has none (checked again once
// made, for the rare GPU device that still hands out a processor rasterizer).
SDL_Renderer* gpuRenderer(SDL_Window* window) {
  if (!gpuLikely()) return nullptr;
  SDL_Renderer* r =
      SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!r) return nullptr;
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(r, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE) ||
      openGlOnProcessor(info)) {
    SDL_DestroyRenderer(r);
    return nullptr;
  }
  return r;
}

}  // namespace

std::unique_ptr<Window> Window::open(const Options& options, std::string& error) {
  int w = options.width, h = options.height;
  if (w <= 0 || h <= 0) {
    SDL_Rect usable{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, 0, 0};
    fittedWindowSize(usable.w, usable.h, w, h);
  }
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  std::unique_ptr<Window> win(new Window);
  win->window_ =
      SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
  if (!win->window_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  win->renderer_ = gpuRenderer(win->window_);
  if (win->renderer_) {
    SDL_RendererInfo info;
    SDL_GetRendererInfo(win->renderer_, &info);
    win->drawing_ = info.name ? info.name : "gpu";
    win->canvas_ = makeRendererCanvas(win->renderer_);
  } else {
    // The window's own pixels (a shared-memory image on X11), not a texture of another renderer;
    // where the system has no such pixels, SDL's texture stand-in for them.
    const bool ownChoice = !SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
    if (ownChoice) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    win->drawing_ = "software";
    win->canvas_ = std::make_unique<WindowSurfaceCanvas>(win->window_);
    if (win->canvas_->width() <= 0 && ownChoice) {
      SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "1");
      win->canvas_ = std::make_unique<WindowSurfaceCanvas>(win->window_);
    }
    if (win->canvas_->width() <= 0) {
      error = std::string("cannot draw into the window: ") + SDL_GetError();
      return nullptr;
    }
  }
  return win;
}

Window::~Window() {
  canvas_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
}

void Window::present() {
  if (renderer_) {
    SDL_RenderPresent(renderer_);
  } else {
    static_cast<WindowSurfaceCanvas&>(*canvas_).present();
  }
}

int Window::width() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return w;
}

int Window::height() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return h;
}

}  // namespace desktop
