/*
 * Turns the director's state into JSON for a trace. addDumpFields adds its fields to an object the
 * caller has already begun, then hands the top scene to writeNode, which writes a complete object
 * and calls itself for each child. The caller closes and emits the line, and the scene graph is
 * only read.
 */
#include "hosts/sim/dump.h"

#include "engine/label.h"
#include "engine/menu.h"
#include "engine/particles.h"
#include "engine/progress_bar.h"
#include "engine/sprite.h"

namespace sim {

namespace {

// The scene root shows as a plain node; the game's layer under it as a Layer.
const char* typeOf(engine::NodeKind kind) {
  // There is no default case, so a compiler can warn when a new kind is left out; the return after
  // the switch covers a value outside the enumeration.
  switch (kind) {
    case engine::NodeKind::Node:
      return "Node";
    case engine::NodeKind::Layer:
      return "Layer";
    case engine::NodeKind::Scene:
      return "Node";
    case engine::NodeKind::Sprite:
      return "Sprite";
    case engine::NodeKind::Label:
      return "Label";
    case engine::NodeKind::Menu:
      return "Menu";
    case engine::NodeKind::Button:
      return "Button";
    case engine::NodeKind::Particles:
      return "Particles";
    case engine::NodeKind::ProgressBar:
      return "ProgressBar";
  }
  return "Node";
}

}  // namespace

// The writer must stand where a value is expected: after a key, or inside an array. Recursion goes
// as deep as the node tree.
void writeNode(JsonWriter& w, const engine::Node& node) {
  using engine::NodeKind;
  const NodeKind kind = node.kind();
  w.beginObject().field("type", typeOf(kind)).field("name", node.name());
  // The static casts here and below are unchecked, so a class must report the kind that matches
  // its real type.
  if (kind == NodeKind::Sprite)
    w.field("picture", static_cast<const engine::Sprite&>(node).picture());
  if (kind == NodeKind::Button)
    w.field("picture", static_cast<const engine::Button&>(node).normalPicture());
  if (kind == NodeKind::ProgressBar)
    w.field("picture", static_cast<const engine::ProgressBar&>(node).picture());
  if (kind == NodeKind::Label) w.field("text", static_cast<const engine::Label&>(node).text());
  const engine::Vec2 p = node.position();
  w.field("x", p.x).field("y", p.y).field("z", node.z()).field("visible", node.visible());
  w.field("opacity", node.opacity()).field("sx", node.scaleX()).field("sy", node.scaleY());
  w.field("rot", node.rotation());
  if (kind == NodeKind::Sprite) {
    const auto& sprite = static_cast<const engine::Sprite&>(node);
    w.field("flipX", sprite.flipX()).field("flipY", sprite.flipY());
  }
  const engine::Size size = node.contentSize();
  w.field("w", size.width).field("h", size.height);
  const engine::Rect box = node.boxIn(nullptr);
  w.key("box").beginArray().number(box.minX).number(box.minY).number(box.maxX).number(box.maxY);
  w.endArray();
  if (kind == NodeKind::Button)
    w.field("enabled", static_cast<const engine::Button&>(node).enabled());
  if (kind == NodeKind::Particles)
    w.field("active", static_cast<const engine::ParticleSystem&>(node).emitting());
  if (kind == NodeKind::ProgressBar)
    w.field("percent", static_cast<const engine::ProgressBar&>(node).percent());
  w.field("actions", node.runningActions());
  w.key("children").beginArray();
  // The array follows sortedChildren, so its order can differ from that of the plain child list.
  for (const engine::Node* child : node.sortedChildren()) writeNode(w, *child);
  w.endArray().endObject();
}

void addDumpFields(JsonWriter& w, const engine::Director& director) {
  w.key("stack").beginArray();
  for (const auto& scene : director.stack()) w.string(scene->className());
  w.endArray();
  // The key is written even without a running scene, with null as its value, so a pattern can test
  // for that.
  w.key("running");
  if (const engine::Scene* running = director.runningScene())
    w.string(running->className());
  else
    w.null();
  w.key("transition");
  if (auto t = director.transition()) {
    w.beginObject().field("from", t->from).field("to", t->to);
    w.field("fade", t->fade).field("elapsed", t->elapsed).endObject();
  } else {
    w.null();
  }
  w.key("nodes");
  // The tree starts from the top of the stack rather than the running scene, so nodes can still be
  // dumped while running is null, as during a fade.
  if (const engine::Scene* top = director.topScene())
    writeNode(w, *top);
  else
    w.null();
}

}  // namespace sim
