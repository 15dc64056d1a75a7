/*
 * Paints back to front, veil, panel, then two lines of text, with every size taken from the canvas
 * so that the layout follows the output.
 */
#include "hosts/desktop/ad_overlay.h"

#include "hosts/common/frame_renderer.h"

namespace desktop {
namespace {

// Colours, and sizes as parts of the output height (or width, for the panel).
constexpr host::Color kVeil{0, 0, 0, 210};
constexpr host::Color kPanel{245, 245, 240, 255};
constexpr host::Color kTitleText{20, 20, 20, 255};
constexpr host::Color kHintText{110, 110, 110, 255};
constexpr float kPanelWidth = 0.8f, kPanelHeight = 0.22f;
constexpr float kTitleSize = 0.045f, kHintSize = 0.025f;
// Parts of the height: on an output 1000 high the title is drawn at about 470 and the hint at
// about 550.
constexpr float kTitleAt = -0.03f, kHintAt = 0.05f;  // offsets from the centre
constexpr const char* kHint = "tap to close";

}  // namespace

void drawAdOverlay(host::FrameRenderer& renderer, const std::string& placement) {
  host::Canvas& c = renderer.canvas();
  const float w = float(c.width()), h = float(c.height());
  c.fill(nullptr, kVeil);
  // The fractions are cut off: an output of 642 x 1096 gives a panel of 513 x 241 at 64, 427.
  const host::Rect panel{int(w * (1 - kPanelWidth) / 2), int(h * (1 - kPanelHeight) / 2),
                         int(w * kPanelWidth), int(h * kPanelHeight)};
  // Filled after the veil, which would otherwise darken the panel.
  c.fill(&panel, kPanel);
  renderer.drawText("Ad: " + placement, w / 2, h * (0.5f + kTitleAt), h * kTitleSize, kTitleText);
  renderer.drawText(kHint, w / 2, h * (0.5f + kHintAt), h * kHintSize, kHintText);
  c.flush();
}

}  // namespace desktop
