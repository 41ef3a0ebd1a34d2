/*
 * Implements the tree of nodes: ownership of children, cached transforms, entering and leaving a
 * stage, and drawing in z-order. Work a node is asked to run goes to its stage if it has one,
 * paused while the node is not running, and otherwise into a WaitingWork that onEnter hands over.
 * A parent sets the stage on a child before calling its onEnter, since a running node refuses a
 * new stage. Entering and leaving walk retained snapshots of the children, because these hooks may
 * change the list. Property setters only mark the transforms dirty; they are rebuilt when next
 * asked for.
 */
#include "engine/scene/node.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <typeinfo>

#include "engine/core/log.h"
#include "engine/core/ref_ptr.h"
#include "engine/scene/node_action.h"
#include "engine/scene/node_stage.h"
#include "engine/scene/waiting_work.h"

namespace engine {
namespace {
// Shared by all parents, though only the order within one parent matters. A child that is added
// again gets a higher number and so is drawn after its equals in z.
unsigned g_arrival = 0;
}

Node* Node::create() { return autoreleased(new Node()); }

Node::Node() = default;

Node::~Node() {
  // A node may go away while its stage still lists it (e.g. dropped without cleanup).
  leaveStage();
  waiting_.reset();
  // Other holders may keep a child alive, so its parent link must not outlast this node; addChild
  // would also refuse a child that still has one.
  for (Node* child : children_) {
    child->parent_ = nullptr;
    child->release();
  }
}

void Node::addChild(Node* child, int z, int tag) {
  if (!child || child->parent_) {
    log("addChild: child is null or already has a parent");
    return;
  }
  child->retain();
  child->parent_ = this;
  child->z_ = z;
  // With kNoTag the child keeps the tag it already has.
  if (tag != kNoTag) child->tag_ = tag;
  child->order_of_arrival_ = ++g_arrival;
  children_.push_back(child);
  children_dirty_ = true;
  // A running parent brings the child onto the stage at once; otherwise the child enters with the
  // parent's onEnter.
  if (running_) {
    child->setStage(stage_);
    child->onEnter();
    child->onEnterTransitionDidFinish();
  }
}

void Node::removeChild(Node* child, bool cleanup_child) {
  auto it = std::find(children_.begin(), children_.end(), child);
  if (it == children_.end()) return;
  if (child->running_) {
    child->onExitTransitionDidStart();
    child->onExit();
  }
  // Comes after the exit, because cleanup lets go of the stage only for a node that is no longer
  // running.
  if (cleanup_child) child->cleanup();
  child->parent_ = nullptr;
  children_.erase(it);
  // Comes last, since it may destroy the child.
  child->release();
}

void Node::removeFromParent(bool cleanup_child) {
  if (parent_) parent_->removeChild(this, cleanup_child);
}

void Node::removeAllChildren(bool cleanup_child) {
  while (!children_.empty()) removeChild(children_.back(), cleanup_child);
}

Node* Node::getChildByTag(int tag) const {
  // Searches direct children only. Among duplicate tags the first in the current list order wins,
  // and sorting can change that order.
  for (Node* c : children_)
    if (c->tag_ == tag) return c;
  return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
  for (Node* c : children_)
    if (c->name_ == name) return c;
  return nullptr;
}

void Node::setPosition(Vec2 p) {
  position_ = p;
  transformChanged();
}
void Node::setAnchorPoint(Vec2 a) {
  anchor_ = a;
  transformChanged();
}
void Node::setContentSize(Size s) {
  fills_stage_ = false;
  resize(s);
}

void Node::resize(Size s) {
  size_ = s;
  transformChanged();
}

void Node::fillStage() {
  fills_stage_ = true;
  resize(kDefaultDesignSize);
}
void Node::setScale(float s) {
  scale_x_ = scale_y_ = s;
  transformChanged();
}
void Node::setScaleX(float s) {
  scale_x_ = s;
  transformChanged();
}
void Node::setScaleY(float s) {
  scale_y_ = s;
  transformChanged();
}
void Node::setRotation(float degrees) {
  rotation_ = degrees;
  transformChanged();
}
void Node::setIgnoreAnchorPointForPosition(bool ignore) {
  ignore_anchor_ = ignore;
  transformChanged();
}

void Node::setLocalZOrder(int z) {
  z_ = z;
  // The list is sorted at the next visit or dump. The arrival number stays, so among its new
  // equals the node still stands by when it was added.
  if (parent_) parent_->children_dirty_ = true;
}

const AffineTransform& Node::nodeToParentTransform() const {
  if (local_dirty_) {
    // The pivot is the anchor in local units. With size 100x50, anchor (0.5, 0.5) and position
    // (10, 20) it is (50, 25); if the anchor is ignored, the origin becomes (60, 45), so the
    // unscaled, unrotated corner (0, 0) lands on (10, 20).
    const Vec2 pivot(anchor_.x * size_.width, anchor_.y * size_.height);
    const Vec2 origin = ignore_anchor_ ? position_ + pivot : position_;
    // Applied from right to left: the pivot moves to zero, then scaling and rotation happen about
    // it, then it moves to its place in the parent.
    local_ = AffineTransform::translation(origin.x, origin.y) *
             AffineTransform::rotationCW(rotation_) * AffineTransform::scaling(scale_x_, scale_y_) *
             AffineTransform::translation(-pivot.x, -pivot.y);
    local_dirty_ = false;
  }
  return local_;
}

AffineTransform Node::nodeToWorldTransform() const {
  AffineTransform t = nodeToParentTransform();
  for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform() * t;
  return t;
}

Rect Node::getBoundingBox() const {
  return nodeToParentTransform().apply(Rect(0, 0, size_.width, size_.height));
}

void Node::setStage(NodeStage* stage) {
  if (stage == stage_) return;
  if (running_) {
    log("setStage: a node on a stage keeps its stage");
    return;
  }
  // Actions and timers on the old stage are removed, while work still waiting in the node is kept
  // for the new one.
  leaveStage();
  stage_ = stage;
}

void Node::leaveStage() {
  if (!stage_) return;
  stage_->removeAllActions(this);
  stage_->unscheduleAll(this);
  stage_ = nullptr;
}

void Node::onEnter() {
  running_ = true;
  if (stage_) {
    // Uses resize because setContentSize would clear fills_stage_, and the node could not follow
    // the stage's size at a later entry.
    if (fills_stage_ && size_ != stage_->designSize()) resize(stage_->designSize());
    if (waiting_) {
      // Comes before resumeTarget, so that resuming also covers the work just handed over.
      waiting_->handTo(*stage_, this);
      waiting_.reset();
    }
    stage_->resumeTarget(this);
  }
  // A child's onEnter may add or remove siblings: walk a retained snapshot.
  std::vector<RefPtr<Node>> snapshot(children_.begin(), children_.end());
  for (auto& c : snapshot) {
    // Since running_ is already true, a child added during this walk has entered through addChild;
    // such children, and those moved away, are skipped.
    if (c->parent_ != this || c->running_) continue;
    c->setStage(stage_);
    c->onEnter();
  }
}

void Node::onEnterTransitionDidFinish() {
  std::vector<RefPtr<Node>> snapshot(children_.begin(), children_.end());
  for (auto& c : snapshot) c->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart() {
  std::vector<RefPtr<Node>> snapshot(children_.begin(), children_.end());
  for (auto& c : snapshot) c->onExitTransitionDidStart();
}

void Node::onExit() {
  std::vector<RefPtr<Node>> snapshot(children_.begin(), children_.end());
  for (auto& c : snapshot)
    if (c->running_) c->onExit();
  // Work is only paused and stage_ is kept, so entering the same stage again resumes it.
  if (stage_) stage_->pauseTarget(this);
  running_ = false;
}

void Node::cleanup() {
  stopAllActions();
  if (stage_) stage_->unscheduleAll(this);
  waiting_.reset();
  // Nothing of it is left on the stage; it gets a stage again when it enters one.
  if (!running_) stage_ = nullptr;
  std::vector<RefPtr<Node>> snapshot(children_.begin(), children_.end());
  for (auto& c : snapshot) c->cleanup();
}

WaitingWork& Node::waiting() {
  if (!waiting_) waiting_ = std::make_unique<WaitingWork>();
  return *waiting_;
}

void Node::runNodeAction(NodeAction* action) {
  if (!action) return;
  // A node that has left still knows its stage, so the action is added there paused and starts
  // when onEnter resumes the node.
  if (stage_)
    stage_->addAction(action, this, !running_, nextStageOrder(), false);
  else
    waiting().addAction(action, this);
}

void Node::stopAction(NodeAction* action) {
  // Whichever node runs it holds it, or has it on its stage.
  Node* runner = action ? action->getTarget() : nullptr;
  if (!runner) return;
  // An action may still be waiting in its runner, so that store is tried first and the stage only
  // if it was not found.
  if (runner->waiting_ && runner->waiting_->removeAction(action)) return;
  if (runner->stage_) runner->stage_->removeAction(action);
}

void Node::stopAllActions() {
  if (waiting_) waiting_->removeAllActions();
  if (stage_) stage_->removeAllActions(this);
}

int Node::getNumberOfRunningActions() const {
  // Both places can hold actions at once, because setStage gives the node a stage before onEnter
  // hands the waiting work over.
  return (waiting_ ? waiting_->actionCount() : 0) + (stage_ ? stage_->runningActions(this) : 0);
}

void Node::scheduleUpdate() {
  // The function holds a bare this pointer, which is why the destructor must take the node off its
  // stage.
  auto fn = [this](float dt) { update(dt); };
  if (stage_)
    stage_->scheduleUpdate(this, fn, !running_, nextStageOrder());
  else
    waiting().scheduleUpdate(fn);
}

void Node::unscheduleUpdate() {
  if (waiting_) waiting_->unscheduleUpdate();
  if (stage_) stage_->unscheduleUpdate(this);
}

void Node::update(float) {}

void Node::schedule(const std::string& key, std::function<void(float)> fn, float interval,
                    unsigned repeat, float delay) {
  if (stage_)
    stage_->schedule(this, key, std::move(fn), interval, repeat, delay, !running_,
                     nextStageOrder());
  else
    waiting().schedule(key, std::move(fn), interval, repeat, delay);
}

void Node::scheduleOnce(const std::string& key, std::function<void(float)> fn, float delay) {
  // Repeat 0 means a single call, made after the delay.
  schedule(key, std::move(fn), 0, 0, delay);
}

void Node::unschedule(const std::string& key) {
  if (waiting_) waiting_->unschedule(key);
  if (stage_) stage_->unschedule(this, key);
}

bool Node::isScheduled(const std::string& key) const {
  return (waiting_ && waiting_->isScheduled(key)) || (stage_ && stage_->isScheduled(this, key));
}

void Node::sortChildrenIfNeeded() {
  if (!children_dirty_) return;
  std::stable_sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
    return a->z_ != b->z_ ? a->z_ < b->z_ : a->order_of_arrival_ < b->order_of_arrival_;
  });
  children_dirty_ = false;
}

