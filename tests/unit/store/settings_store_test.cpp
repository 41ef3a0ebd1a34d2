#include "engine/store/settings_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "tests/support/trace_capture.h"

namespace {

namespace fs = std::filesystem;
using engine::SettingsStore;

std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void writeFile(const fs::path& p, const std::string& text) {
  std::ofstream(p, std::ios::binary) << text;
}

class SettingsStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string templ = (fs::temp_directory_path() / "orvane-store-XXXXXX").string();
    ASSERT_NE(::mkdtemp(templ.data()), nullptr);
    dir_ = templ;
    file_ = dir_ / "settings.json";
  }
  void TearDown() override {
    fs::permissions(dir_, fs::perms::owner_all);
    fs::remove_all(dir_);
  }
  SettingsStore& reopen() {
    SettingsStore::instance().open(file_.string());
    return SettingsStore::instance();
  }

  fs::path dir_;
  fs::path file_;
};

TEST_F(SettingsStoreTest, EveryTypeSurvivesAReopenAndTracesItsWrite) {
  TraceCapture trace;
  SettingsStore& s = reopen();
  s.setBool("Ad_Gravity_Bottom", true);
  s.setBool("off", false);
  s.setInt("music", 0);
  s.setInt("negative", -42);
  s.setFloat("Scale_Ratio", 1.0f);
  s.setFloat("ScalePixels", 87.5f);
  s.setString("name", "Orvane burger");
  s.setString("empty", "");
  ASSERT_TRUE(s.flush());
  EXPECT_EQ(trace.linesOf("settings"),
            (std::vector<std::string>{
                "settings: Ad_Gravity_Bottom=true", "settings: off=false", "settings: music=0",
                "settings: negative=-42", "settings: Scale_Ratio=1", "settings: ScalePixels=87.5",
                "settings: name=Orvane burger", "settings: empty=", "settings: flush"}));

  SettingsStore& r = reopen();
  EXPECT_TRUE(r.getBool("Ad_Gravity_Bottom", false));
  EXPECT_FALSE(r.getBool("off", true));
  EXPECT_EQ(r.getInt("music", 1), 0);
  EXPECT_EQ(r.getInt("negative", 0), -42);
  // A whole float must come back as a float, not decay into an int on the way through JSON.
  EXPECT_EQ(r.getFloat("Scale_Ratio", 0.0f), 1.0f);
  EXPECT_EQ(r.getFloat("ScalePixels", 0.0f), 87.5f);
  EXPECT_EQ(r.getString("name", "x"), "Orvane burger");
  EXPECT_EQ(r.getString("empty", "x"), "");
}

