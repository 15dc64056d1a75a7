#include "hosts/common/occlusion.h"

#include <algorithm>
#include <cmath>

namespace host {
namespace {

constexpr float kUpright = 0.01f;      // pixels an upright quad's edge may lean (as the rasterizer)
constexpr std::size_t kMaxBoxes = 16;  // the largest occluders suffice; few keep the test cheap
constexpr int kMinSide = 32;           // smaller occluders hide too little to be worth a look

struct Bounds {
  float x0, y0, x1, y1;
};

Bounds boundsOf(const Quad& q) {
  Bounds b{q.corners[0].x, q.corners[0].y, q.corners[0].x, q.corners[0].y};
  for (const Corner& c : q.corners) {
    b.x0 = std::min(b.x0, c.x), b.y0 = std::min(b.y0, c.y);
    b.x1 = std::max(b.x1, c.x), b.y1 = std::max(b.y1, c.y);
  }
  return b;
}

}  // namespace

void Occlusion::reset(int width, int height) {
  boxes_.clear();
  width_ = width, height_ = height;
}

bool Occlusion::hidden(const Quad& q) const {
  const Bounds b = boundsOf(q);
  if (!(b.x0 == b.x0) || !(b.y0 == b.y0)) return false;  // NaN corners: let the rasterizer refuse
  // A copied picture may sit up to a pixel off its exact corners: one pixel of margin.
  const float x0 = std::floor(b.x0) - 1, y0 = std::floor(b.y0) - 1;
  const float x1 = std::ceil(b.x1) + 1, y1 = std::ceil(b.y1) + 1;
  if (x1 <= 0 || y1 <= 0 || x0 >= float(width_) || y0 >= float(height_)) return true;
  for (const Box& o : boxes_)
    if (float(o.x0) <= x0 && float(o.y0) <= y0 && x1 <= float(o.x1) && y1 <= float(o.y1))
      return true;
  return false;
}

void Occlusion::cover(const Quad& q) {
  const Corner &c0 = q.corners[0], &c1 = q.corners[1], &c3 = q.corners[3];
  const float e1x = c1.x - c0.x, e1y = c1.y - c0.y, e2x = c3.x - c0.x, e2y = c3.y - c0.y;
  const bool straight = std::abs(e1y) <= kUpright && std::abs(e2x) <= kUpright;
  const bool quarter = std::abs(e1x) <= kUpright && std::abs(e2y) <= kUpright;  // turned 90 or 270
  if (!straight && !quarter) return;
  const Bounds b = boundsOf(q);
  // Pixels wholly inside the quad: their centres are inside whether it is copied or filtered.
  const auto clamp = [](float v, int hi) { return int(std::clamp(v, 0.0f, float(hi))); };
  const Box box{clamp(std::ceil(b.x0), width_), clamp(std::ceil(b.y0), height_),
                clamp(std::floor(b.x1), width_), clamp(std::floor(b.y1), height_)};
  if (box.x1 - box.x0 < kMinSide || box.y1 - box.y0 < kMinSide) return;
  const auto area = [](const Box& o) { return long(o.x1 - o.x0) * long(o.y1 - o.y0); };
  if (boxes_.size() < kMaxBoxes) {
    boxes_.push_back(box);
    return;
  }
  auto smallest = std::min_element(boxes_.begin(), boxes_.end(),
                                   [&](const Box& a, const Box& o) { return area(a) < area(o); });
  if (area(*smallest) < area(box)) *smallest = box;
}

}  // namespace host
