#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/core/ref_counted.h"
#include "engine/render/renderer.h"

namespace engine {

class NodeAction;
class NodeStage;
class Renderer;
class WaitingWork;

// The scene-graph element. A parent retains its children. Position, anchor (normalised),
// content size, scale, clockwise rotation in degrees, z-order, tag, name, visibility and
// opacity; children are drawn in z-order, and in order of adding among equal z.
// A node reaches its stage (actions, timers, touch registration) only once it has entered
// one: what it is asked to run before waits in the node, paused, and goes to the stage when
// it enters. Its actions and timers are paused while it is off the stage and are removed by
// `cleanup` (when its scene is left or it is removed with cleanup).
class Node : public RefCounted {
 public:
  static constexpr int kNoTag = -1;
  static Node* create();

  // --- hierarchy (the parent retains each child) ---
  virtual void addChild(Node* child, int z = 0, int tag = kNoTag);
  // Removes the child; with `cleanup` its actions and timers (and its children's) go too.
  void removeChild(Node* child, bool cleanup = true);
  void removeFromParent(bool cleanup = true);
  void removeAllChildren(bool cleanup = true);
  Node* getChildByTag(int tag) const;
  Node* getChildByName(const std::string& name) const;
  const std::vector<Node*>& getChildren() const { return children_; }
  Node* getParent() const { return parent_; }

  // --- properties ---
  void setPosition(Vec2 p);
  void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
  Vec2 getPosition() const { return position_; }
  float getPositionX() const { return position_.x; }
  float getPositionY() const { return position_.y; }
  void setAnchorPoint(Vec2 a);
  Vec2 getAnchorPoint() const { return anchor_; }
  virtual void setContentSize(Size s);
  Size getContentSize() const { return size_; }
  void setScale(float s);
  void setScaleX(float s);
  void setScaleY(float s);
  float getScaleX() const { return scale_x_; }
  float getScaleY() const { return scale_y_; }
  // Clockwise, in degrees.
  void setRotation(float degrees);
  float getRotation() const { return rotation_; }
  void setLocalZOrder(int z);
  int getLocalZOrder() const { return z_; }
  void setTag(int tag) { tag_ = tag; }
  int getTag() const { return tag_; }
  void setName(const std::string& name) { name_ = name; }
  const std::string& getName() const { return name_; }
  virtual void setVisible(bool v) { visible_ = v; }
  bool isVisible() const { return visible_; }
  virtual void setOpacity(uint8_t o) { opacity_ = o; }
  uint8_t getOpacity() const { return opacity_; }
  virtual void setColor(Color3B c) { color_ = c; }
  Color3B getColor() const { return color_; }
  // Layers and scenes: the position is the bottom-left corner; they still scale and rotate
  // about the anchor.
  void setIgnoreAnchorPointForPosition(bool ignore);
  bool isIgnoreAnchorPointForPosition() const { return ignore_anchor_; }

  // --- transforms ---
  // Cached: made again only after the position, anchor, content size, scale, rotation or the
  // anchor rule changed.
  const AffineTransform& nodeToParentTransform() const;
  AffineTransform nodeToWorldTransform() const;
  AffineTransform worldToNodeTransform() const { return nodeToWorldTransform().inverse(); }
  Vec2 convertToNodeSpace(Vec2 world) const { return worldToNodeTransform().apply(world); }
  Vec2 convertToWorldSpace(Vec2 local) const { return nodeToWorldTransform().apply(local); }
  // The content rectangle through the node-to-parent transform, axis-aligned, in the
  // parent's space.
  Rect getBoundingBox() const;

  // --- stage ---
  // The stage this node enters next, or last entered (kept after it leaves, until it is
  // cleaned up); null before. A parent hands its own to a child that enters with it; the
  // director sets it on the scene it runs. A node on a stage keeps its stage; one that goes
  // to another stage leaves what it ran on the old one behind.
  void setStage(NodeStage* stage);
  NodeStage* getStage() const { return stage_; }
  // Entering hands what waited in the node to the stage and resumes the node's actions and
  // timers (parent first, then children).
  virtual void onEnter();
  virtual void onEnterTransitionDidFinish();
  virtual void onExitTransitionDidStart();
  // Leaving pauses them (children first).
  virtual void onExit();
  // Stops every action and timer of this node and its children; off the stage, the node then
  // lets go of its stage.
  virtual void cleanup();
  bool isRunning() const { return running_; }

