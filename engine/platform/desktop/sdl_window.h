#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/surface.h"
#include "engine/platform/window_event.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

// An SDL2 window with a GLES 2 context. Uses the x11 driver when a display exists and the
// offscreen one (EGL) where there is none, so the same program runs under Xvfb and without X.
// On a real display the window lies inside the display's usable area: a frame asked larger
// than the screen would open with its edges (and the game's buttons) out of sight.
class SdlWindow : public platform::Surface {
 public:
  // Opens the window with a frame of width x height pixels (portrait by default), reduced to
  // fit the display where it is larger, and makes its context current. On failure logs one
  // line and returns null.
  static std::unique_ptr<SdlWindow> create(const std::string& title, int width = 576,
                                           int height = 768);
  // Closes the window and its context (GL objects made in it are gone).
  ~SdlWindow() override;

  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // The drawable size in pixels (what beginFrame takes).
  int width() const override { return width_; }
  int height() const override { return height_; }
  unsigned screenFramebuffer() const override { return 0; }
  // Asks for a new frame size; a Resized event follows when the window manager agrees.
  void setFrameSize(int width, int height);
  void swap() override;
  // What EGL says of the window's back buffer after a swap (its age, or a swap that keeps
  // it); 0 where the context is GLX's, which SDL makes for GLES on an X server whose GLX can
  // (Xvfb with Mesa here), or EGL says nothing.
  int bufferAge() override;
  // Everything SDL has queued since the last call, translated.
  std::vector<WindowEvent> pollEvents();
  // One line on why the window is smaller than asked; empty when it is as asked.
  const std::string& reducedNote() const { return reduced_note_; }

 private:
  SdlWindow() = default;
  void translate(const SDL_Event& e, std::vector<WindowEvent>* out);
  void updateSize();

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;  // SDL_GLContext
  int width_ = 0, height_ = 0;
  bool mouse_down_ = false;
  bool background_ = false;
  std::string reduced_note_;
};

}  // namespace engine
