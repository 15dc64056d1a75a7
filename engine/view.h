// How the design space meets the screen.
#pragma once

#include "engine/geometry.h"

namespace engine {

// The view: design resolution, fitted to the screen (exact fit scales x and y independently).
class View {
 public:
  enum class Policy { ExactFit };
  void setFrameSize(Size screen) { frame_ = screen; }
  Size frameSize() const { return frame_; }
  void setDesignResolution(Size design, Policy policy) { design_ = design, policy_ = policy; }
  Size designResolution() const { return design_; }
  // Screen pixel (origin top left, y down) to design point (origin bottom left).
  Vec2 toDesign(Vec2 screen) const;

 private:
  Size frame_{640, 1096};
  Size design_{640, 1096};
  Policy policy_ = Policy::ExactFit;
};

}  // namespace engine
