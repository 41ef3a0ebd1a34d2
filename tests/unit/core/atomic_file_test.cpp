#include "engine/core/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/save_in_progress.h"

namespace {

namespace fs = std::filesystem;
using engine::removeStaleTemporaries;

class StaleTemporariesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string templ = (fs::temp_directory_path() / "orvane-atomic-XXXXXX").string();
    ASSERT_NE(::mkdtemp(templ.data()), nullptr);
    dir_ = templ;
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::vector<std::string> entries() const {
    std::vector<std::string> names;
    for (const fs::directory_entry& e : fs::directory_iterator(dir_))
      names.push_back(e.path().filename().string());
    return names;
  }

  fs::path dir_;
};

// A killed save leaves its temporary; a save under way in another process (a second copy of
// the game on the same folder) holds one too. Only the first may go, and the second must
// still end in a whole file.
TEST_F(StaleTemporariesTest, AKilledSaveIsClearedAwayAndASaveUnderWayIsLeftToFinish) {
  const std::string picture = (dir_ / "screenshot.png").string();
  std::vector<std::string> killed;
  for (int i = 0; i < 2; ++i) {
    SaveInProgress save(picture);
    ASSERT_TRUE(save.caught());
    save.kill();
    killed.push_back(save.temporary());
    ASSERT_TRUE(fs::exists(killed.back()));
  }
  SaveInProgress other_copy(picture);
  ASSERT_TRUE(other_copy.caught());

  EXPECT_EQ(removeStaleTemporaries(picture), 2);
  for (const std::string& t : killed) EXPECT_FALSE(fs::exists(t)) << t;
  EXPECT_TRUE(fs::exists(other_copy.temporary()));

  EXPECT_TRUE(other_copy.finish()) << "the other copy's save failed";
  std::error_code ec;
  EXPECT_EQ(fs::file_size(picture, ec), SaveInProgress::kBytes);
  EXPECT_EQ(entries(), std::vector<std::string>{"screenshot.png"});
  EXPECT_EQ(removeStaleTemporaries(picture), 0);
}

// What the sweep may meet in a data folder that is not a stale temporary of the target: the
// target itself, other files, names only like the writer's, and things that are not regular
// files under the writer's very names (never followed, never waited on, never removed).
TEST_F(StaleTemporariesTest, NothingButTheWritersOwnTemporariesOfTheTargetIsTouched) {
  const fs::path outside = dir_ / "outside";
  fs::create_directory(outside);
  std::ofstream(outside / "victim") << "keep";
  struct Case {
    const char* name;
    void (*make)(const fs::path& at, const fs::path& outside);
    bool removed;
  };
  auto file = [](const fs::path& at, const fs::path&) { std::ofstream(at) << "x"; };
  const Case cases[] = {
      {"settings.json.tmp-41-0-123456", file, true},
      {"settings.json", file, false},
      {"settings.json.bad", file, false},
      {"settings.json.tmp", file, false},
      {"settings.json.tmp-41-0", file, false},
      {"settings.json.tmp-41-0-12x", file, false},
      {"settings.json.tmp-41-0-1.png", file, false},
      {"old-settings.json.tmp-41-0-1", file, false},
      {"screenshot.png.tmp-41-0-1", file, false},
      {"settings.json.tmp-42-0-1",
       [](const fs::path& at, const fs::path& out) { fs::create_symlink(out / "victim", at); },
       false},
      {"settings.json.tmp-43-0-1",
       [](const fs::path& at, const fs::path&) { ASSERT_EQ(::mkfifo(at.c_str(), 0644), 0); },
       false},
      {"settings.json.tmp-44-0-1",
       [](const fs::path& at, const fs::path&) { fs::create_directory(at); }, false},
  };
  for (const Case& c : cases) c.make(dir_ / c.name, outside);

  const int expected = static_cast<int>(
      std::count_if(std::begin(cases), std::end(cases), [](const Case& c) { return c.removed; }));
  EXPECT_EQ(removeStaleTemporaries((dir_ / "settings.json").string()), expected);
  for (const Case& c : cases)
    EXPECT_EQ(fs::exists(fs::symlink_status(dir_ / c.name)), !c.removed) << c.name;
  EXPECT_TRUE(fs::exists(outside / "victim"));
}

}  // namespace
