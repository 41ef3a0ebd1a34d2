#pragma once

#include <deque>
#include <set>
#include <string>
#include <utility>

#include "engine/core/geometry.h"
#include "engine/core/ref_ptr.h"
#include "engine/runtime/touch_dispatcher.h"

namespace engine {
class Node;
class Renderer;
}  // namespace engine

namespace engine::platform {

// The desktop's message box: a modal box drawn over the running scene (a dim veil, a panel,
// the title and the text, an OK button) while the game keeps animating underneath. It is not
// part of any scene, so scene changes neither remove it nor see it; the platform draws it
// after the scene and offers it every touch before the scene's dispatch. While a box is up it
// takes every touch that begins (the scene gets none of them); lifting on OK closes it. Boxes
// asked for while one is up wait their turn.
class MessageBoxOverlay {
 public:
  // Installs itself as the message box presenter until destroyed.
  MessageBoxOverlay();
  ~MessageBoxOverlay();
  MessageBoxOverlay(const MessageBoxOverlay&) = delete;
  MessageBoxOverlay& operator=(const MessageBoxOverlay&) = delete;

  void show(const std::string& title, const std::string& text);
  bool isShown() const { return !queue_.empty(); }

  // Draws the box on top of whatever the frame holds (design space); nothing when hidden.
  void draw(Renderer* r);
  // A touch in design units, offered before the scene: true when the box takes it (every
  // touch that begins while a box is up, and the rest of those touches).
  bool handleTouch(TouchPhase phase, int id, Vec2 design);

 private:
  // Makes the nodes of the box at the front of the queue.
  void build();
  void setPressed(bool pressed);

  std::deque<std::pair<std::string, std::string>> queue_;  // title, text
  RefPtr<Node> root_;
  Node* button_ = nullptr;  // inside root_
  Rect ok_rect_;
  std::set<int> claimed_;  // touches that began on the box
  int finger_ = -1;        // the one working the button
  bool pressed_ = false;
};

}  // namespace engine::platform