const AffineTransform& Node::visitTransform(const AffineTransform& parent) {
  // A changed parent hands down a different matrix, so its change reaches every child
  // without a flag to walk the tree with.
  if (world_dirty_ || !(parent == parent_seen_)) {
    parent_seen_ = parent;
    world_ = parent * nodeToParentTransform();
    world_dirty_ = false;
  }
  return world_;
}

void Node::visit(Renderer* r, const AffineTransform& parent) {
  if (!visible_) return;
  sortChildrenIfNeeded();
  const AffineTransform& world = visitTransform(parent);
  size_t i = 0;
  // Children with negative z are drawn behind this node's own content and the rest in front: with
  // z of -1, 0 and 2, draw runs after the first child.
  for (; i < children_.size() && children_[i]->z_ < 0; ++i) children_[i]->visit(r, world);
  draw(r, world);
  for (; i < children_.size(); ++i) children_[i]->visit(r, world);
}

void Node::draw(Renderer*, const AffineTransform&) {}

std::string Node::typeName() const {
  const char* mangled = typeid(*this).name();
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  // If demangling fails the raw type name is used. Otherwise the text after the last "::" remains,
  // so "engine::Sprite" gives "Sprite".
  std::string name = status == 0 && demangled ? demangled.get() : mangled;
  const size_t colon = name.rfind("::");
  return colon == std::string::npos ? name : name.substr(colon + 2);
}

void Node::dump(nlohmann::json& out) const {
  out["type"] = typeName();
  out["name"] = name_;
  out["tag"] = tag_;
  out["x"] = position_.x;
  out["y"] = position_.y;
  out["w"] = size_.width;
  out["h"] = size_.height;
  out["ax"] = anchor_.x;
  out["ay"] = anchor_.y;
  out["sx"] = scale_x_;
  out["sy"] = scale_y_;
  out["rot"] = rotation_;
  out["z"] = z_;
  out["visible"] = visible_;
  out["opacity"] = opacity_;
  out["actions"] = getNumberOfRunningActions();
  // Runs after the common fields, so a subclass that reuses one of their keys replaces the value.
  dumpFields(out);
  nlohmann::json kids = nlohmann::json::array();
  // Sorting first makes the dumped children follow drawing order even when no visit has happened
  // since a change.
  const_cast<Node*>(this)->sortChildrenIfNeeded();
  for (const Node* c : children_) {
    nlohmann::json child;
    c->dump(child);
    kids.push_back(std::move(child));
  }
  out["children"] = std::move(kids);
}

void Node::dumpFields(nlohmann::json&) const {}

}  // namespace engine
