#pragma once

#include "engine/core/geometry.h"
#include "engine/render/renderer.h"
#include "engine/scene/color_layer.h"
#include "engine/scene/touch.h"

// The axis a strip moves along.
enum SlideDirection { SlideVertical = 0, SlideHorizontal = 1 };

// How `addChildWithSize` places a child across the strip.
enum Alignment { AlignCenter = 0, AlignLeft = 1, AlignRight = 2, AlignTop = 3, AlignBottom = 4 };

// A strip of content dragged along one axis inside a fixed window rectangle, gliding on
// after release and jumping back when released past one of its ends. It takes touches one
// at a time at priority 0 without swallowing them, so the button row inside it (registered
// after it) and the scene's own handlers see the same touch. Whether the touch that just
// ended was a drag is told to the buttons through the global `temp`: every drag move sets
// it to 2 and every frame of a strip not being dragged sets it back to 1. Speeds are per
// frame; the frame time is not used.
class SlidingLayer : public engine::ColorLayer {
 public:
  // Autoreleased; null when the colour layer cannot be initialised. `view` is in screen
  // coordinates: touches going down inside it are taken, and the ends are held to its edges.
  static SlidingLayer* create(SlideDirection direction, engine::Size size, engine::Rect view,
                              engine::Color4B color);
  virtual bool initSlidingLayer(SlideDirection direction, engine::Size size, engine::Rect view,
                                engine::Color4B color);

  // Adds `node` (retained as a child, z-order 0, tagged 0, 1, 2, ... in order of adding) in
  // a slot of `size` below the children added before; the strip grows when the room is too
  // small, moving the earlier children up.
  void addChildWithSize(engine::Node* node, engine::Size size, Alignment alignment);

  // 0 for a speed below 0.1 either way (and the edge state goes back to 0); otherwise `value`.
  float round(float value);

  bool onTouchBegan(engine::Touch* touch) override;
  void onTouchMoved(engine::Touch* touch) override;
  void onTouchEnded(engine::Touch* touch) override;
  void update(float dt) override;

  SlideDirection getDirection() const { return direction; }
  engine::Rect getViewRect() const { return view_rect; }
  // 0 gliding freely; 2 / 3 left end past / right end short (horizontal); 1 / -1 bottom past /
  // top short (vertical).
  int getEdgeState() const { return edge_state; }
  bool isDragging() const { return dragging; }
  float getVelocity() const { return velocity; }
  float getMarginX() const { return margin_x; }
  float getMarginY() const { return margin_y; }

 protected:
  SlidingLayer() = default;
  void registerWithTouchDispatcher() override;

 private:
  // A strip parked off the screen waits out of use: it takes no touch, so it neither moves
  // with the open strip over the same window nor keeps `temp` from being cleared.
  bool isOnScreen() const;

  SlideDirection direction = SlideVertical;
  engine::Rect view_rect;
  int edge_state = 0;
  bool dragging = false;
  engine::Vec2 last_touch;
  float last_pos = 0;
  float velocity = 0;
  int child_count = 0;
  float margin_y = 0;
  float margin_x = 0;
};
