// Where the program's `shot` puts a picture: a relative name is from the folder the program
// was started in, as any file of its command line, never the data folder (headless a
// temporary one, removed at the end); a picture that cannot be written stops the run.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "tests/e2e/program/program.h"

namespace orvane_test {
namespace {

namespace fs = std::filesystem;

TEST(ShotFolder, ARelativePictureIsFromTheFolderTheProgramStartedIn) {
  struct Case {
    const char* name;
    std::string shot;     // as the script names it; "@" stands for the work folder
    std::string written;  // under the work folder; empty: none
    int status;
  };
  const Case cases[] = {
      {"a bare name", "s.png", "start/s.png", 0},
      {"a name in a sub-folder", "pics/s.png", "start/pics/s.png", 0},
      {"a name that climbs out", "../up.png", "up.png", 0},
      {"an absolute name", "@/elsewhere/s.png", "elsewhere/s.png", 0},
      {"a folder that is not there", "nowhere/s.png", "", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir work;
    for (const char* folder : {"/start", "/start/pics", "/elsewhere"})
      ASSERT_EQ(mkdir((work.path + folder).c_str(), 0755), 0);
    std::string shot = c.shot;
    if (shot[0] == '@') shot = work.path + shot.substr(1);
    writeFile(work.path + "/script", "frames 1\nshot " + shot + "\nframes 1\n");
    // Drawn small: the picture's place is in question, not its pixels.
    Process game({ORVANE_PROGRAM, "--headless", "--frame", "96x128", "--script",
                  work.path + "/script", "--data", work.path + "/data/game", "--trace",
                  work.path + "/trace", "--assets", ORVANE_ASSET_DIR},
                 programEnv(), work.path + "/output", false, work.path + "/start");
    const int status = game.wait(nullptr, 60);
    const std::string trace = readFile(work.path + "/trace");
    if (trace.find("no drawing context") != std::string::npos) GTEST_SKIP() << "no drawing context";
    const std::string output = readFile(work.path + "/output");
    EXPECT_EQ(status, c.status) << output << trace;
    if (!c.written.empty()) {
      EXPECT_EQ(pngColourType(work.path + "/" + c.written), 2) << output << trace;
    } else {
      const std::string path = work.path + "/start/" + shot;
      EXPECT_NE(output.find(work.path + "/script:2: cannot write the shot " + path),
                std::string::npos)
          << output;
      EXPECT_NE(trace.find("log: cannot write picture " + path + ": "), std::string::npos) << trace;
    }
    // Nothing lands in the data folder, whatever the name.
    for (const auto& entry : fs::recursive_directory_iterator(work.path + "/data"))
      EXPECT_NE(entry.path().extension(), ".png") << entry.path();
  }
}

}  // namespace
}  // namespace orvane_test