TEST_F(SettingsStoreTest, AbsentKeyOrOtherTypeAnswersTheDefault) {
  writeFile(file_, R"({"b": true, "i": 3, "f": 2.5, "s": "text", "big": 99999999999, "n": null})");
  SettingsStore& s = reopen();
  struct Case {
    const char* key;
    bool as_bool;
    int as_int;
    float as_float;
    const char* as_string;
  };
  // Defaults are false / -1 / -1.0 / "d"; each row says what each getter answers for the key.
  const Case cases[] = {
      {"b", true, -1, -1.0f, "d"},       {"i", false, 3, -1.0f, "d"},
      {"f", false, -1, 2.5f, "d"},       {"s", false, -1, -1.0f, "text"},
      {"big", false, -1, -1.0f, "d"},    {"n", false, -1, -1.0f, "d"},
      {"absent", false, -1, -1.0f, "d"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(s.getBool(c.key, false), c.as_bool);
    EXPECT_EQ(s.getInt(c.key, -1), c.as_int);
    EXPECT_EQ(s.getFloat(c.key, -1.0f), c.as_float);
    EXPECT_EQ(s.getString(c.key, "d"), c.as_string);
  }
}

TEST_F(SettingsStoreTest, UnstorableInputIsRefusedWithOneLogLine) {
  SettingsStore& s = reopen();
  TraceCapture trace;
  s.setInt("", 3);
  s.setFloat("nan", std::numeric_limits<float>::quiet_NaN());
  s.setFloat("inf", std::numeric_limits<float>::infinity());
  EXPECT_EQ(trace.linesOf("log").size(), 3u);
  EXPECT_TRUE(trace.linesOf("settings").empty());
  EXPECT_EQ(s.getFloat("nan", 4.0f), 4.0f);
  ASSERT_TRUE(s.flush());
  EXPECT_EQ(reopen().getInt("", 9), 9);
}

TEST_F(SettingsStoreTest, DamagedFileReadsAsEmptyAndTheNextFlushRewritesIt) {
  struct Case {
    const char* name;
    const char* content;  // nullptr: no file at all
    bool damaged;
  };
  const Case cases[] = {
      {"missing", nullptr, false},
      {"empty", "", false},
      {"blank", "  \n\t", false},
      {"garbage", "\x7f\x45LF\x01\x02 not json", true},
      {"cut short", "{\"music\": 0, \"Scale_", true},
      {"array", "[1, 2, 3]", true},
      {"number", "42", true},
      {"string", "\"music\"", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(file_);
    if (c.content) writeFile(file_, c.content);
    TraceCapture trace;
    SettingsStore& s = reopen();
    EXPECT_EQ(trace.linesOf("log").size(), c.damaged ? 1u : 0u);
    EXPECT_EQ(s.getInt("music", 7), 7);

    s.setInt("music", 1);
    ASSERT_TRUE(s.flush());
    EXPECT_EQ(nlohmann::json::parse(readFile(file_)), nlohmann::json({{"music", 1}}));
  }
}

TEST_F(SettingsStoreTest, StaleTemporaryFromAnInterruptedWriteIsIgnoredThenReplaced) {
  SettingsStore& s = reopen();
  s.setInt("music", 0);
  ASSERT_TRUE(s.flush());
  // A run that died between creating the temporary and renaming it.
  writeFile(dir_ / "settings.json.tmp", "{\"music\": 1, \"Scal");

  SettingsStore& r = reopen();
  EXPECT_EQ(r.getInt("music", 5), 0);
  r.setFloat("Scale_Ratio", 1.0f);
  ASSERT_TRUE(r.flush());
  EXPECT_FALSE(fs::exists(dir_ / "settings.json.tmp"));
  EXPECT_EQ(nlohmann::json::parse(readFile(file_)),
            nlohmann::json({{"music", 0}, {"Scale_Ratio", 1.0}}));
}

TEST_F(SettingsStoreTest, FailedFlushKeepsTheOldFileAndTheValuesForTheNextTry) {
  struct Obstacle {
    const char* name;
    bool stops_root;  // permission bits do not stop root, so some obstacles need another user
    void (*block)(const fs::path& dir);
    void (*unblock)(const fs::path& dir);
  };
  const Obstacle obstacles[] = {
      {"read-only folder", false,
       [](const fs::path& d) { fs::permissions(d, fs::perms::owner_read | fs::perms::owner_exec); },
       [](const fs::path& d) { fs::permissions(d, fs::perms::owner_all); }},
      {"temporary path taken by a folder", true,
       [](const fs::path& d) { fs::create_directories(d / "settings.json.tmp" / "inside"); },
       [](const fs::path& d) { fs::remove_all(d / "settings.json.tmp"); }},
  };
  for (const Obstacle& o : obstacles) {
    SCOPED_TRACE(o.name);
    if (!o.stops_root && ::geteuid() == 0) continue;
    fs::remove(file_);
    SettingsStore& s = reopen();
    s.setInt("music", 0);
    ASSERT_TRUE(s.flush());
    const std::string before = readFile(file_);

    s.setBool("Ad_Gravity_Bottom", true);
    o.block(dir_);
    TraceCapture trace;
    EXPECT_FALSE(s.flush());
    EXPECT_EQ(trace.linesOf("log").size(), 1u);
    o.unblock(dir_);
    EXPECT_EQ(readFile(file_), before);

    ASSERT_TRUE(s.flush());
    SettingsStore& r = reopen();
    EXPECT_EQ(r.getInt("music", 5), 0);
    EXPECT_TRUE(r.getBool("Ad_Gravity_Bottom", false));
  }
}

}  // namespace
