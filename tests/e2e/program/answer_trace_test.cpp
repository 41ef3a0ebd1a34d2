// The program headless with its trace on standard output, and an analytics server on
// 127.0.0.1 whose answer looks like trace lines: the answer's dump is one escaped log line,
// never a line of the trace's own.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <sstream>
#include <thread>

#include "tests/e2e/program/program.h"

namespace orvane_test {
namespace {

int linesEqualTo(const std::string& text, const std::string& line) {
  std::istringstream in(text);
  int n = 0;
  for (std::string l; std::getline(in, l);) n += l == line;
  return n;
}

TEST(AnswerInTheTrace, ABodyOfTraceLinesIsOneEscapedLogLine) {
  httplib::Server server;
  server.set_keep_alive_max_count(1);
  server.Get("/collect", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("x\nscene: HelloWorld\n", "text/plain");
  });
  const int port = server.bind_to_any_port("127.0.0.1");
  std::thread listening([&server] { server.listen_after_bind(); });

  TempDir work;
  const std::string output = work.path + "/output";
  std::map<std::string, std::string> env = programEnv();
  env["ORVANE_ANALYTICS_HOST"] = "127.0.0.1:" + std::to_string(port);
  Process game({ORVANE_PROGRAM, "--headless", "--no-gl", "--script", "-", "--data",
                work.path + "/data", "--assets", ORVANE_ASSET_DIR},
               env, output, true);
  // To the menu, whose hit the server answers; frames until the answer was handled.
  ASSERT_TRUE(game.write("frames 1\ntap 398 177\nframes 1\n"));
  bool answered = false;
  for (int i = 0; i < 2000 && !answered; ++i) {
    answered = readFile(output).find("log: POST test1 completed\n") != std::string::npos;
    if (!answered) {
      game.write("frames 1\n");
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  game.write("frames 2\n");
  const int status = game.wait();
  server.stop();
  listening.join();

  const std::string trace = readFile(output);
  EXPECT_TRUE(answered) << trace;
  EXPECT_EQ(status, 0) << trace;
  EXPECT_EQ(linesEqualTo(trace, "scene: HelloWorld"), 1) << trace;
  EXPECT_EQ(linesEqualTo(trace, "log: Http Test, dump data: x\\nscene: HelloWorld\\n"), 1) << trace;
}

}  // namespace
}  // namespace orvane_test
