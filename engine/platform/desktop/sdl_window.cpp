/*
 * Opens an SDL window with a GLES 2 context and turns SDL's event queue into the engine's own
 * window events. Creation runs in a fixed order: video driver, GL attributes, a size fitted to the
 * screen, the window, a correction for its borders, then the context. After that the cached
 * drawable size is what touch positions are scaled to, and it is refreshed when SDL reports a size
 * change. Translation also keeps two flags between events, for a held mouse button and for being
 * in the background, which filter out stray and repeated events.
 */
#include "engine/platform/desktop/sdl_window.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "engine/core/log.h"
#include "engine/platform/desktop/window_fit.h"

namespace engine {
namespace {

using platform::ScreenRect;

// Display 0's usable area (the screen less its panels); none where there is no screen to fit
// (the offscreen driver's display is made up) or SDL cannot tell.
std::optional<ScreenRect> usableArea() {
  // The driver is known only after SDL's video has started, so create calls this after
  // SDL_InitSubSystem.
  const char* driver = SDL_GetCurrentVideoDriver();
  SDL_Rect r{};
  if (!driver || std::strcmp(driver, "offscreen") == 0 || SDL_GetDisplayUsableBounds(0, &r) != 0 ||
      r.w <= 0 || r.h <= 0)
    return std::nullopt;
  return ScreenRect{r.x, r.y, r.w, r.h};
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::create(const std::string& title, int width, int height) {
  if (width <= 0 || height <= 0) {
    log("window: a frame of %dx%d pixels is empty; no window", width, height);
    return nullptr;
  }
  // `dummy` has no GL; without a display the offscreen driver draws through EGL.
  if (!getenv("SDL_VIDEODRIVER"))
    SDL_SetHint(SDL_HINT_VIDEODRIVER, getenv("DISPLAY") ? "x11" : "offscreen");
  // A failure here returns before an SdlWindow exists, so its destructor does not quit a subsystem
  // that never started.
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

  const std::optional<ScreenRect> usable = usableArea();
  // Without a usable area the asked size is kept and SDL centres the window.
  ScreenRect place{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height};
  if (usable) place = platform::fitWindow(width, height, *usable);

  // From here on an early return destroys this object, which closes whatever was opened and quits
  // the subsystems.
  std::unique_ptr<SdlWindow> w(new SdlWindow());
  w->window_ = SDL_CreateWindow(title.c_str(), place.x, place.y, place.width, place.height,
                                SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
  if (!w->window_) {
    log("window: SDL cannot open a %dx%d GL window: %s", place.width, place.height, SDL_GetError());
    return nullptr;
  }
  int top = 0, left = 0, bottom = 0, right = 0;
  if (usable && SDL_GetWindowBordersSize(w->window_, &top, &left, &bottom, &right) == 0) {
    // The window manager's borders are known only once the window is shown: a frame that fits
    // the screen only without them is reduced again.
    const ScreenRect framed =
        platform::fitWindow(width, height, *usable, {top, left, bottom, right});
    // The second fit starts again from the asked size, so rounding does not add up. A 576x768
    // frame in a usable 1366x728 with a title bar of 30 has 698 of height left and becomes
    // 524x698. If the size comes out the same, the window stays where it is.
    if (framed.width != place.width || framed.height != place.height) {
      place = framed;
      SDL_SetWindowSize(w->window_, place.width, place.height);
      SDL_SetWindowPosition(w->window_, place.x, place.y);
    }
  }
  // The size can differ from the asked one only after a fit, so usable holds a value here.
  if (place.width != width || place.height != height) {
    char note[160];
    std::snprintf(note, sizeof note,
                  "a %dx%d window does not fit the screen's usable %dx%d; it opens at %dx%d", width,
                  height, usable->width, usable->height, place.width, place.height);
    w->reduced_note_ = note;
  }
  w->context_ = SDL_GL_CreateContext(w->window_);
  if (!w->context_) {
    log("window: no GLES 2 context: %s", SDL_GetError());
    return nullptr;
  }
  SDL_GL_MakeCurrent(w->window_, w->context_);
  // Fills in the drawable size now, since callers may ask for it before any event is polled.
  w->updateSize();
  return w;
}

SdlWindow::~SdlWindow() {
  // The context goes before the window it was made for, and the subsystems last; either pointer is
  // null if create stopped early.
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
  // width_ and height_ keep their old values until the size change comes back through translate.
  SDL_SetWindowSize(window_, width, height);
}

void SdlWindow::swap() { SDL_GL_SwapWindow(window_); }

int SdlWindow::bufferAge() {
  const EGLDisplay display = eglGetCurrentDisplay();
  const EGLSurface surface = eglGetCurrentSurface(EGL_DRAW);
  if (display == EGL_NO_DISPLAY || surface == EGL_NO_SURFACE) return 0;
  EGLint value = 0;
  // With a preserving swap the back buffer still holds the frame just shown, which is an age of 1.
  if (eglQuerySurface(display, surface, EGL_SWAP_BEHAVIOR, &value) && value == EGL_BUFFER_PRESERVED)
    return 1;
  const char* extensions = eglQueryString(display, EGL_EXTENSIONS);
  // The age may be queried only where the display lists the extension; elsewhere the attribute is
  // an error.
  if (!extensions || !std::strstr(extensions, "EGL_EXT_buffer_age")) return 0;
  value = 0;
  return eglQuerySurface(display, surface, EGL_BUFFER_AGE_EXT, &value) ? value : 0;
}

std::vector<WindowEvent> SdlWindow::pollEvents() {
  std::vector<WindowEvent> out;
  SDL_Event e;
  while (SDL_PollEvent(&e)) translate(e, &out);
  // Events keep SDL's order, and one SDL event yields at most one window event.
  return out;
}

void SdlWindow::translate(const SDL_Event& e, std::vector<WindowEvent>* out) {
  using T = WindowEvent::Type;
  // Mouse positions are in window units; the frame is in drawable pixels (they differ on
  // high-density screens).
  int win_w = 1, win_h = 1;
  // A 576 wide window with a 1152 wide drawable gives kx = 2, so a click at x 100 is reported at
  // 200. A window size of zero falls back to a scale of 1 instead of dividing by it.
  SDL_GetWindowSize(window_, &win_w, &win_h);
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
      // The mouse acts as touch 0. The flag lets motion through only while the left button is
      // held, and drops a release whose press was not seen here.
      mouse_down_ = true;
      touch(T::TouchBegan, 0, e.button.x * kx, e.button.y * ky);
      return;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID || !mouse_down_) return;
      touch(T::TouchMoved, 0, e.motion.x * kx, e.motion.y * ky);
      return;
    case SDL_MOUSEBUTTONUP:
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
      // SDL gives finger positions as fractions of the window, so they are multiplied by the
      // drawable size without kx and ky: 0.5 of 1152 is 576.
      touch(type, static_cast<int>(e.tfinger.fingerId), e.tfinger.x * width_,
            e.tfinger.y * height_);
      return;
    }
    case SDL_KEYDOWN:
      // A held key counts once; its automatic repeats are dropped.
      if (e.key.repeat) return;
      if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_BACKSPACE ||
          e.key.keysym.sym == SDLK_AC_BACK) {
        out->push_back(WindowEvent{T::Back});
      } else if (e.key.keysym.sym >= SDLK_a && e.key.keysym.sym <= SDLK_z) {
        WindowEvent key{T::Key};
        // The key codes for a to z are consecutive and ignore Shift, so the result is a lower-case
        // letter.
        key.key = static_cast<char>('a' + (e.key.keysym.sym - SDLK_a));
        out->push_back(key);
      }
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
        case SDL_WINDOWEVENT_EXPOSED:
          out->push_back(WindowEvent{T::Exposed});
          return;
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
          // Both a user's resize and setFrameSize arrive here. Resized is reported only if the
          // size in pixels changed, and later events in the same poll are already scaled to the
          // new size.
          const int old_w = width_, old_h = height_;
          updateSize();
          if (width_ != old_w || height_ != old_h)
            out->push_back(WindowEvent{T::Resized, 0, 0, 0, width_, height_});
          return;
        }
        default:
          return;
      }
    // These share the flag with the focus events, so a change reported both ways is still heard
    // once.
    case SDL_APP_WILLENTERBACKGROUND:
      lifecycle(true);
      return;
    case SDL_APP_DIDENTERFOREGROUND:
      lifecycle(false);
      return;
    case SDL_QUIT:
      // Quit is only passed on; the window stays open until its owner destroys it.
      out->push_back(WindowEvent{T::Quit});
      return;
    default:
      return;
  }
}

}  // namespace engine
