// The engine's own test scene through its program: after a drag that starts on the block, the
// dump parses as JSON, shows the scene's tree and the block where the drag ended.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/drawing/program_run.h"
#include "tests/support/dump_checks.h"

namespace {

using orvane_test::Json;

TEST(TestSceneThroughTheProgram, TheDumpAfterADragShowsTheBlockWhereItEnded) {
  orvane_test::TempDir work;
  const std::string script =
      orvane_test::readFile(std::string(ORVANE_SOURCE_DIR) + "/tests/e2e/engine/drag_block.script");
  ASSERT_FALSE(script.empty());
  ASSERT_EQ(orvane_test::runTestScene({"--headless", "--no-gl"}, script, work.path), 0)
      << orvane_test::readFile(work.path + "/output");
  std::string dump_line;
  for (const std::string& line : orvane_test::linesOf(orvane_test::readFile(work.path + "/trace")))
    if (line.rfind("dump: ", 0) == 0) dump_line = line.substr(6);
  ASSERT_FALSE(dump_line.empty()) << "no dump line";
  const Json dump = Json::parse(dump_line, nullptr, false);
  ASSERT_FALSE(dump.is_discarded()) << dump_line;
  EXPECT_EQ(dump.value("type", ""), "Scene");
  const Json& layer = dump["children"][0];
  EXPECT_EQ(layer.value("type", ""), "TestScene");
  EXPECT_EQ(layer.value("name", ""), "test_scene");
  const Json* block = orvane_test::findNode(layer, "block");
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(block->value("x", 0.0), 250);
  EXPECT_EQ(block->value("y", 0.0), 600);
  EXPECT_EQ(block->value("texture", ""), "finalarrow.png");
}

}  // namespace
