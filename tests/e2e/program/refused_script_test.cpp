// What the program refuses from its command line and scripts: numbers that are not finite,
// out of range or not whole where a count is due stop the run with a message naming the
// script and the line, and exit 1; a script that cannot be read is refused, with 2, before
// the game starts. The drawing options alone mean headless.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "tests/e2e/program/program.h"

namespace orvane_test {
namespace {

TEST(RefusedScript, BadNumbersStopTheRunNamingTheScriptAndTheLine) {
  const char* refused[] = {"frames nan",
                           "frames inf",
                           "frames -inf",
                           "frames 1e300",
                           "frames 999999999",
                           "frames 216001",
                           "frames -1",
                           "frames 2.5",
                           "wait nan",
                           "wait inf",
                           "wait 40000000",
                           "wait 3600.5",
                           "wait -1",
                           "drag 1 1 2 2 nan",
                           "drag 1 1 2 2 0",
                           "drag 1 1 2 2 10001",
                           "drag 1 1 2 2 2.5",
                           "drag nan 1 2 2",
                           "drag 1 1 2 1e300",
                           "tap nan 3",
                           "tap inf 0",
                           "tap 100001 5",
                           "tap 5 -100001",
                           "down 1 1 1e300",
                           "down 1 1 -1",
                           "up 1 1 0.5",
                           "move nan 1",
                           "cancel 1 1e6",
                           "surface nan nan",
                           "surface 0 768",
                           "surface 16385 100",
                           "surface 100.5 100",
                           "surface 1e300 1e300"};
  // All at once: each run is short, and a table of them one after the other is not.
  struct Run {
    const char* line;
    TempDir work;
    std::unique_ptr<Process> process;
  };
  std::vector<Run> runs(std::size(refused));
  for (size_t i = 0; i < runs.size(); ++i) {
    Run& r = runs[i];
    r.line = refused[i];
    writeFile(r.work.path + "/script", std::string("frames 1\n") + r.line + "\nframes 1\n");
    r.process = std::make_unique<Process>(
        std::vector<std::string>{ORVANE_PROGRAM, "--headless", "--no-gl", "--script",
                                 r.work.path + "/script", "--data", r.work.path + "/data",
                                 "--assets", ORVANE_ASSET_DIR, "--trace", r.work.path + "/trace"},
        programEnv(), r.work.path + "/output");
  }
  for (Run& r : runs) {
    SCOPED_TRACE(r.line);
    const int status = r.process->wait(nullptr, 60);
    const std::string output = readFile(r.work.path + "/output");
    EXPECT_EQ(status, 1) << output;
    EXPECT_NE(output.find(r.work.path + "/script:2: "), std::string::npos) << output;
  }
}

// A line without end (a stream of zeros, a file without line breaks) is refused once it is
// longer than any command can be, instead of being read into memory whole.
TEST(RefusedScript, AnOverlongLineIsRefused) {
  TempDir work;
  {
    // Written in pieces: the test's own memory is not what is measured.
    std::ofstream script(work.path + "/script");
    script << "frames 1\n";
    const std::string piece(1 << 20, 'a');
    for (int i = 0; i < 64; ++i) script << piece;
  }
  Process p(
      {ORVANE_PROGRAM, "--headless", "--no-gl", "--script", work.path + "/script", "--data",
       work.path + "/data", "--assets", ORVANE_ASSET_DIR},
      [] {
        auto env = programEnv();
        env.merge(measuredEnv());
        return env;
      }(),
      work.path + "/output");
  long peak = 0;
  const int status = p.wait(&peak, 60);
  const std::string output = readFile(work.path + "/output");
  EXPECT_EQ(status, 1) << output.substr(0, 2000);
  EXPECT_NE(output.find(work.path + "/script:2: line longer than"), std::string::npos)
      << output.substr(0, 2000);
  // Far less than the line: a few hundred KB of it at most were ever read.
  EXPECT_LT(peak, 56 * 1024) << "KB";
}

TEST(RefusedScript, AScriptThatIsNoReadableFileIsAnError) {
  TempDir work;
  ASSERT_EQ(mkdir((work.path + "/folder").c_str(), 0755), 0);
  std::vector<std::string> argv = {ORVANE_PROGRAM,     "--headless",          "--no-gl",
                                   "--script",         work.path + "/folder", "--data",
                                   work.path + "/data"};
  Process p(argv, programEnv(), work.path + "/output");
  EXPECT_NE(p.wait(), 0);
  EXPECT_NE(readFile(work.path + "/output").find(work.path + "/folder"), std::string::npos)
      << readFile(work.path + "/output");
}

// A run that cannot go as asked is refused before the game starts: no line of the trace is
// written, in a window or headless, and an earlier run's trace file is left as it was.
TEST(RefusedScript, ARunWithoutAReadableScriptStopsBeforeTheGame) {
  struct Case {
    const char* name;
    std::vector<std::string> args;  // "@" stands for the work folder
    std::string says;
  };
  std::vector<Case> cases = {
      {"a missing script, headless",
       {"--headless", "--script", "@/missing"},
       "orvane: cannot read script @/missing\n"},
      {"a missing script, in a window",
       {"--script", "@/missing"},
       "orvane: cannot read script @/missing\n"},
      {"a folder for a script", {"--no-gl", "--script", "@"}, "orvane: cannot read script @\n"},
      {"no script, headless", {"--headless"}, "orvane: --headless needs --script FILE or --demo\n"},
  };
  // Permissions bind everyone but the superuser.
  if (geteuid() != 0)
    cases.push_back({"an unreadable script",
                     {"--headless", "--script", "@/locked"},
                     "orvane: cannot read script @/locked\n"});
  auto at = [](std::string s, const std::string& work) {
    for (size_t i = s.find('@'); i != std::string::npos; i = s.find('@', i + work.size()))
      s.replace(i, 1, work);
    return s;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir work;
    writeFile(work.path + "/locked", "frames 1\n");
    ASSERT_EQ(chmod((work.path + "/locked").c_str(), 0), 0);
    for (const bool traced : {false, true}) {
      SCOPED_TRACE(traced ? "with --trace" : "trace on standard output");
      std::vector<std::string> argv = {ORVANE_PROGRAM, "--data", work.path + "/data", "--assets",
                                       ORVANE_ASSET_DIR};
      for (const std::string& a : c.args) argv.push_back(at(a, work.path));
      if (traced) argv.insert(argv.end(), {"--trace", work.path + "/trace"});
      writeFile(work.path + "/trace", "an earlier run\n");
      // No display: a window that started would say so.
      Process p(
          argv,
          [] {
            auto env = programEnv();
            env["DISPLAY"] = ":31999";
            return env;
          }(),
          work.path + "/output");
      EXPECT_EQ(p.wait(nullptr, 60), 2);
      const std::string output = readFile(work.path + "/output");
      EXPECT_EQ(output.rfind(at(c.says, work.path), 0), 0u) << output;
      for (const char* channel : {"log: ", "scene: ", "settings: ", "host: ", "audio: "})
        EXPECT_EQ(output.find(channel), std::string::npos) << output;
      EXPECT_EQ(readFile(work.path + "/trace"), "an earlier run\n");
    }
  }
}

// The trace written over the script would wipe the script before it is read.
TEST(RefusedScript, ATraceOntoTheScriptIsRefusedAndTheScriptKept) {
  TempDir work;
  const std::string script = work.path + "/script";
  writeFile(script, "frames 1\n");
  Process p({ORVANE_PROGRAM, "--headless", "--no-gl", "--script", script, "--trace",
             work.path + "/./script", "--data", work.path + "/data"},
            programEnv(), work.path + "/output");
  EXPECT_EQ(p.wait(), 2);
  EXPECT_EQ(readFile(script), "frames 1\n");
}

TEST(DrawingOptions, MeanHeadlessWithoutTheHeadlessOption) {
  for (const char* option : {"--no-gl", "--draw"}) {
    SCOPED_TRACE(option);
    TempDir work;
    writeFile(work.path + "/script", "frames 1\n");
    // A display that is not there: a window would fail and print no trace.
    Process p(
        {ORVANE_PROGRAM, option, "--script", work.path + "/script", "--data", work.path + "/data",
         "--assets", ORVANE_ASSET_DIR},
        [] {
          auto env = programEnv();
          env["DISPLAY"] = ":31999";
          return env;
        }(),
        work.path + "/output");
    EXPECT_EQ(p.wait(), 0);
    EXPECT_NE(readFile(work.path + "/output").find("scene: SplashActivity\n"), std::string::npos)
        << readFile(work.path + "/output");
  }
}

}  // namespace
}  // namespace orvane_test
