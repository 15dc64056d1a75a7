// What an opaque picture above hides: a frame's quads are looked at top first, opaque upright ones
// become occluders, and a quad wholly under one (or wholly off the output) is neither decoded nor
// painted.
#pragma once

#include <vector>

#include "hosts/common/canvas.h"

namespace host {

class Occlusion {
 public:
  // Starts a frame on an output of width x height pixels, nothing covered yet.
  void reset(int width, int height);
  // True when no pixel the quad may touch can show: off the output or under an occluder.
  bool hidden(const Quad& quad) const;
  // Adds a quad drawn with opaque texels at full opacity: the pixels wholly inside it are
  // covered. Quads turned other than by quarter turns are ignored.
  void cover(const Quad& quad);

 private:
  struct Box {
    int x0, y0, x1, y1;  // pixels, half-open
  };
  std::vector<Box> boxes_;
  int width_ = 0, height_ = 0;
};

}  // namespace host
