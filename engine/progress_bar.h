// A horizontal bar on a picture that fills from the left.
#pragma once

#include <string>
#include <string_view>

#include "engine/node.h"

namespace engine {

class ProgressBar : public Node {
 public:
  explicit ProgressBar(std::string_view picture);
  static std::unique_ptr<ProgressBar> create(std::string_view picture) {
    return std::make_unique<ProgressBar>(picture);
  }
  NodeKind kind() const override { return NodeKind::ProgressBar; }
  const std::string& picture() const { return picture_; }
  float percent() const { return percent_; }
  void setPercent(float p) { percent_ = p; }
  // Fraction drawn, 0..1 (values above 100 show a full bar).
  float fill() const;

 private:
  std::string picture_;
  float percent_ = 0;
};

}  // namespace engine
