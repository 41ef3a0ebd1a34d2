#include "engine/core/atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>

namespace engine {
namespace {

constexpr const char* kTemporaryMark = ".tmp-";

std::string folderOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Whether `entry` is a temporary that createTemporary makes for the file named `target`:
// the target, the mark, then three numbers joined by '-'.
bool isTemporaryOf(std::string_view entry, const std::string& target) {
  const std::string prefix = target + kTemporaryMark;
  if (entry.substr(0, prefix.size()) != prefix) return false;
  int numbers = 0;
  bool in_number = false;
  for (const char c : entry.substr(prefix.size())) {
    if (c >= '0' && c <= '9') {
      if (!in_number) ++numbers;
      in_number = true;
    } else if (c == '-' && in_number) {
      in_number = false;
    } else {
      return false;
    }
  }
  return numbers == 3 && in_number;
}

// Takes the writer's lock on a temporary it has just made. A sweep of another process may
// have found the file in the moment before: then it holds the lock or has already removed the
// name, and the writer leaves the file to it and takes another name (false). A folder whose
// file system has no locks is written without one; its sweeps remove nothing.
bool lockFresh(int fd) {
  int r;
  do r = ::flock(fd, LOCK_EX | LOCK_NB);
  while (r != 0 && errno == EINTR);
  if (r != 0) return errno != EWOULDBLOCK;
  struct stat st {};
  return ::fstat(fd, &st) == 0 && st.st_nlink > 0;
}

bool writeAll(int fd, std::string_view bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) {
      errno = EIO;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

// A name no other write uses: the process id tells processes apart (two copies of the game on
// one folder), the counter tells this process's writes apart, and the clock covers a process id
// reused by another namespace. O_EXCL catches the rest, and a clash just takes the next name.
// Created with 0644 so that the umask, not this function, decides who may read the result.
// Returned locked (see lockFresh).
int createTemporary(const std::string& path, std::string* tmp) {
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    const auto clock = std::chrono::steady_clock::now().time_since_epoch().count();
    *tmp = path + kTemporaryMark + std::to_string(::getpid()) + "-" + std::to_string(counter++) +
           "-" + std::to_string(static_cast<unsigned long long>(clock) % 1000000007ULL);
    const int fd = ::open(tmp->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0 && errno != EEXIST) return fd;
    if (fd < 0) continue;
    if (lockFresh(fd)) return fd;
    ::close(fd);
  }
  errno = EEXIST;
  return -1;
}

bool fail(std::string* error, int err) {
  if (error) *error = std::strerror(err);
  return false;
}

}  // namespace

bool replaceFileAtomically(const std::string& path, std::string_view bytes, std::string* error) {
  std::string tmp;
  const int fd = createTemporary(path, &tmp);
  if (fd < 0) return fail(error, errno);
  // Renamed or removed while still open: the lock then covers the temporary's whole life.
  bool ok = writeAll(fd, bytes) && ::fsync(fd) == 0;
  if (ok && ::rename(tmp.c_str(), path.c_str()) != 0) ok = false;
  const int err = errno;
  if (!ok) ::unlink(tmp.c_str());
  ::close(fd);
  if (!ok) return fail(error, err);
  // The rename itself is durable only once the folder is synced; failing that is not an error
  // of the write (the new content is already in place).
  const int dir = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

int removeStaleTemporaries(const std::string& path) {
  DIR* folder = ::opendir(folderOf(path).c_str());
  if (!folder) return 0;
  const int dir = ::dirfd(folder);
  const std::string target = nameOf(path);
  int removed = 0;
  while (const dirent* entry = ::readdir(folder)) {
    if (!isTemporaryOf(entry->d_name, target)) continue;
    // Never followed, never waited on: a link or a FIFO of that name is not ours.
    const int fd =
        ::openat(dir, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat held {};
    struct stat named {};
    // Locked only when no writer holds it; the name is checked to be still the file locked
    // (a writer that has just finished renamed it away).
    if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        ::fstatat(dir, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
        named.st_dev == held.st_dev && named.st_ino == held.st_ino &&
        ::unlinkat(dir, entry->d_name, 0) == 0)
      ++removed;
    ::close(fd);
  }
  ::closedir(folder);
  return removed;
}

void ignoreFileSizeSignal() { ::signal(SIGXFSZ, SIG_IGN); }

}  // namespace engine
