/*
 * Checks the desktop window against a real SDL window on the offscreen driver. Small builders make
 * raw SDL events, which a test pushes into SDL's queue; pollEvents() then drains the queue and its
 * neutral events are compared with the expected ones. One window serves the whole suite, so its
 * size and input state carry over from test to test, and a test that changes them has to put them
 * back.
 */
#include "engine/platform/desktop/sdl_window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace engine {
namespace {

using T = WindowEvent::Type;

class SdlWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The offscreen driver draws through EGL and needs no X server.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // The driver is chosen before this call because SDL reads the variable when its video part
    // starts. The raw pointer now owns the window until TearDownTestSuite() deletes it.
    window_ = SdlWindow::create("test", 576, 768).release();
  }
  static void TearDownTestSuite() {
    delete window_;
    window_ = nullptr;
  }
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so no test uses a null window.
    ASSERT_NE(window_, nullptr);
    window_->pollEvents();  // whatever opening the window queued
  }
  static SdlWindow* window_;
};
SdlWindow* SdlWindowTest::window_ = nullptr;

// The event starts zeroed. `which` names the mouse: SDL_TOUCH_MOUSEID there marks a mouse event
// that SDL made from a finger.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.which = which;
  e.button.x = x;
  e.button.y = y;
  return e;
}
SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.which = which;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}
// SDL gives finger positions as fractions of the window: (0.5, 0.25) on 576 x 768 is (288, 192).
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}
// A `repeat` other than 0 marks the repeats sent while a key is held down.
SDL_Event key(SDL_Keycode sym, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = sym;
  e.key.repeat = repeat;
  return e;
}
SDL_Event windowEvent(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}
SDL_Event quit() {
  SDL_Event e{};
  e.type = SDL_QUIT;
  return e;
}

// `in` is pushed as one batch before a single poll, and `out` is all that poll may return, in
// order; an empty `out` means the events must be swallowed.
struct EventCase {
  const char* name;
  std::vector<SDL_Event> in;
  std::vector<WindowEvent> out;
};

TEST_F(SdlWindowTest, OpensPortraitFrame) {
  EXPECT_EQ(window_->width(), 576);
  EXPECT_EQ(window_->height(), 768);
}

// The cases run in order on the same window. The first ends with the button up, which the next
// one's move without a button relies on, and the background case ends in the foreground.
TEST_F(SdlWindowTest, TranslatesSdlEventsIntoNeutralOnes) {
  const EventCase cases[] = {
      {"mouse button 1 is touch 0 while held",
       {mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20), mouseMotion(15, 25),
        mouseButton(SDL_MOUSEBUTTONUP, 16, 26), mouseMotion(30, 30)},
       {{T::TouchBegan, 0, 10, 20}, {T::TouchMoved, 0, 15, 25}, {T::TouchEnded, 0, 16, 26}}},
      {"other buttons and moves without a button are no touches",
       {mouseMotion(1, 1), mouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_RIGHT)},
       {}},
      {"the mouse copies of finger events are dropped",
       {mouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)},
       {}},
      {"fingers keep their ids, positions scaled to the window",
       {finger(SDL_FINGERDOWN, 3, 0.5f, 0.25f), finger(SDL_FINGERMOTION, 3, 0.25f, 0.5f),
        finger(SDL_FINGERUP, 3, 1.f, 1.f)},
       {{T::TouchBegan, 3, 288, 192}, {T::TouchMoved, 3, 144, 384}, {T::TouchEnded, 3, 576, 768}}},
      {"escape, backspace and AC back are the back key; repeats and other keys are not",
       {key(SDLK_ESCAPE), key(SDLK_BACKSPACE), key(SDLK_AC_BACK), key(SDLK_ESCAPE, 1), key(SDLK_a)},
       {{T::Back}, {T::Back}, {T::Back}, {T::Key, 0, 0, 0, 0, 0, 'a'}}},
      {"letters are keys of their own, lower case; repeats and other keys are nothing",
       {key(SDLK_v), key(SDLK_z), key(SDLK_v, 1), key(SDLK_1), key(SDLK_SPACE), key(SDLK_F1)},
       {{T::Key, 0, 0, 0, 0, 0, 'v'}, {T::Key, 0, 0, 0, 0, 0, 'z'}}},
      {"focus loss and minimising are one background; restoring is one foreground",
       {windowEvent(SDL_WINDOWEVENT_FOCUS_LOST), windowEvent(SDL_WINDOWEVENT_MINIMIZED),
        windowEvent(SDL_WINDOWEVENT_RESTORED), windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)},
       {{T::Background}, {T::Foreground}}},
      {"quit", {quit()}, {{T::Quit}}},
  };
  for (const EventCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Copied because SDL_PushEvent takes a pointer to a non-const event. It returns 1 when the
    // event is queued, 0 when a filter drops it and a negative number on error.
    for (SDL_Event e : c.in) ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    const std::vector<WindowEvent> got = window_->pollEvents();
    // Stops before the loop below could index past the end of the shorter list.
    ASSERT_EQ(got.size(), c.out.size());
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].type, c.out[i].type) << "event " << i;
      EXPECT_EQ(got[i].id, c.out[i].id) << "event " << i;
      EXPECT_FLOAT_EQ(got[i].x, c.out[i].x) << "event " << i;
      EXPECT_FLOAT_EQ(got[i].y, c.out[i].y) << "event " << i;
      EXPECT_EQ(got[i].key, c.out[i].key) << "event " << i;
    }
  }
}

TEST_F(SdlWindowTest, ResizeReportsTheNewFrame) {
  window_->setFrameSize(480, 640);
  std::vector<WindowEvent> got;
  // The resize may not be reported at once, so it polls up to 50 times, 10 ms apart, about half a
  // second in all. Other events are passed over.
  for (int i = 0; i < 50 && got.empty(); ++i) {
    for (const WindowEvent& e : window_->pollEvents())
      if (e.type == T::Resized) got.push_back(e);
    if (got.empty()) SDL_Delay(10);
  }
  // Two reports of the one resize in the same poll would fail here.
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].width, 480);
  EXPECT_EQ(got[0].height, 640);
  EXPECT_EQ(window_->width(), 480);
  // Puts back the size that OpensPortraitFrame expects, whichever order the tests run in, and
  // polls so that the window can take note of it.
  window_->setFrameSize(576, 768);
  for (int i = 0; i < 50 && window_->height() != 768; ++i) window_->pollEvents();
}

}  // namespace
}  // namespace engine
