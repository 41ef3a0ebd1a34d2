#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "engine/core/atomic_file.h"

// A save of another process caught half-way: a child writes one large file through
// replaceFileAtomically and is stopped (SIGSTOP) while its temporary already holds bytes and
// has not been renamed yet. The test then kills it, as a killed game leaves its save, or lets
// it go on, as a second copy of the game on the same folder finishes its own. A child whose
// write ended before the stop landed is replaced by another, so the moment is always the same.
class SaveInProgress {
 public:
  static constexpr size_t kBytes = 16u << 20;  // long enough to be caught writing

  explicit SaveInProgress(const std::string& path) : path_(path) {
    for (int attempt = 0; attempt < 50 && child_ <= 0; ++attempt) catchOne();
  }
  ~SaveInProgress() { kill(); }
  SaveInProgress(const SaveInProgress&) = delete;
  SaveInProgress& operator=(const SaveInProgress&) = delete;

  // Whether a writer was caught; the full path of the temporary it holds.
  bool caught() const { return child_ > 0; }
  const std::string& temporary() const { return temporary_; }

  // Ends it where it stands, as SIGKILL ends a game: its temporary stays behind.
  void kill() {
    if (child_ <= 0) return;
    ::kill(child_, SIGKILL);
    ::waitpid(child_, nullptr, 0);
    child_ = 0;
  }
  // Lets it finish; true when its write succeeded.
  bool finish() {
    if (child_ <= 0) return false;
    ::kill(child_, SIGCONT);
    int status = 0;
    ::waitpid(child_, &status, 0);
    child_ = 0;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }

 private:
  void catchOne() {
    namespace fs = std::filesystem;
    const pid_t child = ::fork();
    if (child == 0) {
      const std::string bytes(kBytes, 's');
      ::_exit(engine::replaceFileAtomically(path_, bytes) ? 0 : 1);
    }
    const fs::path folder = fs::path(path_).parent_path();
    const std::string prefix =
        fs::path(path_).filename().string() + ".tmp-" + std::to_string(child) + "-";
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    int status = 0;
    while (std::chrono::steady_clock::now() < give_up) {
      if (::waitpid(child, &status, WNOHANG) == child) return;  // done before it was seen
      std::error_code ec;
      for (const fs::directory_entry& e : fs::directory_iterator(folder, ec)) {
        if (e.path().filename().string().rfind(prefix, 0) != 0) continue;
        if (fs::file_size(e.path(), ec) == 0 || ec) continue;
        ::kill(child, SIGSTOP);
        ::waitpid(child, &status, WUNTRACED);
        if (!WIFSTOPPED(status)) return;  // it ended first
        if (fs::exists(e.path())) {
          child_ = child;
          temporary_ = e.path().string();
          return;
        }
        break;  // it got past its rename first
      }
      if (WIFSTOPPED(status)) break;
      std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
  }

  std::string path_;
  pid_t child_ = 0;
  std::string temporary_;
};
