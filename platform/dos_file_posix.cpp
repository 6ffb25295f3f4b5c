// POSIX backend of the DOS file layer.
//
// Positioned reads of an open file of at most 4 MB are served from a
// read-only shared mapping of it when one covers the bytes (the same page
// cache as pwrite, so writes are seen at once); a mapping is made again when
// the file has grown by an eighth, and pread serves what it does not cover.
// Larger files are read with pread only: the pages of a mapping count to the
// process's memory as they are touched (the kernel maps the neighbours of each
// page touched too), so a scan or a spread-out lookup in a large file would
// hold a good part of it. A file is not truncated
// while open by the programs: a create of an open file drops its mappings
// first, and whole-file replacements go through a new file and a rename.
//
// A file read at scattered places (an index) and open for writing is mapped
// for writing too, and positioned writes inside the mapping are copies into
// it: the same page cache as pwrite (readers and fsync see them alike) without
// a system call per page. Such a file only grows through pwrite (its new rows
// are written, never left as holes), so a write into the mapping lands on
// space the file system has already granted.
#include <dirent.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "platform/dos_file.h"

namespace platform {
namespace {

int DosErrorOf(int error_number) {
  switch (error_number) {
    case ENOENT:
      return dos::kFileNotFound;
    case ENOTDIR:
      return dos::kPathNotFound;
    case EMFILE:
    case ENFILE:
      return dos::kTooManyFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
      return dos::kAccessDenied;
    case EBADF:
      return dos::kInvalidHandle;
    case EINVAL:
      return dos::kInvalidAccess;
    case ENXIO:
    case ENODEV:
    case ENOMEDIUM:
      return dos::kDriveNotReady;
    default:
      return dos::kGeneralFailure;
  }
}

bool EqualIgnoringCase(const char* a, const std::string& b) {
  std::size_t i = 0;
  for (; a[i] != '\0' && i < b.size(); ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]);
    unsigned char y = static_cast<unsigned char>(b[i]);
    if (x >= 'a' && x <= 'z') x = static_cast<unsigned char>(x - 32);
    if (y >= 'a' && y <= 'z') y = static_cast<unsigned char>(y - 32);
    if (x != y) return false;
  }
  return a[i] == '\0' && i == b.size();
}

// A file swept from end to end through a mapping would stay in memory as a
// whole, so only small files are mapped; one read at scattered places (an
// index) takes only the pages it reads, so such a file is mapped up to 1 GB.
constexpr std::uint64_t kLargestMappedBytes = 4u << 20;
constexpr std::uint64_t kLargestScatteredMappedBytes = 1u << 30;
// Mapping a file, faulting its pages in and unmapping it costs more than a
// few dozen positioned reads: a handle is mapped only once it has been read
// that often, so a short run (a day view) reads what it needs directly.
constexpr int kReadsBeforeMapping = 32;
// Transfers past a mapping at an unchanged file size before it is made again.
constexpr int kSameSizeChecksBeforeMapping = 64;

class PosixLayer : public DosFileLayer {
 public:
  ~PosixLayer() override {
    for (Mapping& mapping : mappings_) Unmap(mapping);
  }

