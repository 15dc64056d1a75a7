// The node tree: every visible thing is a node owned by its parent; the game keeps plain pointers.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/action.h"
#include "engine/geometry.h"

namespace engine {

class Scene;
struct Touch;

// What a node is, as the headless host's dump names it.
enum class NodeKind { Node, Layer, Scene, Sprite, Label, Menu, Button, Particles, ProgressBar };

class Node {
 public:
  Node();
  virtual ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  virtual NodeKind kind() const { return NodeKind::Node; }

  // --- Tree. The parent owns its children; add returns the plain pointer to keep.
  template <class T>
  T* add(std::unique_ptr<T> child, int z = 0, std::string_view name = {}) {
    T* raw = child.get();
    addChild(std::unique_ptr<Node>(std::move(child)), z, name);
    return raw;
  }
  void addChild(std::unique_ptr<Node> child, int z = 0, std::string_view name = {});
  void removeFromParent();  // destroys this node and its subtree
  Node* parent() const { return parent_; }
  const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
  // Children in drawing order (ascending z, then order of addition).
  std::vector<Node*> sortedChildren() const;
  Scene* scene() const;  // the scene this node is in, or null

  // --- Properties.
  Vec2 position() const { return position_; }
  void setPosition(Vec2 p) { position_ = p; }
  Vec2 anchor() const { return anchor_; }
  void setAnchor(Vec2 a) { anchor_ = a; }
  Size contentSize() const { return contentSize_; }
  void setContentSize(Size s) { contentSize_ = s; }
  float scaleX() const { return scaleX_; }
  float scaleY() const { return scaleY_; }
  void setScale(float s) { scaleX_ = scaleY_ = s; }
  void setScale(float sx, float sy) { scaleX_ = sx, scaleY_ = sy; }
  float rotation() const { return rotation_; }  // degrees, clockwise
  void setRotation(float degrees) { rotation_ = degrees; }
  bool visible() const { return visible_; }
  void setVisible(bool v) { visible_ = v; }
  float opacity() const { return opacity_; }  // 0..255
  void setOpacity(float o) { opacity_ = o; }
  Color3 color() const { return color_; }
  void setColor(Color3 c) { color_ = c; }
  int z() const { return z_; }
  void setZ(int z);
  const std::string& name() const { return name_; }
  void setName(std::string_view n) { name_ = n; }

  // --- Geometry.
  Affine localTransform() const;           // node space to parent space
  Affine worldTransform() const;           // node space to design space
  Rect boundingBox() const;                // box in the parent's coordinates
  Rect boxIn(const Node* ancestor) const;  // box in the coordinates of an ancestor (null: design)
  Vec2 toNodeSpace(Vec2 world) const;
  Vec2 toWorldSpace(Vec2 local) const;
  bool visibleWithAncestors() const;

  // --- Actions and scheduled functions. Both run only while the node is in the running part
  // of the tree (entered and not paused).
  Node* run(ActionPtr action);
  void stopAllActions();
  int runningActions() const { return runningActions_; }
  void schedule(std::function<void()> fn, double intervalSeconds);
  void unscheduleAll();
  // Stops actions and scheduled functions of this node and its subtree; the node keeps running.
  void cleanup();

  // --- Input. One touch listener and one key listener per node at most.
  struct TouchHandlers {
    std::function<bool(const Touch&)> began;
    std::function<void(const Touch&)> moved;
    std::function<void(const Touch&)> ended;
    bool swallow = true;
  };
  void setTouchHandlers(TouchHandlers handlers);
  void setKeyReleased(std::function<void(int keyCode)> handler);
  const TouchHandlers* touchHandlers() const { return touch_.get(); }
  const std::function<void(int)>* keyHandler() const { return key_.get(); }

  // --- Lifecycle. Called when the node's scene enters (also again after a pop) and exits.
  virtual void onEnter();
  virtual void onExit();
  bool isRunning() const { return running_; }
  bool isPaused() const { return paused_; }
  void setPausedTree(bool paused);
  bool active() const { return running_ && !paused_; }

 private:
  friend class ActionManager;
  friend class Scheduler;
  Node* parent_ = nullptr;
  std::vector<std::unique_ptr<Node>> children_;
  Vec2 position_{};
  Vec2 anchor_{};
  Size contentSize_{};
  float scaleX_ = 1, scaleY_ = 1, rotation_ = 0, opacity_ = 255;
  Color3 color_{};
  int z_ = 0;
  int order_ = 0;  // order of addition among siblings
  int nextChildOrder_ = 0;
  bool visible_ = true;
  bool running_ = false;
  bool paused_ = false;
  int runningActions_ = 0;
  std::int32_t firstAction_ = -1;  // the action manager's first entry of this node
  int scheduledCount_ = 0;
  std::string name_;
  std::unique_ptr<TouchHandlers> touch_;
  std::unique_ptr<std::function<void(int)>> key_;
};

// A full-screen container with its origin at the bottom left; scene classes derive from it.
class Layer : public Node {
 public:
  Layer();
  NodeKind kind() const override { return NodeKind::Layer; }
  // Class name shown in traces and dumps (for example "Scene_Home").
  virtual std::string_view className() const { return "Layer"; }
  // An answer from the platform (a map of text values); true when this layer takes such answers.
  virtual bool platformAnswer(const std::map<std::string, std::string>& value) {
    (void)value;
    return false;
  }
};

// The root of one screen; holds the game's layer.
class Scene final : public Node {
 public:
  Scene();
  NodeKind kind() const override { return NodeKind::Scene; }
  // The class name of its first layer, or "Scene".
  std::string_view className() const;
  // Builds a scene holding one layer of type L, or a scene without it when L's build fails.
  template <class L, class... A>
  static std::unique_ptr<Scene> with(A&&... args) {
    auto scene = std::make_unique<Scene>();
    auto layer = std::make_unique<L>(std::forward<A>(args)...);
    if (layer->init()) scene->addChild(std::move(layer));
    return scene;
  }
};

}  // namespace engine
