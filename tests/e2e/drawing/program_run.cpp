#include "tests/e2e/drawing/program_run.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

extern char** environ;

namespace orvane_test {

Process::Process(const std::vector<std::string>& argv,
                 const std::map<std::string, std::string>& env, const std::string& log) {
  std::map<std::string, std::string> vars;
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
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
  }
  if (posix_spawn(&pid_, args[0], &actions, nullptr, args.data(), envp.data()) != 0) pid_ = 0;
  posix_spawn_file_actions_destroy(&actions);
}

Process::~Process() { stop(); }

int Process::stop() {
  if (pid_ <= 0) return -1;
  kill(pid_, SIGTERM);
  return wait();
}

int Process::wait() {
  if (pid_ <= 0) return -1;
  int status = 0;
  const pid_t done = waitpid(pid_, &status, 0);
  pid_ = 0;
  if (done < 0 || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "orvane-draw-XXXXXX").string();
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
  return static_cast<unsigned char>(header[25]);
}

std::map<std::string, std::string> programEnv() {
  return {{"SDL_AUDIODRIVER", "dummy"},
          {"ORVANE_ANALYTICS_HOST", "127.0.0.1:9"},
          {"LSAN_OPTIONS", std::string("suppressions=") + ORVANE_LSAN_SUPPRESSIONS}};
}

int runTestScene(const std::vector<std::string>& args, const std::string& script,
                 const std::string& work, std::map<std::string, std::string> env) {
  writeFile(work + "/script", script);
  std::vector<std::string> argv = {ORVANE_TESTSCENE, "--script",     work + "/script",
                                   "--data",         work + "/data", "--trace",
                                   work + "/trace",  "--assets",     ORVANE_ASSET_DIR};
  argv.insert(argv.end(), args.begin(), args.end());
  std::map<std::string, std::string> all = programEnv();
  for (auto& [k, v] : env) all[k] = v;
  Process p(argv, all, work + "/output");
  return p.wait();
}

}  // namespace orvane_test