  // --- actions (the stage retains running actions; a node off any stage holds its own) ---
  // Returns `action`, as given.
  template <class A>
  A* runAction(A* action) {
    runNodeAction(action);
    return action;
  }
  // Stops the action on whichever node runs it; a no-op for an action no longer running.
  void stopAction(NodeAction* action);
  // Stops this node's own actions only.
  void stopAllActions();
  int getNumberOfRunningActions() const;

  // --- scheduling ---
  void scheduleUpdate();
  void unscheduleUpdate();
  virtual void update(float dt);
  // Calls `fn` every `interval` seconds (0: every frame), `repeat` + 1 times (kRepeatForever:
  // without end), first after `delay`. Scheduling a key that is already scheduled only
  // updates its interval.
  static constexpr unsigned kRepeatForever = 0xfffffffe;
  void schedule(const std::string& key, std::function<void(float)> fn, float interval = 0,
                unsigned repeat = kRepeatForever, float delay = 0);
  void scheduleOnce(const std::string& key, std::function<void(float)> fn, float delay);
  void unschedule(const std::string& key);
  bool isScheduled(const std::string& key) const;

  // --- drawing ---
  // Draws this node and its children; `parent` maps the parent's space to the target.
  // The transform to the target is kept from the last visit and made again only when this
  // node's own transform or the parent's (passed in) changed.
  virtual void visit(Renderer* r, const AffineTransform& parent);
  virtual void draw(Renderer* r, const AffineTransform& world);
  // Opacity and colour as they reach the vertices.
  Color4B vertexColor() const { return {color_.r, color_.g, color_.b, opacity_}; }

  // --- inspection ---
  // The class name without namespace ("Sprite", or a game's own class).
  std::string typeName() const;
  // Writes this node and its subtree as one JSON object.
  void dump(nlohmann::json& out) const;

 protected:
  Node();
  ~Node() override;
  // Adds the fields of a subclass to a dump.
  virtual void dumpFields(nlohmann::json& out) const;
  // The node fills the stage: its content size is the stage's design size, taken each time
  // it enters (until then, kDefaultDesignSize). Setting a content size ends it.
  void fillStage();
  void sortChildrenIfNeeded();
  // The node's transform to the visit's target, made from the parent's.
  const AffineTransform& visitTransform(const AffineTransform& parent);

 private:
  void runNodeAction(NodeAction* action);
  WaitingWork& waiting();
  // Off the stage it entered last: what it left there goes.
  void leaveStage();
  void transformChanged() { local_dirty_ = world_dirty_ = true; }
  void resize(Size s);
  NodeStage* stage_ = nullptr;
  // Only while it has something waiting for a stage.
  std::unique_ptr<WaitingWork> waiting_;
  Node* parent_ = nullptr;
  std::vector<Node*> children_;
  bool children_dirty_ = false;
  unsigned order_of_arrival_ = 0;

  Vec2 position_;
  Vec2 anchor_;
  Size size_;
  float scale_x_ = 1, scale_y_ = 1, rotation_ = 0;
  int z_ = 0;
  int tag_ = kNoTag;
  std::string name_;
  bool visible_ = true;
  bool ignore_anchor_ = false;
  bool running_ = false;
  bool fills_stage_ = false;
  uint8_t opacity_ = 255;
  Color3B color_;

  mutable AffineTransform local_;
  mutable bool local_dirty_ = true;
  // The last visit's parent transform and the product with local_; made again when the parent
  // passes another one or this node's own changed since (local_dirty_ alone is not enough:
  // a hit test may have made local_ again in between).
  AffineTransform parent_seen_, world_;
  bool world_dirty_ = true;
};

}  // namespace engine
