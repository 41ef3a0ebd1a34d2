// Which pictures a run wrote into a folder: the PNG files that came or changed between two
// listings; the folder's other files and its untouched pictures are not named.
#include "engine/platform/runner/written_pictures.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace engine::platform {
namespace {

namespace fs = std::filesystem;

class WrittenPicturesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("orvane_written_pictures_" + std::to_string(getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }
  void write(const std::string& name) { std::ofstream(folder_ / name) << "x"; }
  std::string folder() const { return folder_.string(); }

 private:
  fs::path folder_;
};

TEST_F(WrittenPicturesTest, NamesNewAndRewrittenPicturesInOrderAndNothingElse) {
  write("kept.png");
  write("old.png");
  write("settings.json");
  const FolderPictures before = picturesIn(folder());
  EXPECT_EQ(before.size(), 2u);

  write("b_new.png");
  write("a_new.png");
  write("notes.txt");
  fs::create_directories(fs::path(folder()) / "sub.png");
  // A rewrite that the clock of the file system could not tell from the first write still
  // counts: its time is set one second on.
  write("old.png");
  fs::last_write_time(fs::path(folder()) / "old.png",
                      before.at("old.png") + std::chrono::seconds(1));
  EXPECT_EQ(picturesWritten(before, picturesIn(folder())),
            (std::vector<std::string>{"a_new.png", "b_new.png", "old.png"}));
}

TEST_F(WrittenPicturesTest, AMissingFolderHasNoPictures) {
  EXPECT_TRUE(picturesIn(folder() + "/none").empty());
  EXPECT_TRUE(picturesWritten({}, picturesIn(folder() + "/none")).empty());
}

}  // namespace
}  // namespace engine::platform
