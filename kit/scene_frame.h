#pragma once

#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "engine/action/action.h"
#include "engine/action/animate.h"
#include "engine/core/ref_ptr.h"
#include "engine/scene/label.h"
#include "engine/scene/layer.h"
#include "engine/scene/menu.h"
#include "engine/scene/sprite.h"
#include "kit/scene_rows.h"
#include "kit/scene_strips.h"

// Pictures a scene shows only later, in its frame animations and timed steps: "egg%d.png"
// numbered `first` to `last`, or the one file `pattern` when it has no "%d".
struct LaterPictures {
  const char* pattern;
  int first = 1;
  int last = 1;
};

// What the splash, the menu and the four game scenes share: the window size and the scene
// factors, the placement rule and the construction tables built on it, the per-frame
// view-scale check, touch conversion and the analytics hit of a visit.
class SceneFrame : public engine::Layer {
 public:
  // The per-frame view-scale check: applies a pending host request with a 0.5 s scale of
  // the layer about the middle of its top edge.
  void ScaleMyView(float dt);
  // A scene opens at full height: a view-scale request that came before it started running
  // (also one between the same two frames as the change that brings it) was the scene's
  // before, so it is dropped here; only a request made while this scene runs shrinks it.
  void onEnter() override;

 protected:
  // Reads the window size into `win_size` and computes sx and sy.
  void readWindow();
  // A design point placed with the factors.
  engine::Vec2 at(float x, float y) const { return {x * sx, y * sy}; }
  engine::Vec2 at(Place p) const { return p.raw ? engine::Vec2(p.x, p.y) : at(p.x, p.y); }
  float meanFactor() const { return (sx + sy) / 2; }
  void place(engine::Node* node, Place p) const { node->setPosition(at(p)); }
  void applyScale(engine::Node* node, Scale scale) const;
  // Sends a node that is not due to the park position.
  static void park(engine::Node* node) { node->setPosition(kPark.x, kPark.y); }

  // Changes a sprite's picture through the texture cache; position, scale and size stay.
  static void setPicture(engine::Sprite* sprite, const std::string& file);
  // Drops from the texture cache every texture that no sprite holds any more.
  static void dropUnusedTextures();

  // Builds a construction table: each row's node is made, kept in its member, named, placed,
  // scaled and added, in the order of the rows. The layer retains the nodes.
  void build(std::span<const Row> rows);

  // Strip buttons (scene_strips.h): made, kept in their members and named, not yet added
  // anywhere (the strip's panel retains them; until then the pool keeps them for the frame).
  void buildItems(std::span<const ItemRow> rows) const;
  // Buttons of numbered pictures ("burgerbtn%d.png" from `first` on, one per entry of
  // `items`), each tagged with its number and named `name` plus its index, scaled by
  // `scale(number)`.
  void buildNumberedItems(std::span<engine::ImageMenuItem*> items, const char* name,
                          const char* pattern, int first,
                          const engine::MenuItem::Callback& callback,
                          Scale (*scale)(int number)) const;
  // Builds a strip of its buttons, adds it to the layer (which retains it) and keeps it in
  // its global.
  void buildStrip(const StripRow& row);

  // Runs the frames of `animation` on `sprite`, then `then`: a timed step of the scene (a
  // pour, a shake), during which the game is busy.
  void runFrames(engine::Sprite* sprite, engine::Animation* animation, std::function<void()> then);
  // The same for numbered pictures ("egg%d.png", `first` to `last`) shown `delay` s each.
  void runFrames(engine::Sprite* sprite, const char* pattern, int first, int last, float delay,
                 std::function<void()> then);
  // Frames that show the pictures of `cycle` in turn, `rounds` times over ("a.png", "b.png",
  // "a.png", "b.png", ...), `delay` s each.
  static engine::Animation* cycledFrames(std::initializer_list<const char*> cycle, int rounds,
                                         float delay);
  // Runs `animation` on `sprite` forever. The frame animation is kept in `animate` and its
  // endless repetition in `repeat` (both keep theirs alive), so either can stop it later.
  static void loopFrames(engine::Sprite* sprite, engine::Animation* animation,
                         engine::RefPtr<engine::Action>& animate,
                         engine::RefPtr<engine::Action>& repeat);
  // Numbered pictures run on `sprite` forever, kept by nothing but the sprite: they stop only
  // with the sprite's actions.
  static void loopFrames(engine::Sprite* sprite, const char* pattern, int first, int last,
                         float delay);

  // Asks the texture cache for pictures the scene shows later while it is being built, so
  // that its page is packed once, before it is first drawn: a picture placed after that
  // grows the page, the old and the new GPU copy side by side. The layer holds them, so that
  // they keep their room until the scene goes.
  void preload(std::span<const LaterPictures> sets);

  // Whether the game itself is busy, so that nothing is said again of its own accord: a
  // transition runs, a timed step of the scene (runFrames) has not reached its call-back, or
  // a looping effect plays (a pour's, the mixer's, the frying's). The layer's touches are no
  // sign: the stove opens with them off, waiting for the child.
  bool gameBusy() const;

  // Schedules the view-scale check every frame under `key`.
  void scheduleViewScale(const std::string& key = "ScaleMyView");
  // Adds an analytics sender as a child and reports the screen.
  void sendScreenView(const std::string& screen_name);
  // The first touch of an event in screen design units, and in this layer's own space.
  static engine::Vec2 screenPoint(const std::vector<engine::Touch*>& touches);
  engine::Vec2 layerPoint(const std::vector<engine::Touch*>& touches) const;
  // Writes "touch here", " x=%0.2f" and " y=%0.2f".
  static void logTouch(engine::Vec2 p);
  // Gives a button new sprites of `file` as both its normal and pressed pictures.
  static void setButtonImages(engine::ImageMenuItem* item, const std::string& file);
  // A sound button's pictures from `music`: `on_file` for 1, `off_file` for 0, others kept.
  static void setSoundImages(engine::ImageMenuItem* item, const std::string& on_file,
                             const std::string& off_file);
  // Stops the effects and starts the background track, looping.
  static void startBackgroundTrack();

  engine::Size win_size;
  float sx = 0, sy = 0;
  engine::Vec2 touch_point;

 private:
  engine::Node* buildRow(const Row& row);

  std::vector<engine::RefPtr<engine::Animation>> preloaded_;
  // The timed steps started, until they are seen to be over.
  std::vector<engine::RefPtr<engine::Action>> timed_steps_;
};
