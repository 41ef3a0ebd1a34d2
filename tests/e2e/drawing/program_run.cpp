/*
 * Starts programs with posix_spawn and follows them to their end, and gives the tests temporary
 * folders, small file helpers and a runner for the test scene. A Process moves from started to
 * reaped: running() polls and keeps the status it collects, wait() hands that status out or
 * collects it itself, and stop() and the destructor both end in wait(). pid_, input_ and reaped_
 * carry that state between the calls. runTestScene() builds on the rest: it writes the script,
 * merges the environment, runs a Process and reads its output back.
 */
#include "tests/e2e/drawing/program_run.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "tests/support/test_environment.h"

extern char** environ;

namespace orvane_test {
namespace {
constexpr const char* kLeakCheckerCrashed = "LeakSanitizer has encountered a fatal error";
}  // namespace

Process::Process(const std::vector<std::string>& argv,
                 const std::map<std::string, std::string>& env, const std::string& log,
                 bool piped_input, const std::string& cwd, const std::string& error_log) {
  std::map<std::string, std::string> vars;
  // Splits at the first '=' only, so "A=b=c" gives the name A and the value "b=c".
  for (char** e = environ; *e; ++e) {
    const std::string kv = *e;
    const size_t eq = kv.find('=');
    if (eq != std::string::npos) vars[kv.substr(0, eq)] = kv.substr(eq + 1);
  }
  for (const auto& [k, v] : env) {
    if (v.empty())
      vars.erase(k);
    else
      vars[k] = v;
  }
  std::vector<std::string> env_strings;
  for (const auto& [k, v] : vars) env_strings.push_back(k + "=" + v);
  // The pointers are taken only once the strings are complete, since a growing vector would move
  // them; both arrays must end in a null pointer.
  std::vector<char*> envp, args;
  for (std::string& s : env_strings) envp.push_back(s.data());
  envp.push_back(nullptr);
  std::vector<std::string> argv_copy = argv;
  for (std::string& s : argv_copy) args.push_back(s.data());
  args.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (!log.empty()) {
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // File actions run in the order added, so descriptor 2 copies the already opened log and both
    // streams share one file offset instead of overwriting each other.
    if (error_log.empty()) posix_spawn_file_actions_adddup2(&actions, 1, 2);
  }
  if (!error_log.empty())
    posix_spawn_file_actions_addopen(&actions, 2, error_log.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
  int pipe_ends[2] = {-1, -1};
  // Close-on-exec keeps the child from inheriting the write end, which would stop it from ever
  // seeing end of input; the copy made on descriptor 0 stays open.
  if (piped_input && pipe2(pipe_ends, O_CLOEXEC) == 0) {
    signal(SIGPIPE, SIG_IGN);  // a program that ended makes write() fail rather than kill us
    posix_spawn_file_actions_adddup2(&actions, pipe_ends[0], 0);
    input_ = pipe_ends[1];
  }
  // Added after the opens, so relative log paths resolve against the test's own folder, not `cwd`.
  if (!cwd.empty()) posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
  if (posix_spawn(&pid_, args[0], &actions, nullptr, args.data(), envp.data()) != 0) pid_ = 0;
  posix_spawn_file_actions_destroy(&actions);
  if (pipe_ends[0] >= 0) close(pipe_ends[0]);
}

Process::~Process() { stop(); }

// A pipe may take only part of the text, so it loops until all is written or a write fails.
bool Process::write(const std::string& text) {
  size_t done = 0;
  while (input_ >= 0 && done < text.size()) {
    const ssize_t n = ::write(input_, text.data() + done, text.size() - done);
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return input_ >= 0;
}

void Process::closeInput() {
  if (input_ >= 0) close(input_);
  input_ = -1;
}

int Process::stop() {
  closeInput();
  if (pid_ <= 0) return -1;
  // A reaped process gets no signal, because its pid may already belong to another one.
  if (!reaped_) kill(pid_, SIGTERM);
  return wait();
}

bool Process::running() {
  if (pid_ <= 0 || reaped_) return false;
  rusage usage{};
  const pid_t done = wait4(pid_, &status_, WNOHANG, &usage);
  if (done == 0) return true;
  if (done < 0) status_ = -1;  // not an exit status: wait() gives -1
  reaped_ = true;
  max_rss_kb_ = usage.ru_maxrss;
  return false;
}

// Closes the input first, so a program reading to its end can finish. Clearing pid_ makes the
// result available once: a second call returns -1.
int Process::wait(long* max_rss_kb, int seconds) {
  closeInput();
  if (pid_ <= 0) return -1;
  if (reaped_) {
    pid_ = 0;
    if (max_rss_kb) *max_rss_kb = max_rss_kb_;
    return WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
  }
  int status = 0;
  rusage usage{};
  pid_t done = 0;
  if (seconds > 0) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    // Polls every 10 ms until the deadline; after the kill, the blocking wait4 below still reaps
    // the process.
    while ((done = wait4(pid_, &status, WNOHANG, &usage)) == 0 &&
           std::chrono::steady_clock::now() < end)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (done == 0) kill(pid_, SIGKILL);
  }
  if (done == 0) done = wait4(pid_, &status, 0, &usage);
  pid_ = 0;
  if (max_rss_kb) *max_rss_kb = usage.ru_maxrss;
  if (done < 0 || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "orvane-draw-XXXXXX").string();
  // mkdtemp fills in the X's in place; on failure `path` stays empty and the destructor removes
  // nothing.
  if (mkdtemp(pattern.data())) path = pattern;
}

TempDir::~TempDir() {
  std::error_code ec;
  if (!path.empty()) std::filesystem::remove_all(path, ec);
}

void writeFile(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

std::string readFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

int pngColourType(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  char header[26] = {};
  if (!in.read(header, sizeof header)) return -1;
  // Offset 25 follows the signature (8 bytes), chunk length and type (4 + 4), width and height (4
  // + 4) and bit depth (1).
  return static_cast<unsigned char>(header[25]);
}

std::map<std::string, std::string> programEnv() {
  std::map<std::string, std::string> env = testEnvironment();
  env["LSAN_OPTIONS"] = std::string("suppressions=") + ORVANE_LSAN_SUPPRESSIONS;
  return env;
}

int runTestScene(const std::vector<std::string>& args, const std::string& script,
                 const std::string& work, std::map<std::string, std::string> env) {
  writeFile(work + "/script", script);
  std::vector<std::string> argv = {ORVANE_TESTSCENE, "--script",     work + "/script",
                                   "--data",         work + "/data", "--trace",
                                   work + "/trace",  "--assets",     ORVANE_ASSET_DIR};
  argv.insert(argv.end(), args.begin(), args.end());
  std::map<std::string, std::string> all = programEnv();
  // The caller's values win over programEnv(), and an empty one reaches Process, which removes the
  // name.
  for (auto& [k, v] : env) all[k] = v;
  // LeakSanitizer's own tracer sometimes crashes at the exit of a process that drew through
  // Mesa (a stale entry of a driver thread's dynamic TLS): that is the checker failing, not
  // a leak found, so the run is made again. A leak report still fails the test.
  int status = 0;
  for (int attempt = 0; attempt < 3; ++attempt) {
    // Each attempt truncates the output file, so the search below sees only this run's text.
    Process p(argv, all, work + "/output", false, work);
    status = p.wait();
    if (status == 0 || readFile(work + "/output").find(kLeakCheckerCrashed) == std::string::npos)
      break;
  }
  return status;
}

}  // namespace orvane_test
