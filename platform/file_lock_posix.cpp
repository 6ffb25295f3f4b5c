// The system's advisory locks: flock on a file of its own descriptor, so a
// lock conflicts with every other descriptor (in this process or another),
// and a change stamp from the modification times and sizes of a set's files.
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <ctime>

#include "platform/file_lock.h"

namespace platform {
namespace {

constexpr int kRetryMs = 5;

bool NameOfStem(const char* name, const std::string& stem) {
  for (std::size_t i = 0; i < stem.size(); ++i) {
    if (name[i] == '\0') return false;
    if (std::tolower(static_cast<unsigned char>(name[i])) !=
        std::tolower(static_cast<unsigned char>(stem[i])))
      return false;
  }
  return name[stem.size()] == '.';
}

class PosixFileLocks : public FileLockLayer {
 public:
  LockToken Acquire(const std::string& path, LockMode mode, int wait_ms) override {
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return kLockUnavailable;
    const int operation = (mode == LockMode::kShared ? LOCK_SH : LOCK_EX) | LOCK_NB;
    for (int waited_ms = 0;; waited_ms += kRetryMs) {
      if (::flock(fd, operation) == 0) return fd + 1;
      if ((errno != EWOULDBLOCK && errno != EINTR) || waited_ms >= wait_ms) break;
      const timespec pause{0, kRetryMs * 1000000L};
      ::nanosleep(&pause, nullptr);
    }
    ::close(fd);
    return kNoLock;
  }

  void Release(LockToken token) override {
    if (token <= 0) return;
    ::flock(token - 1, LOCK_UN);
    ::close(token - 1);
  }

  std::uint64_t ChangeStamp(const std::string& directory, const std::string& stem) override {
    DIR* dir = ::opendir(directory.empty() ? "." : directory.c_str());
    if (dir == nullptr) return 0;
    std::uint64_t stamp = 1469598103934665603ull;
    auto mix = [&](std::uint64_t value) { stamp = (stamp ^ value) * 1099511628211ull; };
    while (const dirent* entry = ::readdir(dir)) {
      if (!NameOfStem(entry->d_name, stem)) continue;
      struct stat info {};
      if (::stat((directory + entry->d_name).c_str(), &info) != 0) continue;
      mix(static_cast<std::uint64_t>(info.st_ino));
      mix(static_cast<std::uint64_t>(info.st_size));
      mix(static_cast<std::uint64_t>(info.st_mtim.tv_sec) * 1000000000ull +
          static_cast<std::uint64_t>(info.st_mtim.tv_nsec));
    }
    ::closedir(dir);
    return stamp;
  }
};

}  // namespace

FileLockLayer& SystemFileLocks() {
  static PosixFileLocks locks;
  return locks;
}

}  // namespace platform
