/*
 * Keeps the node tree, in which parents own their children, and derives geometry by combining
 * transforms up the parent chain. A child added to a running parent enters at once; otherwise it
 * enters when onEnter() comes down the tree. Actions and scheduled functions are held by the
 * engine's managers under the node's pointer, so the destructor must withdraw them before that
 * pointer goes stale.
 */
#include "engine/node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/engine.h"

namespace engine {

Node::Node() = default;

Node::~Node() {
  // Children first, so their actions and listeners go before ours.
  children_.clear();
  // The managers are reached only while the engine exists, and only for what this node has
  // registered.
  if (exists()) {
    Engine& e = get();
    if (runningActions_) e.actions().stopAll(this);
    if (scheduledCount_) e.scheduler().removeAll(this);
    if (touch_) e.input().forget(this);
  }
}

void Node::addChild(std::unique_ptr<Node> child, int z, std::string_view name) {
  if (!child) return;
  child->parent_ = this;
  child->z_ = z;
  // The counter never goes back, so order numbers stay unique: adding three children, removing the
  // second and adding another leaves 0, 2 and 3.
  child->order_ = nextChildOrder_++;
  if (!name.empty()) child->name_ = name;
  Node* raw = child.get();
  children_.push_back(std::move(child));
  if (running_) {
    raw->onEnter();
    // A child joining a paused tree must be paused too, or its actions would run while the rest
    // stands still.
    if (paused_) raw->setPausedTree(true);
  }
}

void Node::removeFromParent() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  auto it = std::find_if(siblings.begin(), siblings.end(),
                         [this](const std::unique_ptr<Node>& c) { return c.get() == this; });
  if (it == siblings.end()) return;
  // Runs while the node is still attached, so an override can still reach its parent and scene.
  if (running_) onExit();
  // Ownership moves to a local first, so the subtree's destructors run after the sibling list is
  // whole again.
  std::unique_ptr<Node> self = std::move(*it);
  siblings.erase(it);
  // self is destroyed here.
}

std::vector<Node*> Node::sortedChildren() const {
  std::vector<Node*> out;
  out.reserve(children_.size());
  for (const auto& c : children_) out.push_back(c.get());
  std::stable_sort(out.begin(), out.end(), [](const Node* a, const Node* b) {
    return a->z_ != b->z_ ? a->z_ < b->z_ : a->order_ < b->order_;
  });
  return out;
}

void Node::setZ(int z) {
  z_ = z;
  // A fresh number puts the node last among siblings of equal z, even when z itself didn't change.
  if (parent_) order_ = parent_->nextChildOrder_++;
}

Scene* Node::scene() const {
  const Node* n = this;
  while (n->parent_) n = n->parent_;
  return n->kind() == NodeKind::Scene ? const_cast<Scene*>(static_cast<const Scene*>(n)) : nullptr;
}

Affine Node::localTransform() const {
  // translate(position) * rotate(clockwise) * scale * translate(-anchor in points)
  float rad = -rotation_ * std::numbers::pi_v<float> / 180.0f;
  float cs = std::cos(rad), sn = std::sin(rad);
  if (rotation_ == 0) cs = 1, sn = 0;
  float ax = anchor_.x * contentSize_.width, ay = anchor_.y * contentSize_.height;
  Affine t;
  t.a = cs * scaleX_;
  t.b = sn * scaleX_;
  t.c = -sn * scaleY_;
  t.d = cs * scaleY_;
  // Shifts the origin so that the anchor lands on the position: a 100 by 50 node at (300, 200)
  // with anchor (0.5, 0.5) and scale 2 gets tx = 300 - 100 = 200 and ty = 200 - 50 = 150.
  t.tx = position_.x - (t.a * ax + t.c * ay);
  t.ty = position_.y - (t.b * ax + t.d * ay);
  return t;
}

Affine Node::worldTransform() const {
  Affine t = localTransform();
  for (const Node* p = parent_; p; p = p->parent_) t = t.then(p->localTransform());
  return t;
}

Rect Node::boundingBox() const {
  return localTransform().boxOf(contentSize_);
}

Rect Node::boxIn(const Node* ancestor) const {
  Affine t = localTransform();
  // Stops before the ancestor's own transform, which would lead out of its coordinates.
  for (const Node* p = parent_; p && p != ancestor; p = p->parent_) t = t.then(p->localTransform());
  return t.boxOf(contentSize_);
}

Vec2 Node::toNodeSpace(Vec2 world) const {
  return worldTransform().inverse().apply(world);
}
Vec2 Node::toWorldSpace(Vec2 local) const {
  return worldTransform().apply(local);
}

bool Node::visibleWithAncestors() const {
  for (const Node* n = this; n; n = n->parent_)
    if (!n->visible_) return false;
  return true;
}

Node* Node::run(ActionPtr action) {
  get().actions().add(this, std::move(action));
  return this;
}

void Node::stopAllActions() {
  if (exists()) get().actions().stopAll(this);
}

void Node::schedule(std::function<void()> fn, double intervalSeconds) {
  get().scheduler().add(this, std::move(fn), intervalSeconds);
}

void Node::unscheduleAll() {
  if (exists()) get().scheduler().removeAll(this);
}

void Node::cleanup() {
  stopAllActions();
  unscheduleAll();
  for (auto& c : children_) c->cleanup();
}

void Node::setTouchHandlers(TouchHandlers handlers) {
  touch_ = std::make_unique<TouchHandlers>(std::move(handlers));
}

void Node::setKeyReleased(std::function<void(int)> handler) {
  key_ = std::make_unique<std::function<void(int)>>(std::move(handler));
}

void Node::onEnter() {
  running_ = true;
  for (auto& c : children_) c->onEnter();
}

void Node::onExit() {
  running_ = false;
  for (auto& c : children_) c->onExit();
}

void Node::setPausedTree(bool paused) {
  // A plain flag, not a count: one resume ends any number of pauses.
  paused_ = paused;
  for (auto& c : children_) c->setPausedTree(paused);
}

Layer::Layer() {
  setContentSize({640, 1096});
}

Scene::Scene() {
  setContentSize({640, 1096});
}

std::string_view Scene::className() const {
  // Searches in order of addition, not in drawing order.
  for (const auto& c : children()) {
    if (c->kind() == NodeKind::Layer) return static_cast<const Layer&>(*c).className();
  }
  return "Scene";
}

}  // namespace engine
