// The built-in playthrough's scripts of step 4, played from the assembly scene on the real GL
// path: they run to their end, and every picture they name is written.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/assets/file_system.h"
#include "engine/assets/image.h"
#include "engine/platform/runner/script.h"
#include "tests/unit/burgerscene4/assembly_fixture.h"

namespace {

class DemoTest : public AssemblyTest {
 protected:
  DemoTest() : AssemblyTest(/*gl=*/true) {}
};

TEST_F(DemoTest, TheStepFourScriptsPlayToTheirEndAndWriteTheirPictures) {
  ASSERT_TRUE(h.drawing());
  std::vector<std::string> shots;
  for (const char* part : {"4_assembly.script"}) {
    SCOPED_TRACE(part);
    const std::string path = std::string(ORVANE_SOURCE_DIR) + "/app/demo/" + part;
    std::ifstream in(path);
    ASSERT_TRUE(in) << path;
    std::stringstream text;
    text << in.rdbuf();
    std::istringstream lines(text.str());
    for (std::string line; std::getline(lines, line);)
      if (line.rfind("shot ", 0) == 0) shots.push_back(line.substr(5));
    std::istringstream script(text.str());
    std::string error;
    EXPECT_TRUE(engine::platform::runScript(script, part, h, &error)) << error;
  }
  ASSERT_FALSE(shots.empty());
  const std::string data = engine::FileSystem::instance().writablePath();
  for (const std::string& shot : shots) {
    engine::Image image;
    EXPECT_TRUE(image.loadPng(data + shot)) << shot;
    EXPECT_EQ(image.width(), 768) << shot;
  }
  // The playthrough's end: one decoration at each spot, and the ingredient strip back over
  // its bar.
  expectAt(position("decor2"), 35, 282, "decor2");
  expectAt(position("decor6"), 715, 180, "decor6");
  EXPECT_TRUE(slide_items->isVisible());
  EXPECT_FALSE(slide_display_decoration->isVisible());
}

}  // namespace
