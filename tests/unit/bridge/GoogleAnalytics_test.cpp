// The screen-view hits against a real HTTP server on 127.0.0.1, through the game.
#include "bridge/GoogleAnalytics.h"

#include <httplib.h>

#include <chrono>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/local_port.h"
#include "tests/unit/bridge/bridge_fixture.h"

namespace {

constexpr const char* kTid = "UA-TEST-7";

// Starts the accept loop of a bound server and returns once it runs (so stop() reaches it).
std::thread listen(httplib::Server& server) {
  // One request per connection: a kept-alive idle connection would hold stop() for seconds.
  server.set_keep_alive_max_count(1);
  std::thread t([&server] { server.listen_after_bind(); });
  for (int i = 0; i < 2000 && !server.is_running(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return t;
}

std::string hit(const std::string& host, const std::string& screen) {
  return std::string("http://") + host +
         "/collect?v=1&ul=en-us&t=appview&sr=768x1024&an=Orvane&a=448166238&tid=" + kTid +
         "&aid=com.tarvix.orvane&cid=Orvane" + kTid + "&_u=.sB&av=33.2&_v=ma1b3&cd=" + screen +
         "&qt=2500&z=185";
}

class AnalyticsTest : public BridgeTest {
 protected:
  void TearDown() override {
    if (thread_.joinable()) {
      server_.stop();
      thread_.join();
    }
    unsetenv("ORVANE_ANALYTICS_TID");
  }

  // Serves /collect with `status` and `body`, after `delay_ms`; records each screen name.
  void serve(int status, const std::string& body, int delay_ms = 0) {
    server_.Get("/collect", [=, this](const httplib::Request& req, httplib::Response& res) {
      if (delay_ms) std::this_thread::sleep_for(std::chrono::milliseconds(delay_ms));
      {
        std::lock_guard<std::mutex> lock(mutex_);
        targets_.push_back(req.target);
      }
      res.status = status;
      res.set_content(body, "text/plain");
    });
    const int port = server_.bind_to_any_port("127.0.0.1");
    thread_ = listen(server_);
    useHost("127.0.0.1:" + std::to_string(port));
  }
  void useHost(const std::string& host) {
    host_ = host;
    setenv("ORVANE_ANALYTICS_HOST", host.c_str(), 1);
    setenv("ORVANE_ANALYTICS_TID", kTid, 1);
  }
  // Steps frames until `n` answers were handled (bounded: the client's own timeouts end
  // every transfer long before).
  void awaitAnswers(int n) {
    for (int i = 0; i < 3000 && h.count("log: POST test1 completed") < n; ++i) {
      h.frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_EQ(h.count("log: POST test1 completed"), n);
  }
  std::vector<std::string> targets() {
    std::lock_guard<std::mutex> lock(mutex_);
    return targets_;
  }

  httplib::Server server_;
  std::thread thread_;
  std::mutex mutex_;
  std::vector<std::string> targets_;
  std::string host_;
};

TEST_F(AnalyticsTest, TheMenuSendsItsScreenToTheExactAddress) {
  serve(200, "ok");
  start();
  EXPECT_EQ(h.find("http: GET", 0), -1) << "the splash sends nothing";
  openMenu();
  awaitAnswers(1);
  EXPECT_TRUE(h.has("http: GET " + hit(host_, "Helloworld") + " tag=POST test1"));
  ASSERT_EQ(targets().size(), 1u);
  EXPECT_EQ("http://" + host_ + targets()[0], hit(host_, "Helloworld"));
  EXPECT_EQ(GoogleAnalytics::hitUrl("Helloworld", 768, 1024), hit(host_, "Helloworld"));
}

// Any answer's body is dumped, an empty body as an empty dump; only a 200 is thanked. The
// dump is the game's printing, which goes to the trace as one log line with the body's
// control characters escaped: a body can never pass for trace lines of its own, and nothing
// of it reaches standard output (the headless trace's own place).
TEST(AnalyticsAnswer, IsLoggedAndItsBodyDumpedAsOneLogLine) {
  struct Case {
    int status;
    const char* body;
    const char* dumped;
  };
  for (const Case& c :
       {Case{200, "thanks for the burger", "thanks for the burger"},
        Case{404, "no such collector", "no such collector"}, Case{200, "", ""}, Case{204, "", ""},
        Case{200, "x\nscene: HelloWorld\n", "x\\nscene: HelloWorld\\n"},
        Case{200, "a\r\nlog: Success. Thank You\x1b[2J\x7f",
             "a\\r\\nlog: Success. Thank You\\x1b[2J\\x7f"}}) {
    SCOPED_TRACE(c.dumped);
    const std::string code = std::to_string(c.status);
    TestHarness game(app::hooks(), gameOptions());
    httplib::Server server;
    server.Get("/collect", [&](const httplib::Request&, httplib::Response& res) {
      res.status = c.status;
      res.set_content(c.body, "text/plain");
    });
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread t = listen(server);
    setenv("ORVANE_ANALYTICS_HOST", ("127.0.0.1:" + std::to_string(port)).c_str(), 1);

    game.start();
    game.frames(1);
    ::testing::internal::CaptureStdout();
    game.tap(398, 177);
    for (int i = 0; i < 3000 && !game.has("log: POST test1 completed"); ++i) {
      game.frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    const std::string out = ::testing::internal::GetCapturedStdout();
    server.stop();
    t.join();

    const int at = game.find("log: POST test1 completed");
    ASSERT_GE(at, 0);
    EXPECT_EQ(game.find("log: response code: " + code, at), at + 1);
    EXPECT_EQ(game.find("log: response code: HTTP Status Code: " + code + ", tag = POST test1", at),
              at + 2);
    EXPECT_EQ(game.count("log: Success. Thank You"), c.status == 200 ? 1 : 0);
    EXPECT_FALSE(game.has("log: response failed"));
    EXPECT_TRUE(game.has(std::string("log: Http Test, dump data: ") + c.dumped));
    EXPECT_EQ(game.count("scene: HelloWorld"), 1);
    for (const std::string& line : game.lines())
      EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << line;
    EXPECT_EQ(out, "");
  }
}

// The hits' host is the environment's when it names one, else the build's: the module a phone
// loads has no such environment, so its hits go to the build's host. An analytics host set
// empty (a test environment that cleared it) keeps the hits on this machine, at a closed
// port, rather than falling back to the public service.
TEST(AnalyticsHost, IsTheEnvironmentsElseTheBuilds) {
  struct Case {
    const char* name;
    const char* environment;  // null: unset
    std::string host;
  };
  const Case cases[] = {{"unset", nullptr, ORVANE_BUILT_ANALYTICS_HOST},
                        {"set empty", "", "127.0.0.1:9"},
                        {"named", "127.0.0.1:5", "127.0.0.1:5"}};
  const char* kept = std::getenv("ORVANE_ANALYTICS_HOST");
  const std::string before = kept ? kept : "";
  const bool was_set = kept != nullptr;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.environment)
      setenv("ORVANE_ANALYTICS_HOST", c.environment, 1);
    else
      unsetenv("ORVANE_ANALYTICS_HOST");
    const std::string url = GoogleAnalytics::hitUrl("Helloworld", 768, 1024);
    EXPECT_EQ(url.rfind("http://" + c.host + "/collect?", 0), 0u) << url;
  }
  if (was_set)
    setenv("ORVANE_ANALYTICS_HOST", before.c_str(), 1);
  else
    unsetenv("ORVANE_ANALYTICS_HOST");
}

TEST_F(AnalyticsTest, WithoutAServerTheFailureIsLoggedAndTheGamePlaysOn) {
  useHost("127.0.0.1:" + std::to_string(closedPort()));
  start();
  ::testing::internal::CaptureStdout();
  openMenu();
  awaitAnswers(1);
  const std::string out = ::testing::internal::GetCapturedStdout();
  const int failed = h.find("log: response failed");
  ASSERT_GE(failed, 0);
  ASSERT_LT(failed + 1, static_cast<int>(h.lines().size()));
  const std::string error = h.lines()[failed + 1];
  EXPECT_EQ(error.rfind("log: error buffer: ", 0), 0u) << error;
  EXPECT_GT(error.size(), std::string("log: error buffer: ").size());
  EXPECT_FALSE(h.has("log: Success. Thank You"));
  EXPECT_EQ(out.find("Http Test, dump data:"), std::string::npos);
  h.down(575, 302);
  h.frames(1);
  EXPECT_EQ(layer()->typeName(), "burgerscene1");
}

// The menu is replaced while its hit is still on the wire: the request keeps the sender
// alive, so the answer is handled after the menu has gone.
TEST_F(AnalyticsTest, AnAnswerAfterTheSceneWasLeftIsStillHandled) {
  serve(200, "late", 300);
  start();
  openMenu();
  h.down(575, 302);
  h.frames(1);
  ASSERT_EQ(layer()->typeName(), "burgerscene1");
  EXPECT_EQ(h.count("log: POST test1 completed"), 0);
  awaitAnswers(2);
  EXPECT_EQ(h.count("log: Success. Thank You"), 2);
}

TEST_F(AnalyticsTest, MenuStepOneAndMenuSendThreeHitsInOrder) {
  serve(200, "ok");
  start();
  openMenu();
  h.down(575, 302);
  h.frames(1);
  h.back();  // step 1's back key opens a fresh menu
  h.frames(1);
  awaitAnswers(3);
  EXPECT_TRUE(inOrder({"http: GET " + hit(host_, "Helloworld") + " tag=POST test1",
                       "http: GET " + hit(host_, "Orvane_Scene1") + " tag=POST test1",
                       "http: GET " + hit(host_, "Helloworld") + " tag=POST test1"}));
  EXPECT_EQ(targets().size(), 3u);
}

}  // namespace
