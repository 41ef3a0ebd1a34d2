#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/core/atomic_file.h"
#include "engine/core/log.h"
#include "engine/store/settings_medium.h"

namespace engine {
namespace {

// The store holds a handful of short values; anything larger is not a file this game wrote.
constexpr off_t kMaxFileBytes = 1 << 20;

}  // namespace

// Reads the whole file, but only a regular file of at most kMaxFileBytes: a FIFO would wait
// for a writer and a device might never end, so the file is opened without waiting and looked
// at before anything is read. `why` says what was wrong with a refused file.
SettingsRead readSettings(const std::string& path, std::string* content, std::string* why) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return SettingsRead::Missing;
    *why = std::strerror(errno);
    return SettingsRead::Refused;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    *why = std::strerror(errno);
  } else if (!S_ISREG(st.st_mode)) {
    *why = "not a regular file";
  } else if (st.st_size > kMaxFileBytes) {
    *why = "larger than 1 MB";
  } else {
    // The size is read again as the bytes come: the file may grow while it is read.
    char buffer[16384];
    for (;;) {
      const ssize_t n = ::read(fd, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        *why = std::strerror(errno);
        break;
      }
      if (n == 0) break;
      content->append(buffer, static_cast<size_t>(n));
      if (content->size() > static_cast<size_t>(kMaxFileBytes)) {
        *why = "larger than 1 MB";
        break;
      }
    }
  }
  ::close(fd);
  return why->empty() ? SettingsRead::Read : SettingsRead::Refused;
}

void setSettingsAside(const std::string& path, const std::string& why) {
  const std::string bad = path + ".bad";
  if (::rename(path.c_str(), bad.c_str()) == 0) {
    log("SettingsStore: %s is damaged (%s); kept as %s, starting with no settings", path.c_str(),
        why.c_str(), bad.c_str());
  } else {
    log("SettingsStore: %s is damaged (%s) and cannot be kept aside (%s); starting with no "
        "settings",
        path.c_str(), why.c_str(), std::strerror(errno));
  }
}

bool writeSettings(const std::string& name, const std::string& text, std::string* error) {
  // A folder removed while the game runs is made again: the values in memory are all there
  // is of the settings now, and keeping them is the point of the save.
  std::error_code ec;
  const std::filesystem::path folder = std::filesystem::path(name).parent_path();
  if (!folder.empty() && !std::filesystem::exists(folder, ec))
    std::filesystem::create_directories(folder, ec);
  return replaceFileAtomically(name, text, error);
}

}  // namespace engine
