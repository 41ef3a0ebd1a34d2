// `orvane --help` exits 0, writes nothing to standard error, names every option and script
// command of the runner reference (docs/runner.md), each at the start of a line of its own as
// the reference writes it, the game it plays, and the reference itself.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/drawing/program_run.h"
#include "tests/support/dump_checks.h"

namespace {

using orvane_test::Lines;

// The first cells of the reference's table rows whose first cell starts with `start` (in
// backticks: "| `--frame WxH` | ..." gives "--frame WxH").
Lines firstCells(const Lines& reference, const std::string& start) {
  Lines cells;
  for (const std::string& row : reference) {
    if (row.rfind("| `" + start, 0) != 0) continue;
    const size_t end = row.find('`', 3);
    if (end != std::string::npos) cells.push_back(row.substr(3, end - 3));
  }
  return cells;
}

TEST(HelpOfTheProgram, NamesEveryOptionAndScriptCommandOfTheReference) {
  orvane_test::TempDir work;
  orvane_test::Process help({ORVANE_PROGRAM, "--help"}, orvane_test::programEnv(),
                            work.path + "/out", false, "", work.path + "/err");
  ASSERT_EQ(help.wait(nullptr, 60), 0);
  const std::string out = orvane_test::readFile(work.path + "/out");
  EXPECT_EQ(orvane_test::readFile(work.path + "/err"), "") << "--help wrote to standard error";

  const Lines reference = orvane_test::linesOf(
      orvane_test::readFile(std::string(ORVANE_SOURCE_DIR) + "/docs/runner.md"));
  Lines options;
  for (const std::string& cell : firstCells(reference, "--"))
    options.push_back(cell.substr(0, cell.find_first_not_of("abcdefghijklmnopqrstuvwxyz-", 2)));
  EXPECT_GE(options.size(), 9u) << "options found in docs/runner.md";
  for (const std::string& option : options)
    EXPECT_TRUE(out.find("\n  " + option + " ") != std::string::npos ||
                out.find("\n  " + option + "\n") != std::string::npos)
        << "--help does not list " << option << ":\n"
        << out;

  Lines commands;
  for (char c = 'a'; c <= 'z'; ++c)
    for (const std::string& cell : firstCells(reference, std::string(1, c)))
      commands.push_back(cell);
  EXPECT_GE(commands.size(), 17u) << "script commands found in docs/runner.md";
  for (const std::string& command : commands)
    EXPECT_NE(out.find("\n  " + command + " "), std::string::npos)
        << "--help does not list the script command '" << command << "':\n"
        << out;

  EXPECT_NE(out.find("Plays Orvane "), std::string::npos) << "--help does not name the game";
  EXPECT_NE(out.find("docs/runner.md"), std::string::npos) << "--help does not name the reference";
}

}  // namespace
