#include "engine/store/settings_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>
#include <thread>

#include "engine/core/atomic_file.h"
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

// Lowers (or restores) this process's soft file-size limit; a write beyond it fails with EFBIG
// once the engine ignores SIGXFSZ.
void limitFileSize(rlim_t bytes) {
  engine::ignoreFileSizeSignal();
  rlimit limit{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &limit), 0);
  limit.rlim_cur = std::min(bytes, limit.rlim_max);
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
}

// A flat settings object whose values are all `round`, with a payload large enough that a
// write takes a while, so that overlapping writers really overlap.
nlohmann::json roundOf(int writer, int round) {
  return {
      {"writer", writer}, {"round", round}, {"payload", std::string(64 * 1024, 'a' + round % 26)}};
}

void setRound(SettingsStore& s, int writer, int round) {
  const nlohmann::json values = roundOf(writer, round);
  s.setInt("writer", writer);
  s.setInt("round", round);
  s.setString("payload", values["payload"].get<std::string>());
}

// True when `text` is a whole file of one writer's round (every key, matching payload).
bool isWholeRound(const std::string& text) {
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_object() || !j.contains("round") || !j.contains("writer")) return false;
  return j == roundOf(j["writer"].get<int>(), j["round"].get<int>());
}

class SettingsStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string templ = (fs::temp_directory_path() / "orvane-store-XXXXXX").string();
    ASSERT_NE(::mkdtemp(templ.data()), nullptr);
    dir_ = templ;
    file_ = dir_ / "settings.json";
    bad_ = dir_ / "settings.json.bad";
  }
  void TearDown() override {
    fs::permissions(dir_, fs::perms::owner_all);
    fs::remove_all(dir_);
  }
  SettingsStore& reopen() {
    SettingsStore::instance().open(file_.string());
    return SettingsStore::instance();
  }

  // A child that writes round after round through its own store, as a second copy of the
  // game on the same data folder would; it exits with the number of failed flushes.
  pid_t startWriter(int writer, int rounds) {
    const pid_t child = ::fork();
    if (child != 0) return child;
    TraceCapture quiet;
    SettingsStore& s = reopen();
    int failed = 0;
    for (int round = 0; rounds < 0 || round < rounds; ++round) {
      setRound(s, writer, round);
      if (!s.flush()) ++failed;
    }
    ::_exit(std::min(failed, 100));
  }

  fs::path dir_;
  fs::path file_;
  fs::path bad_;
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

// Every kind of damage reads the same way: one log line, no settings, the damaged file kept
// aside as settings.json.bad for whoever wants to look at it, and a fresh file at the next flush.
TEST_F(SettingsStoreTest, DamagedFileReadsAsEmptyIsKeptAsideAndTheNextFlushRewritesIt) {
  const std::string deep = "{\"music\": " + std::string(5000, '[') + std::string(5000, ']') + "}";
  ASSERT_LT(deep.size(), 11000u);
  struct Case {
    const char* name;
    std::optional<std::string> content;  // none: no file at all
    bool damaged;
  };
  const Case cases[] = {
      {"missing", std::nullopt, false},
      {"empty", "", false},
      {"blank", "  \n\t", false},
      {"garbage", "\x7f\x45LF\x01\x02 not json", true},
      {"cut short", "{\"music\": 0, \"Scale_", true},
      {"array", "[1, 2, 3]", true},
      {"number", "42", true},
      {"string", "\"music\"", true},
      {"array value", R"({"music": 0, "list": [1, 2]})", true},
      {"object value", R"({"music": 0, "inner": {"a": 1}})", true},
      {"deeply nested value", deep, true},
      {"deeply nested arrays", std::string(5000, '[') + std::string(5000, ']'), true},
      {"text after the object", R"({"music": 0} {"music": 1})", true},
      {"string not UTF-8", "{\"name\": \"\xff\xfe\"}", true},
      {"larger than 1 MB", "{\"name\": \"" + std::string(1 << 20, 'x') + "\"}", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(file_);
    fs::remove(bad_);
    if (c.content) writeFile(file_, *c.content);
    TraceCapture trace;
    SettingsStore& s = reopen();
    EXPECT_EQ(trace.linesOf("log").size(), c.damaged ? 1u : 0u);
    EXPECT_EQ(s.getInt("music", 7), 7);
    ASSERT_EQ(fs::exists(bad_), c.damaged);
    if (c.damaged) {
      EXPECT_TRUE(readFile(bad_) == *c.content);
    }

    s.setInt("music", 1);
    ASSERT_TRUE(s.flush());
    EXPECT_EQ(nlohmann::json::parse(readFile(file_)), nlohmann::json({{"music", 1}}));
  }
}

// A settings file that is not a file: reading it whole would wait for a writer that never comes
// (a FIFO) or never end (a device), so startup would hang. Run in a child that an alarm ends.
TEST_F(SettingsStoreTest, ASpecialFileIsRefusedAtOnceAndKeptAside) {
  struct Case {
    const char* name;
    void (*make)(const fs::path& file);
    fs::file_type kept_as;
  };
  const Case cases[] = {
      {"FIFO", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0); },
       fs::file_type::fifo},
      {"endless device", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); },
       fs::file_type::symlink},
      {"folder", [](const fs::path& f) { fs::create_directory(f); }, fs::file_type::directory},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(file_);
    fs::remove_all(bad_);
    c.make(file_);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::alarm(20);  // a hang ends the child, and the parent reports it
      TraceCapture trace;
      SettingsStore& s = reopen();
      const bool ok = trace.linesOf("log").size() == 1 && s.getInt("music", 7) == 7;
      ::_exit(ok ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the store hung on it (signal " << WTERMSIG(status) << ")";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "not exactly one log line, or settings were read";
    EXPECT_EQ(fs::symlink_status(bad_).type(), c.kept_as);

    SettingsStore& s = reopen();
    s.setInt("music", 1);
    ASSERT_TRUE(s.flush());
    EXPECT_EQ(nlohmann::json::parse(readFile(file_)), nlohmann::json({{"music", 1}}));
  }
}

