#pragma once

namespace engine {

// What a window reports, free of SDL types: touches in view pixels (origin top-left, as
// platforms deliver them), the back key, the letter keys, life-cycle changes and the frame
// size.
struct WindowEvent {
  enum class Type {
    TouchBegan,
    TouchMoved,
    TouchEnded,
    TouchCancelled,
    Back,
    Key,
    Background,
    Foreground,
    Resized,
    Exposed,  // what the window showed was lost (it was covered): the next frame is drawn whole
    Quit
  };
  Type type;
  int id = 0;                 // touches: 0 for the mouse, the finger id for fingers
  float x = 0, y = 0;         // touches: view pixels
  int width = 0, height = 0;  // Resized: the new frame size in pixels
  char key = 0;               // Key: the letter, lower case
};

}  // namespace engine
