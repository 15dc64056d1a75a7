/*
 * Delivers touches and keys to listening nodes of the running scene's tree. A touch begin is
 * offered from the topmost node down, and nodes that accept it are recorded as claims, which alone
 * receive its moves and end. Handlers may destroy nodes, so the raw pointers held here depend on
 * forget() being called for a node before it dies.
 */
#include "engine/input.h"

#include <algorithm>

#include "engine/node.h"

namespace engine {

namespace {

// Nodes with a listener, in drawing order (the last one is drawn on top).
void collect(Node* n, std::vector<Node*>& out, bool keys) {
  std::vector<Node*> kids = n->sortedChildren();
  auto it = kids.begin();
  // Relies on children sorted by z: with z of -1, 0 and 2, the first comes before the parent and
  // the others after it.
  for (; it != kids.end() && (*it)->z() < 0; ++it) collect(*it, out, keys);
  if (keys ? n->keyHandler() != nullptr : n->touchHandlers() != nullptr) out.push_back(n);
  for (; it != kids.end(); ++it) collect(*it, out, keys);
}

// Listeners being walked; forget() clears entries so a handler may destroy nodes safely.
std::vector<Node*>* walking = nullptr;

}  // namespace

void InputDispatcher::touchBegan(Scene* running, const Touch& t) {
  if (!running) return;
  std::vector<Node*> order;
  collect(static_cast<Node*>(running), order, false);
  std::reverse(order.begin(), order.end());
  std::vector<Node*>* outer = walking;
  walking = &order;
  // A reference to the slot, so that clearing by forget() shows up in the check after the handler.
  for (Node*& n : order) {
    if (!n) continue;
    const Node::TouchHandlers* h = n->touchHandlers();
    if (!h || !h->began) continue;
    Node* node = n;
    // Read before the call, since the handler may destroy the node and its listener with it.
    bool swallow = h->swallow;
    if (!h->began(t)) continue;
    if (!n) break;  // destroyed by its own handler
    claims_.push_back({t.id, node});
    if (swallow) break;
  }
  walking = outer;
}

void InputDispatcher::touchMoved(Scene* running, const Touch& t) {
  if (!running) return;
  // Walks a copy because handlers can change claims_; each claim is looked up again before its
  // node is touched.
  std::vector<Claim> now = claims_;
  for (const Claim& c : now) {
    if (c.touchId != t.id) continue;
    bool stillClaimed = std::any_of(claims_.begin(), claims_.end(), [&](const Claim& k) {
      return k.node == c.node && k.touchId == c.touchId;
    });
    if (!stillClaimed || c.node->scene() != running) continue;
    const Node::TouchHandlers* h = c.node->touchHandlers();
    if (h && h->moved) h->moved(t);
  }
}

void InputDispatcher::touchEnded(Scene* running, const Touch& t) {
  std::vector<Claim> now;
  // Claims are dropped even without a running scene, so a touch that ends during a transition
  // leaves none behind.
  for (auto it = claims_.begin(); it != claims_.end();) {
    if (it->touchId == t.id) {
      now.push_back(*it);
      it = claims_.erase(it);
    } else {
      ++it;
    }
  }
  if (!running) return;
  for (std::size_t i = 0; i < now.size(); ++i) {
    Node* node = now[i].node;
    if (!node || node->scene() != running) continue;
    const Node::TouchHandlers* h = node->touchHandlers();
    // Lets forget() clear nodes in this local list while the handler runs.
    ended_ = &now;
    if (h && h->ended) h->ended(t);
    ended_ = nullptr;
  }
}

// Every key listener gets the key, in drawing order; none can swallow it.
void InputDispatcher::keyReleased(Scene* running, int keyCode) {
  if (!running) return;
  std::vector<Node*> order;
  collect(static_cast<Node*>(running), order, true);
  std::vector<Node*>* outer = walking;
  walking = &order;
  for (Node*& n : order) {
    if (!n) continue;
    const std::function<void(int)>* k = n->keyHandler();
    if (k && *k) (*k)(keyCode);
  }
  walking = outer;
}

void InputDispatcher::forget(const Node* node) {
  claims_.erase(std::remove_if(claims_.begin(), claims_.end(),
                               [node](const Claim& c) { return c.node == node; }),
                claims_.end());
  if (walking)
    for (Node*& n : *walking)
      if (n == node) n = nullptr;
  if (ended_)
    for (Claim& c : *ended_)
      if (c.node == node) c.node = nullptr;
}

}  // namespace engine
