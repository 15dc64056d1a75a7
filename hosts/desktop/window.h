// The game's window and the canvas it is drawn on: an SDL renderer when the system has a GPU
// one, else the host's rasterizer on the window's own surface.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "hosts/common/canvas.h"

namespace desktop {

struct Options;

class Window {
 public:
  // Opens the window (portrait, resizable); null with error set when there is no display.
  static std::unique_ptr<Window> open(const Options& options, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // The canvas of the window; stays the same object for the window's life.
  host::Canvas& canvas() { return *canvas_; }
  // Shows what was drawn.
  void present();
  // Size in window coordinates (those of mouse and touch events).
  int width() const;
  int height() const;
  // Which way frames are drawn, for the log: an SDL renderer's name, or "software".
  const std::string& drawing() const { return drawing_; }

 private:
  Window() = default;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;  // null: drawn on the window surface
  std::unique_ptr<host::Canvas> canvas_;
  std::string drawing_;
};

}  // namespace desktop
