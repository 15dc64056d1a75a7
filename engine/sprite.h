// A picture from the asset folder; its content size is the picture's pixel size (0 x 0 if missing).
#pragma once

#include <string>
#include <string_view>

#include "engine/node.h"

namespace engine {

class Sprite : public Node {
 public:
  explicit Sprite(std::string_view picture = {});
  static std::unique_ptr<Sprite> create(std::string_view picture) {
    return std::make_unique<Sprite>(picture);
  }
  NodeKind kind() const override { return NodeKind::Sprite; }
  const std::string& picture() const { return picture_; }
  // Swaps the picture; content size follows it, everything else stays.
  void setPicture(std::string_view picture);
  bool flipX() const { return flipX_; }
  bool flipY() const { return flipY_; }
  void setFlipX(bool f) { flipX_ = f; }
  void setFlipY(bool f) { flipY_ = f; }

 private:
  std::string picture_;
  bool flipX_ = false;
  bool flipY_ = false;
};

}  // namespace engine