TEST_F(SettingsStoreTest, StaleTemporaryFromAnInterruptedWriteIsIgnored) {
  SettingsStore& s = reopen();
  s.setInt("music", 0);
  ASSERT_TRUE(s.flush());
  // Runs that died between creating their temporary and renaming it, under the old fixed name
  // and under a name of today's kind.
  for (const char* stale : {"settings.json.tmp", "settings.json.tmp-1-1-1"})
    writeFile(dir_ / stale, "{\"music\": 1, \"Scal");

  SettingsStore& r = reopen();
  EXPECT_EQ(r.getInt("music", 5), 0);
  r.setFloat("Scale_Ratio", 1.0f);
  ASSERT_TRUE(r.flush());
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
      // A full disk, as the file-size limit makes one (also for root).
      {"file size limit", true, [](const fs::path&) { limitFileSize(16); },
       [](const fs::path&) { limitFileSize(RLIM_INFINITY); }},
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

// Two copies of the game on one data folder: whatever they do side by side, a reader only ever
// finds a whole settings file, and no flush fails because of the other copy.
// The data folder removed while the game runs (a cleaner, a user): the next flush makes it
// again and saves every value, rather than failing at every flush from then on.
TEST_F(SettingsStoreTest, AFolderRemovedWhileRunningIsMadeAgainByTheNextFlush) {
  TraceCapture trace;
  SettingsStore& s = reopen();
  s.setInt("kept", 7);
  ASSERT_TRUE(s.flush());
  fs::remove_all(dir_);
  s.setBool("isAdColonyAdAvailable", true);
  EXPECT_TRUE(s.flush());
  const nlohmann::json saved = nlohmann::json::parse(readFile(file_), nullptr, false);
  EXPECT_EQ(saved, (nlohmann::json{{"kept", 7}, {"isAdColonyAdAvailable", true}}));
}

TEST_F(SettingsStoreTest, TwoCopiesFlushingSideBySideNeverLeaveAPartialFile) {
  SettingsStore& s = reopen();
  setRound(s, 0, 0);
  ASSERT_TRUE(s.flush());
  pid_t writers[] = {startWriter(1, 40), startWriter(2, 40)};
  int status[2] = {0, 0};
  int reads = 0, partial = 0;
  while (writers[0] > 0 || writers[1] > 0) {
    ++reads;
    if (!isWholeRound(readFile(file_))) ++partial;
    for (int i = 0; i < 2; ++i)
      if (writers[i] > 0 && ::waitpid(writers[i], &status[i], WNOHANG) == writers[i])
        writers[i] = 0;
  }
  EXPECT_EQ(partial, 0) << "of " << reads << " reads";
  for (const int st : status) {
    ASSERT_TRUE(WIFEXITED(st));
    EXPECT_EQ(WEXITSTATUS(st), 0) << "flushes that failed";
  }
  EXPECT_TRUE(isWholeRound(readFile(file_)));
}

// Copies killed at any moment of their flushing leave the file of some round, whole.
TEST_F(SettingsStoreTest, AKillMidFlushLeavesAWholeFile) {
  for (const int after_ms : {5, 20, 45, 80}) {
    SCOPED_TRACE(after_ms);
    fs::remove(file_);
    const pid_t writers[] = {startWriter(1, -1), startWriter(2, -1)};
    // Until both have written at least once, then a little longer.
    for (int i = 0; i < 10000 && !isWholeRound(readFile(file_)); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::this_thread::sleep_for(std::chrono::milliseconds(after_ms));
    for (const pid_t w : writers) ::kill(w, SIGKILL);
    for (const pid_t w : writers) ::waitpid(w, nullptr, 0);
    EXPECT_TRUE(isWholeRound(readFile(file_)));
  }
}

}  // namespace
