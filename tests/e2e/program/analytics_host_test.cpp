// Where the headless program's analytics hits go. An HTTP proxy on 127.0.0.1 stands in for
// the way out: a hit for the public host that were sent would reach it (and nothing else
// would), so a proxy that hears nothing shows that no connection was made. A host named
// through ORVANE_ANALYTICS_HOST gets the hit, the public one (through the proxy) as a local
// server.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "tests/e2e/program/program.h"

namespace orvane_test {
namespace {

// The hit of the menu, for `host`, as the trace shows it and as a proxy is asked for it.
std::string menuHit(const std::string& host) {
  return "http://" + host +
         "/collect?v=1&ul=en-us&t=appview&sr=768x1024&an=Orvane&a=448166238&tid=UA-TEST-9"
         "&aid=com.tarvix.orvane&cid=OrvaneUA-TEST-9&_u=.sB&av=33.2&_v=ma1b3&cd=Helloworld"
         "&qt=2500&z=185";
}

TEST(AnalyticsHost, OnlyANamedHostGetsTheDesktopProgramsHits) {
  httplib::Server server;
  server.set_keep_alive_max_count(1);
  std::mutex mutex;
  std::vector<std::string> asked;  // every request line's target, whatever its path
  server.set_pre_routing_handler([&](const httplib::Request& req, httplib::Response& res) {
    {
      std::lock_guard<std::mutex> lock(mutex);
      asked.push_back(req.target);
    }
    res.set_content("ok", "text/plain");
    return httplib::Server::HandlerResponse::Handled;
  });
  const int port = server.bind_to_any_port("127.0.0.1");
  std::thread listening([&server] { server.listen_after_bind(); });
  const std::string local = "127.0.0.1:" + std::to_string(port);
  const std::string proxy = "http://" + local;
  const std::string public_host = ORVANE_BUILT_ANALYTICS_HOST;

  struct Case {
    const char* name;
    std::string named_host;  // empty: ORVANE_ANALYTICS_HOST unset
    std::string proxy;       // empty: none
    std::string traced;      // the hit as the trace shows it
    std::vector<std::string> heard;
    bool withheld;
  };
  const Case cases[] = {
      {"no host named", "", proxy, menuHit(public_host), {}, true},
      {"the public host named",
       public_host,
       proxy,
       menuHit(public_host),
       {menuHit(public_host)},
       false},
      {"a local server named",
       local,
       "",
       menuHit(local),
       {menuHit(local).substr(("http://" + local).size())},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    {
      std::lock_guard<std::mutex> lock(mutex);
      asked.clear();
    }
    TempDir work;
    const std::string output = work.path + "/output";
    std::map<std::string, std::string> env = programEnv();
    // An empty value removes the variable: none of the machine's proxy settings applies.
    env["ORVANE_ANALYTICS_HOST"] = c.named_host;
    env["ORVANE_ANALYTICS_TID"] = "UA-TEST-9";
    for (const char* v :
         {"http_proxy", "HTTP_PROXY", "all_proxy", "ALL_PROXY", "no_proxy", "NO_PROXY"})
      env[v] = "";
    env["http_proxy"] = c.proxy;
    Process game({ORVANE_PROGRAM, "--headless", "--no-gl", "--script", "-", "--data",
                  work.path + "/data", "--assets", ORVANE_ASSET_DIR},
                 env, output, true);
    // To the menu, which sends its hit; frames until its completion was handled.
    ASSERT_TRUE(game.write("frames 1\ntap 398 177\nframes 1\n"));
    bool completed = false;
    for (int i = 0; i < 2000 && !completed; ++i) {
      completed = readFile(output).find("log: POST test1 completed\n") != std::string::npos;
      if (!completed) {
        game.write("frames 1\n");
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
    }
    game.closeInput();
    const int status = game.wait(nullptr, 60);
    const std::string trace = readFile(output);
    EXPECT_TRUE(completed) << trace;
    EXPECT_EQ(status, 0) << trace;
    EXPECT_NE(trace.find("\nhttp: GET " + c.traced + " tag=POST test1\n"), std::string::npos)
        << trace;
    const bool not_sent =
        trace.find(
            "\nlog: error buffer: not sent: a desktop run sends analytics hits only when "
            "ORVANE_ANALYTICS_HOST names a host\n") != std::string::npos;
    EXPECT_EQ(not_sent, c.withheld) << trace;
    EXPECT_EQ(trace.find("\nlog: Success. Thank You\n") != std::string::npos, !c.withheld) << trace;
    std::lock_guard<std::mutex> lock(mutex);
    EXPECT_EQ(asked, c.heard);
  }
  server.stop();
  listening.join();
}

}  // namespace
}  // namespace orvane_test
