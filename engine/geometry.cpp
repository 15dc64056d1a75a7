/*
 * Composes and inverts affine transforms and finds the box around a transformed rectangle.
 */
#include "engine/geometry.h"

#include <algorithm>

namespace engine {

// Scaling by 2, then a parent shift of 10, takes x = 1 to 12.
Affine Affine::then(const Affine& p) const {
  return {p.a * a + p.c * b, p.b * a + p.d * b,          p.a * c + p.c * d,
          p.b * c + p.d * d, p.a * tx + p.c * ty + p.tx, p.b * tx + p.d * ty + p.ty};
}

Affine Affine::inverse() const {
  float det = a * d - b * c;
  // A zero scale cannot be undone; the result maps every point to the origin.
  if (det == 0) return {0, 0, 0, 0, 0, 0};
  float id = 1.0f / det;
  return {d * id, -b * id, -c * id, a * id, (c * ty - d * tx) * id, (b * tx - a * ty) * id};
}

Rect Affine::boxOf(Size s) const {
  Vec2 p[4] = {apply({0, 0}), apply({s.width, 0}), apply({0, s.height}),
               apply({s.width, s.height})};
  Rect r{p[0].x, p[0].y, p[0].x, p[0].y};
  for (const Vec2& q : p) {
    r.minX = std::min(r.minX, q.x);
    r.minY = std::min(r.minY, q.y);
    r.maxX = std::max(r.maxX, q.x);
    r.maxY = std::max(r.maxY, q.y);
  }
  return r;
}

}  // namespace engine
