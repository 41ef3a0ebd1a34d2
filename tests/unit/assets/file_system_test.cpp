/*
 * Checks how file names turn into full paths and where saved data goes, using a temporary folder
 * with one file inside the asset root and one just outside it. The file system is a process-wide
 * singleton, so the fixture destroys its instance before and after each test and counts of cached
 * look-ups start from zero. The asset root is kept apart from the instance and survives its
 * destruction. The later tests turn to the writable folder, where the path, the environment and
 * the log decide the outcome.
 */
#include "engine/assets/file_system.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "tests/unit/assets/asset_files.h"

namespace engine {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;
using testing::LogCapture;
using ::testing::SizeIs;
using testing::TempDir;

class FileSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(dir_.path("assets/sub"));
    testing::writeBytes(dir_.path("assets/a.png"), "a");
    testing::writeBytes(dir_.path("secret.png"), "outside the asset folder");
    FileSystem::destroyInstance();
    FileSystem::setAssetRoot(dir_.path("assets"));
  }
  void TearDown() override { FileSystem::destroyInstance(); }
  // Asks for the instance on every call instead of keeping a reference, which would dangle once a
  // test calls destroyInstance().
  static FileSystem& files() { return FileSystem::instance(); }

  TempDir dir_;
};

TEST_F(FileSystemTest, LookUpsAreCachedUntilPurged) {
  const std::string full = dir_.path("assets/a.png");
  EXPECT_EQ(files().fullPathForFilename("a.png"), full);
  EXPECT_EQ(files().cachedEntries(), 1u);

  // Once found, the file is not looked for again.
  std::filesystem::remove(full);
  // The file is gone from disk by now, so the full path can come only from the cache.
  EXPECT_EQ(files().fullPathForFilename("a.png"), full);

  files().purgeCachedEntries();
  EXPECT_EQ(files().cachedEntries(), 0u);
  // A name that is not found comes back as it was given, so callers cannot tell failure from an
  // empty result.
  EXPECT_EQ(files().fullPathForFilename("a.png"), "a.png");
  EXPECT_EQ(files().cachedEntries(), 0u);  // not found: not cached
  EXPECT_FALSE(files().isFileExist("a.png"));
}

TEST_F(FileSystemTest, DestroyedInstanceComesBackEmptyWithTheSameRoot) {
  // Fills the cache first; without an entry, the zero count after the destruction would prove
  // nothing.
  files().fullPathForFilename("a.png");
  ASSERT_EQ(files().cachedEntries(), 1u);
  FileSystem::destroyInstance();
  EXPECT_EQ(files().cachedEntries(), 0u);
  EXPECT_EQ(files().fullPathForFilename("a.png"), dir_.path("assets/a.png"));
}

TEST_F(FileSystemTest, ChangingTheRootForgetsLookUps) {
  files().fullPathForFilename("a.png");
  // The new root is the parent of the old one, which brings secret.png inside it.
  FileSystem::setAssetRoot(dir_.path());
  EXPECT_EQ(files().cachedEntries(), 0u);
  EXPECT_EQ(files().fullPathForFilename("secret.png"), dir_.path("secret.png"));
}

TEST_F(FileSystemTest, ResolvesNamesUnderTheRootOnly) {
  struct Case {
    std::string name;
    std::string expected;
    bool refused;  // logged as leaving the asset folder
  };
  const std::string absolute = dir_.path("secret.png");
  // What counts is whether the path climbs above the root at the end, not whether it contains
  // "..": "sub/../a.png" goes down one and up one and is accepted, while "sub/../../secret.png"
  // goes up once more and is refused. Accepted names are joined to the root as written, without
  // being normalised.
  const Case cases[] = {
      {"a.png", dir_.path("assets/a.png"), false},
      {"./a.png", dir_.path("assets/./a.png"), false},
      {"sub/../a.png", dir_.path("assets/sub/../a.png"), false},
      {absolute, absolute, false},
      {"missing.png", "missing.png", false},
      {"../secret.png", "../secret.png", true},
      {"sub/../../secret.png", "sub/../../secret.png", true},
      {"..", "..", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Drops the entry of the case before, so that the zero count for a refused name speaks of that
    // name alone.
    files().purgeCachedEntries();
    LogCapture log;
    EXPECT_EQ(files().fullPathForFilename(c.name), c.expected);
    if (c.refused) {
      ASSERT_THAT(log.lines(), SizeIs(1));
      EXPECT_THAT(log.lines()[0], HasSubstr(c.name));
      EXPECT_EQ(files().cachedEntries(), 0u);
    } else {
      EXPECT_THAT(log.lines(), IsEmpty());
    }
  }
}

// Restores an environment variable when the test ends.
class EnvOverride {
 public:
  // Keeps the name as a bare pointer, so it must outlive the object; string literals do. The old
  // value is copied, because a later setenv may invalidate what getenv returned.
  EnvOverride(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    value ? setenv(name, value, 1) : unsetenv(name);
  }
  ~EnvOverride() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST_F(FileSystemTest, WritableFolderIsCreatedAndEndsWithASlash) {
  // Neither "data" nor "deeper" exists yet, so missing parents must be made too.
  const std::string data = dir_.path("data/deeper");
  FileSystem::setWritablePath(data);
  EXPECT_EQ(files().writablePath(), data + "/");
  EXPECT_TRUE(std::filesystem::is_directory(data));
}

// Removed while the game runs, the folder is there again for the next save that asks for it.
TEST_F(FileSystemTest, WritableFolderRemovedIsMadeAgainWhenAskedFor) {
  const std::string data = dir_.path("data");
  FileSystem::setWritablePath(data);
  std::filesystem::remove_all(data);
  EXPECT_EQ(files().writablePath(), data + "/");
  EXPECT_TRUE(std::filesystem::is_directory(data));
}

TEST_F(FileSystemTest, WritableFolderThatCannotBeMadeIsLoggedOnce) {
  const std::string blocked = dir_.path("secret.png/data");  // under a plain file
  LogCapture log;
  FileSystem::setWritablePath(blocked);
  ASSERT_THAT(log.lines(), SizeIs(1));
  EXPECT_THAT(log.lines()[0], HasSubstr(blocked));
}

TEST_F(FileSystemTest, DefaultWritableFolderFollowsTheUserDataConvention) {
  struct Case {
    const char* name;
    std::optional<std::string> xdg;
    std::string expected;
  };
  const Case cases[] = {
      {"XDG_DATA_HOME set", dir_.path("xdg"), dir_.path("xdg/orvane/")},
      {"XDG_DATA_HOME unset", std::nullopt, dir_.path("home/.local/share/orvane/")},
      {"relative XDG_DATA_HOME ignored", "relative/dir", dir_.path("home/.local/share/orvane/")},
  };
  // Stays in force for the whole loop, while the override inside it is undone at the end of each
  // round.
  EnvOverride home("HOME", dir_.path("home").c_str());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EnvOverride xdg("XDG_DATA_HOME", c.xdg ? c.xdg->c_str() : nullptr);
    // Comes after both overrides, so that the environment of this case is in place when the folder
    // is chosen.
    FileSystem::setWritablePath("");
    EXPECT_EQ(files().writablePath(), c.expected);
    EXPECT_TRUE(std::filesystem::is_directory(c.expected));
  }
}

}  // namespace
}  // namespace engine
