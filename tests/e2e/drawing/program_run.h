#pragma once

#include <sys/types.h>

#include <map>
#include <string>
#include <vector>

#include "engine/assets/image.h"

namespace orvane_test {

// A started process that is killed and reaped when the handle goes, so nothing it started
// outlives the test.
class Process {
 public:
  // Starts `argv` with the environment of this test plus `env` (NAME -> value; an empty value
  // removes NAME); stdout and stderr go to `log` when given (stderr to `error_log` instead
  // when that is given), standard input comes from write() with `piped_input`; it starts in
  // the folder `cwd` (default: this test's). pid() is 0 when it failed.
  Process(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env,
          const std::string& log = "", bool piped_input = false, const std::string& cwd = "",
          const std::string& error_log = "");
  ~Process();
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;
  pid_t pid() const { return pid_; }
  // Whether it has not ended yet (an ended one is reaped; wait() then gives its status).
  bool running();
  // Waits for the end; the exit status, or -1 when killed by a signal or not started. With
  // `max_rss_kb`, the process's peak resident memory; with `seconds`, it is killed (and -1
  // returned) once that long has passed.
  int wait(long* max_rss_kb = nullptr, int seconds = 0);
  // Writes to its standard input (piped_input); false once it is closed.
  bool write(const std::string& text);
  // Ends its standard input.
  void closeInput();
  // Asks it to end (SIGTERM) and waits.
  int stop();

 private:
  pid_t pid_ = 0;
  int input_ = -1;       // the write end of its standard input
  bool reaped_ = false;  // running() saw it end, with this wait status and usage
  int status_ = 0;
  long max_rss_kb_ = 0;
};

// A fresh folder under the temporary folder, removed with the object.
struct TempDir {
  TempDir();
  ~TempDir();
  std::string path;
};

void writeFile(const std::string& path, const std::string& text);
std::string readFile(const std::string& path);
// The PNG header's colour type (2 RGB, 6 RGBA), -1 when unreadable.
int pngColourType(const std::string& path);
// The environment every program run gets: the tests' own (tests/support/test_environment.h)
// and the sanitizer suppressions.
std::map<std::string, std::string> programEnv();
// Runs the test scene's program on `script`, started in `work`, and waits; the exit status.
// A run whose leak checker crashed at the exit (not a leak report) is made again, up to three
// times.
int runTestScene(const std::vector<std::string>& args, const std::string& script,
                 const std::string& work, std::map<std::string, std::string> env = {});

}  // namespace orvane_test