  int Open(const std::string& path, bool read_only, DosHandle& handle) override {
    handle = kNoDosHandle;
    const std::string real = ResolveDosName(path);
    struct stat info;
    if (::stat(real.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) return dos::kAccessDenied;
    const int fd = ::open(real.c_str(), (read_only ? O_RDONLY : O_RDWR) | O_CLOEXEC);
    if (fd < 0) return DosErrorOf(errno);
    Forget(fd);
    handle = fd;
    return dos::kOk;
  }
  int Create(const std::string& path, DosHandle& handle) override {
    handle = kNoDosHandle;
    const std::string real = ResolveDosName(path);
    DropMappingsOf(real);
    const int fd = ::open(real.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return errno == ENOENT ? dos::kPathNotFound : DosErrorOf(errno);
    Forget(fd);
    handle = fd;
    return dos::kOk;
  }
  void ExpectScatteredReads(DosHandle handle) override {
    if (handle >= 0) Slot(handle).scattered = true;
  }
  int Close(DosHandle handle) override {
    if (handle < 0) return dos::kInvalidHandle;
    Forget(handle);
    return ::close(handle) == 0 ? dos::kOk : DosErrorOf(errno);
  }
  int Delete(const std::string& path) override {
    return ::unlink(ResolveDosName(path).c_str()) == 0 ? dos::kOk : DosErrorOf(errno);
  }
  int Rename(const std::string& from, const std::string& to) override {
    const std::string real_from = ResolveDosName(from);
    const std::string real_to = ResolveDosName(to);
    return ::rename(real_from.c_str(), real_to.c_str()) == 0 ? dos::kOk : DosErrorOf(errno);
  }
  int Exists(const std::string& path, bool& exists) override {
    struct stat info;
    exists = ::stat(ResolveDosName(path).c_str(), &info) == 0 && S_ISREG(info.st_mode);
    return dos::kOk;
  }
  int Seek(DosHandle handle, std::uint64_t offset) override {
    if (handle < 0) return dos::kInvalidHandle;
    return ::lseek(handle, static_cast<off_t>(offset), SEEK_SET) >= 0 ? dos::kOk
                                                                      : DosErrorOf(errno);
  }
  int Size(DosHandle handle, std::uint64_t& size_bytes) override {
    struct stat info;
    if (handle < 0) return dos::kInvalidHandle;
    if (::fstat(handle, &info) != 0) return DosErrorOf(errno);
    size_bytes = static_cast<std::uint64_t>(info.st_size);
    return dos::kOk;
  }
  int Read(DosHandle handle, void* data, std::size_t size_bytes, std::size_t& done_bytes) override {
    done_bytes = 0;
    if (handle < 0) return dos::kInvalidHandle;
    auto* bytes = static_cast<char*>(data);
    while (done_bytes < size_bytes) {
      const ssize_t got = ::read(handle, bytes + done_bytes, size_bytes - done_bytes);
      if (got < 0) {
        if (errno == EINTR) continue;
        return DosErrorOf(errno);
      }
      if (got == 0) break;
      done_bytes += static_cast<std::size_t>(got);
    }
    return dos::kOk;
  }
  int Write(DosHandle handle, const void* data, std::size_t size_bytes,
            std::size_t& done_bytes) override {
    done_bytes = 0;
    if (handle < 0) return dos::kInvalidHandle;
    const auto* bytes = static_cast<const char*>(data);
    while (done_bytes < size_bytes) {
      const ssize_t put = ::write(handle, bytes + done_bytes, size_bytes - done_bytes);
      if (put < 0) {
        if (errno == EINTR) continue;
        if (errno == ENOSPC) break;  // a full disk is a short write, as under DOS
        return DosErrorOf(errno);
      }
      if (put == 0) break;
      done_bytes += static_cast<std::size_t>(put);
    }
    return dos::kOk;
  }
  int ReadAt(DosHandle handle, std::uint64_t offset, void* data, std::size_t size_bytes,
             std::size_t& done_bytes) override {
    done_bytes = 0;
    if (handle < 0) return dos::kInvalidHandle;
    if (const Mapping* mapping = Covering(handle, offset + size_bytes)) {
      std::memcpy(data, mapping->base + offset, size_bytes);
      done_bytes = size_bytes;
      return dos::kOk;
    }
    auto* bytes = static_cast<char*>(data);
    while (done_bytes < size_bytes) {
      const ssize_t got = ::pread(handle, bytes + done_bytes, size_bytes - done_bytes,
                                  static_cast<off_t>(offset + done_bytes));
      if (got < 0) {
        if (errno == EINTR) continue;
        return DosErrorOf(errno);
      }
      if (got == 0) break;
      done_bytes += static_cast<std::size_t>(got);
    }
    return dos::kOk;
  }
  // Only a mapping made already gives views: making, growing or dropping one
  // is left to ReadAt, which follows when there is none.
  int ViewAt(DosHandle handle, std::uint64_t offset, std::size_t size_bytes,
             const std::uint8_t*& view, std::size_t& done_bytes) override {
    view = nullptr;
    done_bytes = 0;
    if (handle < 0) return dos::kInvalidHandle;
    const Mapping* mapping = Lookup(handle);
    if (mapping == nullptr || offset + size_bytes > mapping->length) return dos::kOk;
    view = reinterpret_cast<const std::uint8_t*>(mapping->base) + offset;
    done_bytes = size_bytes;
    return dos::kOk;
  }
  int WriteAt(DosHandle handle, std::uint64_t offset, const void* data, std::size_t size_bytes,
              std::size_t& done_bytes) override {
    done_bytes = 0;
    if (handle < 0) return dos::kInvalidHandle;
    if (const Mapping* mapping = Covering(handle, offset + size_bytes);
        mapping != nullptr && mapping->writable) {
      std::memcpy(const_cast<char*>(mapping->base) + offset, data, size_bytes);
      done_bytes = size_bytes;
      return dos::kOk;
    }
    const auto* bytes = static_cast<const char*>(data);
    while (done_bytes < size_bytes) {
      const ssize_t put = ::pwrite(handle, bytes + done_bytes, size_bytes - done_bytes,
                                   static_cast<off_t>(offset + done_bytes));
      if (put < 0) {
        if (errno == EINTR) continue;
        if (errno == ENOSPC) break;
        return DosErrorOf(errno);
      }
      if (put == 0) break;
      done_bytes += static_cast<std::size_t>(put);
    }
    if (done_bytes > 0) Extend(handle, offset + done_bytes);
    return dos::kOk;
  }
  int Sync(DosHandle handle) override {
    if (handle < 0) return dos::kInvalidHandle;
    while (::fsync(handle) != 0) {
      if (errno != EINTR) return DosErrorOf(errno);
    }
    return dos::kOk;
  }
  int SyncFolder(const std::string& path) override {
    const std::string real = ResolveDosName(path);
    const std::size_t slash = real.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : real.substr(0, slash + 1);
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return DosErrorOf(errno);
    int result = dos::kOk;
    while (::fsync(fd) != 0) {
      if (errno == EINTR) continue;
      // Some file systems cannot sync a folder; their entries are then as
      // durable as they get.
      if (errno != EINVAL) result = DosErrorOf(errno);
      break;
    }
    ::close(fd);
    return result;
  }
  int Truncate(DosHandle handle, std::uint64_t size_bytes) override {
    if (handle < 0) return dos::kInvalidHandle;
    // A mapping longer than the file would fault when read past its end.
    if (Mapping* mapping = Lookup(handle)) {
      const bool scattered = mapping->scattered;
      Unmap(*mapping);
      *mapping = Mapping{};
      mapping->scattered = scattered;
    }
    while (::ftruncate(handle, static_cast<off_t>(size_bytes)) != 0) {
      if (errno != EINTR) return DosErrorOf(errno);
    }
    return dos::kOk;
  }

 private:
  struct Mapping {
    const char* base = nullptr;
    std::uint64_t length = 0;
    std::uint64_t declined_size = 0;  // size at which mapping again was not worth it
    std::uint64_t unmapped_size = 0;  // size seen last when the tail was not mapped
    int same_size_checks = 0;         // times that size was seen since
    bool scattered = false;           // ExpectScatteredReads was called
    bool too_large = false;           // past the limit: read with pread from now on
    bool writable = false;            // a scattered file open for writing: written in place
    int reads = 0;                    // reads served before there was a mapping
    dev_t device = 0;
    ino_t inode = 0;
  };
  static void Unmap(Mapping& mapping) {
    if (mapping.base != nullptr) ::munmap(const_cast<char*>(mapping.base), mapping.length);
    mapping.base = nullptr;
    mapping.length = 0;
    mapping.writable = false;
  }
  // What is known of a handle's file (a fresh entry when nothing is), kept
  // by handle number: handles are small numbers, and every read looks here.
  Mapping& Slot(int fd) {
    if (static_cast<std::size_t>(fd) >= mappings_.size()) {
      mappings_.resize(static_cast<std::size_t>(fd) + 1);
    }
    return mappings_[static_cast<std::size_t>(fd)];
  }
  Mapping* Lookup(int fd) {
    return static_cast<std::size_t>(fd) < mappings_.size()
               ? &mappings_[static_cast<std::size_t>(fd)]
               : nullptr;
  }
  // A new handle starts with nothing known about its file.
  void Forget(int fd) {
    if (Mapping* mapping = Lookup(fd)) {
      Unmap(*mapping);
      *mapping = Mapping{};
    }
  }
  // A mapping of the file that covers [0, end), or nullptr (then pread).
  const Mapping* Covering(int fd, std::uint64_t end) {
    Mapping& mapping = Slot(fd);
    if (end <= mapping.length) return &mapping;
    if (mapping.too_large) return nullptr;
    if (mapping.base == nullptr && mapping.reads < kReadsBeforeMapping) {
      ++mapping.reads;
      return nullptr;
    }
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return nullptr;
    const auto size = static_cast<std::uint64_t>(info.st_size);
    if (size > (mapping.scattered ? kLargestScatteredMappedBytes : kLargestMappedBytes)) {
      // Files seldom shrink; one that is cut goes through Truncate, which
      // forgets this.
      Unmap(mapping);
      mapping.too_large = true;
      return nullptr;
    }
    if (end > size || size == 0) return nullptr;
    if (mapping.base != nullptr && size - mapping.length < mapping.length / 8) {
      // Grown a little: mapped again only once the size has stayed the same
      // for a while, so a file that has stopped growing has its tail mapped
      // too, while one that grows row by row is not mapped again every row.
      if (size != mapping.unmapped_size) {
        mapping.unmapped_size = size;
        mapping.same_size_checks = 0;
        return nullptr;
      }
      if (++mapping.same_size_checks < kSameSizeChecksBeforeMapping) return nullptr;
    }
    if (mapping.base == nullptr && size == mapping.declined_size) return nullptr;
    Unmap(mapping);
    const int flags = ::fcntl(fd, F_GETFL);
    const bool writable = mapping.scattered && flags >= 0 && (flags & O_ACCMODE) == O_RDWR;
    void* base =
        ::mmap(nullptr, size, writable ? PROT_READ | PROT_WRITE : PROT_READ, MAP_SHARED, fd, 0);
    if (base == MAP_FAILED) {
      mapping.declined_size = size;
      return nullptr;
    }
    mapping.base = static_cast<const char*>(base);
    mapping.length = size;
    mapping.writable = writable;
    mapping.device = info.st_dev;
    mapping.inode = info.st_ino;
    return &mapping;
  }
  // A file written in place that grew through this handle: its mapping grows
  // along (its pages stay mapped), so the new rows are written in place too.
  void Extend(int fd, std::uint64_t end) {
    Mapping* known = Lookup(fd);
    if (known == nullptr) return;
    Mapping& mapping = *known;
    if (mapping.base == nullptr || !mapping.writable || end <= mapping.length) return;
    if (end > kLargestScatteredMappedBytes) {
      Unmap(mapping);
      mapping.too_large = true;
      return;
    }
    void* base = ::mremap(const_cast<char*>(mapping.base), mapping.length, end, MREMAP_MAYMOVE);
    if (base == MAP_FAILED) {
      Unmap(mapping);  // mapped again, or read with pread, as the file's size decides
      return;
    }
    mapping.base = static_cast<const char*>(base);
    mapping.length = end;
  }
  void DropMappingsOf(const std::string& path) {
    struct stat info;
    if (::stat(path.c_str(), &info) != 0) return;
    for (Mapping& mapping : mappings_) {
      if (mapping.base != nullptr && mapping.device == info.st_dev &&
          mapping.inode == info.st_ino) {
        Unmap(mapping);
      }
    }
  }

  std::vector<Mapping> mappings_;
};

}  // namespace

DosFileLayer& SystemDosFiles() {
  static PosixLayer layer;
  return layer;
}

std::string ResolveDosName(const std::string& path) {
  struct stat info;
  if (::lstat(path.c_str(), &info) == 0) return path;
  const std::size_t slash = path.rfind('/');
  const std::string dir = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  if (name.empty()) return path;
  DIR* listing = ::opendir(dir.c_str());
  if (listing == nullptr) return path;
  std::string found = path;
  while (const dirent* entry = ::readdir(listing)) {
    if (EqualIgnoringCase(entry->d_name, name)) {
      found = (slash == std::string::npos ? std::string() : dir) + entry->d_name;
      break;
    }
  }
  ::closedir(listing);
  return found;
}

}  // namespace platform
