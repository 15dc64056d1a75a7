#include "hosts/common/gate_view.h"

#include <cmath>
#include <string>

#include "engine/label.h"
#include "engine/sprite.h"
#include "hosts/common/adult_gate.h"

namespace host {
namespace {

// Pictures and font of the pack: the dimmer and panel of the game's own pop-ups, its number
// bubbles (digits in the pack's font) and its close button.
constexpr const char* kVeil = "e_overlay_black.png";
constexpr const char* kPanel = "sl_box_back.png";
constexpr const char* kClose = "c_btn_store_3.png";
constexpr const char* kFont = "f_MarkerFelt.ttf";
constexpr float kVeilOpacity = 200;
constexpr float kLockedKeyOpacity = 70;
constexpr float kPressedScale = 0.92f;  // a key under a finger sinks a little
constexpr float kPromptSize = 34, kQuestionSize = 50, kTypedSize = 64;
constexpr float kPromptAbove = 90;  // the prompt line over the question
constexpr engine::Color3 kText{70, 45, 30};
constexpr engine::Color3 kTypedText{255, 255, 255};
constexpr float kDesignWidth = 640, kDesignHeight = 1096;

std::string keyPicture(int digit) {
  return "sa_" + std::to_string(digit) + ".png";
}

// A sprite stretched over a box (pictures of another size than the box still fill it).
void addPicture(engine::Node& parent, const char* name, const GateBox& box, float opacity = 255) {
  auto s = engine::Sprite::create(name);
  const engine::Size size = s->contentSize();
  s->setPosition(box.centre());
  if (size.width > 0 && size.height > 0)
    s->setScale((box.x1 - box.x0) / size.width, (box.y1 - box.y0) / size.height);
  s->setOpacity(opacity);
  parent.addChild(std::move(s));
}

void addText(engine::Node& parent, const std::string& text, engine::Vec2 at, float size,
             engine::Color3 color) {
  auto l = engine::Label::create(text, kFont, size);
  l->setPosition(at);
  l->setColor(color);
  parent.addChild(std::move(l));
}

// "7 4 _ _": what is typed so far, shown to the adult who typed it.
std::string typedText(AdultGate& gate) {
  std::string out;
  for (int i = 0; i < AdultGate::kDigits; ++i) {
    if (i) out += ' ';
    out += i < gate.typed() ? '*' : '_';
  }
  return out;
}

std::string waitText(double seconds) {
  const long s = long(std::ceil(seconds));
  if (s >= 120) return "Try again in " + std::to_string((s + 59) / 60) + " minutes";
  return "Try again in " + std::to_string(s) + (s == 1 ? " second" : " seconds");
}

}  // namespace

std::unique_ptr<engine::Node> gateTree(AdultGate& gate) {
  auto root = std::make_unique<engine::Node>();
  const AdultGate::State state = gate.state();
  if (state == AdultGate::State::Closed) return root;
  addPicture(*root, kVeil, {0, 0, kDesignWidth, kDesignHeight}, kVeilOpacity);
  addPicture(*root, kPanel, AdultGate::panelBox());
  const engine::Vec2 q = AdultGate::questionAt();
  if (state == AdultGate::State::Asking) {
    addText(*root, "Type the number:", {q.x, q.y + kPromptAbove}, kPromptSize, kText);
    addText(*root, gate.question(), q, kQuestionSize, kText);
    addText(*root, typedText(gate), AdultGate::typedAt(), kTypedSize, kTypedText);
  } else {
    addText(*root, "Grown-ups only.", {q.x, q.y + kPromptAbove}, kPromptSize, kText);
    addText(*root, waitText(gate.secondsToWait()), q, kPromptSize, kText);
  }
  const int pressed = gate.pressedKey();
  for (int k = 0; k < AdultGate::kKeys; ++k) {
    GateBox box = AdultGate::keyBox(k);
    if (k == pressed) {
      const engine::Vec2 c = box.centre();
      const float half = (box.x1 - box.x0) * kPressedScale / 2;
      box = {c.x - half, c.y - half, c.x + half, c.y + half};
    }
    addPicture(*root, keyPicture(gate.digitOnKey(k)).c_str(), box,
               state == AdultGate::State::Asking ? 255 : kLockedKeyOpacity);
  }
  addPicture(*root, kClose, AdultGate::closeBox());
  return root;
}

}  // namespace host
