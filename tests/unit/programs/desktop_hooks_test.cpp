// Where the programs that carry the game let its analytics hits go: the game played through
// each program's hooks against a real server on 127.0.0.1 (named through the environment, as
// the tests name every analytics host), and what the hit's completion says.
#include "programs/desktop_hooks.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "bridge/GoogleAnalytics.h"
#include "programs/module_hooks.h"
#include "tests/support/game_fixture.h"

namespace {

TEST(ProgramHooks, OnlyADesktopRunWithoutANamedHostWithholdsTheHits) {
  httplib::Server server;
  server.set_keep_alive_max_count(1);
  std::atomic<int> hits{0};
  server.Get("/collect", [&](const httplib::Request&, httplib::Response& res) {
    ++hits;
    res.set_content("ok", "text/plain");
  });
  const int port = server.bind_to_any_port("127.0.0.1");
  std::thread listening([&server] { server.listen_after_bind(); });
  const char* kept = std::getenv("ORVANE_ANALYTICS_HOST");
  const std::string before = kept ? kept : "";
  const std::string host = "127.0.0.1:" + std::to_string(port);
  setenv("ORVANE_ANALYTICS_HOST", host.c_str(), 1);

  struct Case {
    const char* name;
    engine::platform::GameHooks hooks;
    bool sent;
  };
  const Case cases[] = {
      {"the phone's module", programs::moduleHooks(), true},
      {"a desktop run, no host named", programs::desktopHooks(nullptr), false},
      {"a desktop run, a host named", programs::desktopHooks(host.c_str()), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    hits = 0;
    TestHarness game(c.hooks, gameOptions());
    game.start();
    game.frames(1);
    game.tap(398, 177);  // the splash's play sign: the menu sends its hit
    for (int i = 0; i < 3000 && !game.has("log: POST test1 completed"); ++i) {
      game.frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(game.has("scene: HelloWorld"));
    EXPECT_EQ(game.count("http: GET " + GoogleAnalytics::hitUrl("Helloworld", 768, 1024) +
                         " tag=POST test1"),
              1)
        << "the hit is traced alike, sent or not";
    ASSERT_TRUE(game.has("log: POST test1 completed"));
    EXPECT_EQ(hits, c.sent ? 1 : 0);
    EXPECT_EQ(game.has("log: Success. Thank You"), c.sent);
    EXPECT_EQ(game.has("log: error buffer: not sent: a desktop run sends analytics hits only "
                       "when ORVANE_ANALYTICS_HOST names a host"),
              !c.sent);
  }

  setenv("ORVANE_ANALYTICS_HOST", before.c_str(), 1);
  server.stop();
  listening.join();
}

}  // namespace
