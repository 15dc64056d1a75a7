// Plain value types of the design space: points, sizes, boxes, colours and 2D affine transforms.
#pragma once

#include <cstdint>

namespace engine {

// A point or offset in design points (640 x 1096, origin bottom left).
struct Vec2 {
  float x = 0;
  float y = 0;
  friend constexpr Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
  friend constexpr Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
  friend constexpr Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
  friend bool operator==(Vec2 a, Vec2 b) = default;
};

struct Size {
  float width = 0;
  float height = 0;
  friend bool operator==(Size a, Size b) = default;
};

// Axis-aligned box; min is inclusive, max inclusive (edges count as inside).
struct Rect {
  float minX = 0;
  float minY = 0;
  float maxX = 0;
  float maxY = 0;
  bool contains(Vec2 p) const { return p.x >= minX && p.x <= maxX && p.y >= minY && p.y <= maxY; }
  bool intersects(const Rect& o) const {
    return !(o.maxX < minX || o.minX > maxX || o.maxY < minY || o.minY > maxY);
  }
  Vec2 center() const { return {(minX + maxX) / 2, (minY + maxY) / 2}; }
  float width() const { return maxX - minX; }
  float height() const { return maxY - minY; }
};

struct Color3 {
  std::uint8_t r = 255;
  std::uint8_t g = 255;
  std::uint8_t b = 255;
  friend bool operator==(Color3 a, Color3 b) = default;
};

// Row-major 2x3 affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Affine {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // parent * this: apply this first, then parent (a child's transform, then its parent's).
  Affine then(const Affine& parent) const;
  Affine inverse() const;
  // Axis-aligned box of a local rectangle (0,0)-(w,h) after this transform.
  Rect boxOf(Size size) const;
};

}  // namespace engine
