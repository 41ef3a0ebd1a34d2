// The session as a window feeds it: the window's events reach the scene as the host's
// touches and back key, a resize becomes the frame size, a quit is reported.
#include "engine/platform/game_session.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/view.h"
#include "tests/unit/platform/platform_fixture.h"

namespace engine::testing {
namespace {

using T = WindowEvent::Type;

class GameSessionTest : public ProbeGameTest {
 protected:
  void SetUp() override {
    session = std::make_unique<platform::GameSession>(probeGame(), nullptr);
    session->surfaceCreated(768, 1024);
    session->step();  // the first scene starts at the start of a frame
  }
  std::unique_ptr<platform::GameSession> session;
};

TEST_F(GameSessionTest, WindowEventsReachTheSceneAsTheHostsInput) {
  struct Case {
    std::vector<WindowEvent> events;
    std::vector<std::string> heard;
  };
  const Case cases[] = {
      {{{T::TouchBegan, 3, 10, 10}, {T::TouchMoved, 3, 20, 20}, {T::TouchEnded, 3, 20, 20}},
       {"P began 3", "P moved 3", "P ended 3"}},
      {{{T::TouchBegan, 4, 10, 10}, {T::TouchCancelled, 4, 10, 10}},
       {"P began 4", "P cancelled 4"}},
      {{{T::Back}}, {"P back"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.heard.front());
    journal.clear();
    for (const WindowEvent& e : c.events) EXPECT_TRUE(session->handle(e));
    EXPECT_EQ(journal, c.heard);
  }
}

TEST_F(GameSessionTest, AResizeBecomesTheFrameSizeAndAQuitIsReported) {
  EXPECT_TRUE(session->handle({T::Resized, 0, 0, 0, 480, 640}));
  EXPECT_EQ(View::instance().getFrameSize().width, 480);
  EXPECT_EQ(View::instance().getFrameSize().height, 640);
  EXPECT_FALSE(session->handle({T::Quit}));
  EXPECT_TRUE(journal.empty());
}

}  // namespace
}  // namespace engine::testing
