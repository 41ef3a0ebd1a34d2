/*
 * Opens the window and its GL context, and turns SDL events into the engine's own. The cached
 * width_ and height_ are the drawable size last read by updateSize; translate scales mouse and
 * finger positions by them, so they are refreshed as soon as a size event is translated. Two flags
 * carry state between events: one makes the mouse act as a touch only while its button is held,
 * the other folds several SDL signals into one background change.
 */
#include "engine/platform/desktop/sdl_window.h"

#include <SDL.h>

#include <cstdlib>

#include "engine/core/log.h"

namespace engine {

std::unique_ptr<SdlWindow> SdlWindow::create(const std::string& title, int width, int height) {
  if (width <= 0 || height <= 0) {
    log("window: a frame of %dx%d pixels is empty; no window", width, height);
    return nullptr;
  }
  // `dummy` has no GL; without a display the offscreen driver draws through EGL.
  if (!getenv("SDL_VIDEODRIVER"))
    SDL_SetHint(SDL_HINT_VIDEODRIVER, getenv("DISPLAY") ? "x11" : "offscreen");
  // A failure here returns before any SdlWindow exists, so the destructor's SDL_QuitSubSystem does
  // not run for a start that never happened.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    log("window: SDL video does not start: %s", SDL_GetError());
    return nullptr;
  }
  // SDL reads these attributes when it creates the window and the context, so they have to be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

  // From here on an early return destroys this object, whose destructor copes with a missing
  // window or context and shuts the subsystems down again.
  std::unique_ptr<SdlWindow> w(new SdlWindow());
  w->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
  if (!w->window_) {
    log("window: SDL cannot open a %dx%d GL window: %s", width, height, SDL_GetError());
    return nullptr;
  }
  w->context_ = SDL_GL_CreateContext(w->window_);
  if (!w->context_) {
    log("window: no GLES 2 context: %s", SDL_GetError());
    return nullptr;
  }
  SDL_GL_MakeCurrent(w->window_, w->context_);
  // The drawable size obtained can differ from the size asked for, so it is read back.
  w->updateSize();
  return w;
}

SdlWindow::~SdlWindow() {
  // The context goes before the window it was made for, and the video subsystem after both.
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlWindow::updateSize() { SDL_GL_GetDrawableSize(window_, &width_, &height_); }

void SdlWindow::setFrameSize(int width, int height) {
  if (width <= 0 || height <= 0) {
    log("window: cannot resize to %dx%d pixels; keeping %dx%d", width, height, width_, height_);
    return;
  }
  // width_ and height_ stay as they are until the size event comes back through translate.
  SDL_SetWindowSize(window_, width, height);
}

void SdlWindow::swap() { SDL_GL_SwapWindow(window_); }

std::vector<WindowEvent> SdlWindow::pollEvents() {
  std::vector<WindowEvent> out;
  SDL_Event e;
  while (SDL_PollEvent(&e)) translate(e, &out);
  return out;
}

void SdlWindow::translate(const SDL_Event& e, std::vector<WindowEvent>* out) {
  using T = WindowEvent::Type;
  // Mouse positions are in window units; the frame is in drawable pixels (they differ on
  // high-density screens).
  int win_w = 1, win_h = 1;
  SDL_GetWindowSize(window_, &win_w, &win_h);
  // With a window 576 units wide and a drawable of 1152 pixels kx is 2, so a mouse x of 100
  // becomes 200. A window size of zero falls back to a factor of 1 instead of dividing by it.
  const float kx = win_w > 0 ? static_cast<float>(width_) / win_w : 1.f;
  const float ky = win_h > 0 ? static_cast<float>(height_) / win_h : 1.f;
  auto touch = [&](T type, int id, float x, float y) {
    out->push_back(WindowEvent{type, id, x, y, 0, 0});
  };
  auto lifecycle = [&](bool to_background) {
    // Focus loss and minimising both arrive; the game hears one change.
    if (background_ == to_background) return;
    background_ = to_background;
    out->push_back(WindowEvent{to_background ? T::Background : T::Foreground});
  };

  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
      // Touches already arrive as finger events; SDL's mouse copies of them are dropped.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
      mouse_down_ = true;
      touch(T::TouchBegan, 0, e.button.x * kx, e.button.y * ky);
      return;
    case SDL_MOUSEMOTION:
      // Hovering without the button held is not a touch.
      if (e.motion.which == SDL_TOUCH_MOUSEID || !mouse_down_) return;
      touch(T::TouchMoved, 0, e.motion.x * kx, e.motion.y * ky);
      return;
    case SDL_MOUSEBUTTONUP:
      // A release whose press was never seen is dropped, so a mouse touch never ends without
      // having begun.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouse_down_)
        return;
      mouse_down_ = false;
      touch(T::TouchEnded, 0, e.button.x * kx, e.button.y * ky);
      return;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const T type = e.type == SDL_FINGERDOWN ? T::TouchBegan
                     : e.type == SDL_FINGERUP ? T::TouchEnded
                                              : T::TouchMoved;
      // SDL gives finger positions as fractions of the window, so 0.5 on a frame 576 wide is pixel
      // 288; the mouse factors do not apply.
      touch(type, static_cast<int>(e.tfinger.fingerId), e.tfinger.x * width_,
            e.tfinger.y * height_);
      return;
    }
    case SDL_KEYDOWN:
      // Holding the key down yields one Back, not a stream of them.
      if (e.key.repeat) return;
      if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_BACKSPACE ||
          e.key.keysym.sym == SDLK_AC_BACK)
        out->push_back(WindowEvent{T::Back});
      return;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
          lifecycle(true);
          return;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
          lifecycle(false);
          return;
        // SDL sends this both for a resize by the user and for SDL_SetWindowSize. Only a real
        // change of the drawable size is passed on.
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
          const int old_w = width_, old_h = height_;
          updateSize();
          if (width_ != old_w || height_ != old_h)
            out->push_back(WindowEvent{T::Resized, 0, 0, 0, width_, height_});
          return;
        }
        default:
          return;
      }
    // These share the flag with the focus events, so a mix of both kinds still gives one change.
    case SDL_APP_WILLENTERBACKGROUND:
      lifecycle(true);
      return;
    case SDL_APP_DIDENTERFOREGROUND:
      lifecycle(false);
      return;
    case SDL_QUIT:
      out->push_back(WindowEvent{T::Quit});
      return;
    default:
      return;
  }
}

}  // namespace engine
