#include "tools/assetgen/speech.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

extern char** environ;

namespace assetgen {
namespace {

using Bytes = std::vector<unsigned char>;

// A file descriptor closed when it goes.
struct Fd {
  int fd = -1;
  Fd() = default;
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() { reset(); }
  void reset() {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
};

// Both ends close on exec; the child's ends reach it through dup2, which clears the flag, so
// it inherits nothing else of ours.
bool openPipe(Fd& read, Fd& write) {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return false;
  read.fd = fds[0];
  write.fd = fds[1];
  return true;
}

bool writeAll(int fd, std::string_view data) {
  while (!data.empty()) {
    ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data.remove_prefix(size_t(n));
  }
  return true;
}

// Runs `argv` (argv[0] is the program's path) with `input` on its standard input; its output
// goes to our standard error, as diagnostics. False when it cannot start or does not exit
// with 0.
bool run(const std::vector<std::string>& argv, std::string_view input) {
  // A program that dies before reading its input must fail this line, not end the run.
  std::signal(SIGPIPE, SIG_IGN);
  Fd inRead, inWrite;
  if (!openPipe(inRead, inWrite)) {
    std::fprintf(stderr, "assetgen: no pipe for %s: %s\n", argv[0].c_str(), std::strerror(errno));
    return false;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, inRead.fd, STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, STDERR_FILENO, STDOUT_FILENO);
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  int error = posix_spawn(&pid, argv[0].c_str(), &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) {
    std::fprintf(stderr, "assetgen: cannot run %s: %s\n", argv[0].c_str(), std::strerror(error));
    return false;
  }
  inRead.reset();
  bool fed = writeAll(inWrite.fd, input);
  inWrite.reset();
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (!fed || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "assetgen: %s failed\n", argv[0].c_str());
    return false;
  }
  return true;
}

Bytes readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

uint32_t le(const Bytes& b, size_t at, int size) {
  uint32_t v = 0;
  for (int i = size - 1; i >= 0; --i) v = v << 8 | b[at + size_t(i)];
  return v;
}

// The first channel of a 16-bit PCM WAV.
std::optional<Speech> parseWav(const Bytes& b) {
  if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 ||
      std::memcmp(b.data() + 8, "WAVE", 4) != 0)
    return std::nullopt;
  Speech speech;
  int channels = 0;
  for (size_t at = 12; at + 8 <= b.size();) {
    const size_t size = le(b, at + 4, 4);
    const size_t body = at + 8;
    if (std::memcmp(b.data() + at, "fmt ", 4) == 0 && body + 16 <= b.size()) {
      if (le(b, body, 2) != 1 || le(b, body + 14, 2) != 16) return std::nullopt;
      channels = int(le(b, body + 2, 2));
      speech.rate = int(le(b, body + 4, 4));
    } else if (std::memcmp(b.data() + at, "data", 4) == 0) {
      if (channels <= 0 || speech.rate <= 0) return std::nullopt;
      if (size > b.size() - body) return std::nullopt;
      const size_t frame = 2 * size_t(channels);
      for (size_t s = body; s + frame <= body + size; s += frame)
        speech.samples.push_back(float(int16_t(le(b, s, 2))) / 32768.0f);
      return speech;
    }
    at = body + size + (size & 1);
  }
  return std::nullopt;
}

}  // namespace

std::optional<Speech> speak(const std::string& text2wave, std::string_view words, double pace,
                            const std::string& wavFile) {
  char rate[128];
  std::snprintf(rate, sizeof rate,
                "(set! hts_engine_params (append hts_engine_params '((\"-r\" %.4f))))", pace);
  // The file, not a pipe: text2wave goes back to the start to write the header's sizes.
  const std::vector<std::string> argv = {text2wave, "-eval", "(voice_cmu_us_slt_arctic_hts)",
                                         "-eval",   rate,    "-otype",
                                         "riff",    "-o",    wavFile};
  std::error_code error;
  std::filesystem::remove(wavFile, error);
  // text2wave reports its own errors (a voice it lacks) on stderr but still exits with 0:
  // only a sound with samples counts.
  std::optional<Speech> speech;
  if (run(argv, words)) speech = parseWav(readFile(wavFile));
  std::filesystem::remove(wavFile, error);
  if (!speech || speech->samples.empty()) {
    std::fprintf(stderr, "assetgen: %s gave no sound for \"%.*s\"\n", text2wave.c_str(),
                 int(words.size()), words.data());
    return std::nullopt;
  }
  return speech;
}

}  // namespace assetgen
