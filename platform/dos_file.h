// The DOS file layer: the file calls the indexed-file engine and the chronicle
// readers make (open, create, close, delete, rename, position, size, read, write),
// answering with DOS error numbers. 0 is success; the numbers used are
//   2 file not found, 3 path not found, 4 too many open files,
//   5 access denied, 6 invalid handle, 12 invalid access code, 21 drive not
//   ready (a device that went away or has no medium), 31 general failure.
// Names are looked up without regard to case in their directory, so files
// copied from a DOS disk ("KALVORA1.DAT") are found under any spelling; a
// create reuses the spelling of an existing file of that name.
//
// A run's layer is its machine's (platform/machine.h): the POSIX backend, or
// in a test a layer over it (FaultyDosFiles fails or shortens the n-th read
// or write) handed to what the test starts. Whoever makes a layer owns it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

using DosHandle = int;
constexpr DosHandle kNoDosHandle = -1;

namespace dos {
constexpr int kOk = 0;
constexpr int kFileNotFound = 2;
constexpr int kPathNotFound = 3;
constexpr int kTooManyFiles = 4;
constexpr int kAccessDenied = 5;
constexpr int kInvalidHandle = 6;
constexpr int kInvalidAccess = 12;
constexpr int kDriveNotReady = 21;
constexpr int kGeneralFailure = 31;
}  // namespace dos

class DosFileLayer {
 public:
  virtual ~DosFileLayer() = default;
  virtual int Open(const std::string& path, bool read_only, DosHandle& handle) = 0;
  // Creates (or truncates) the file.
  virtual int Create(const std::string& path, DosHandle& handle) = 0;
  virtual int Close(DosHandle handle) = 0;
  virtual int Delete(const std::string& path) = 0;
  virtual int Exists(const std::string& path, bool& exists) = 0;
  // Gives the file `from` the name `to`, replacing a file of that name.
  virtual int Rename(const std::string& /*from*/, const std::string& /*to*/) {
    return dos::kGeneralFailure;
  }
  virtual int Seek(DosHandle handle, std::uint64_t offset) = 0;
  virtual int Size(DosHandle handle, std::uint64_t& size_bytes) = 0;
  // Reads up to size_bytes; done_bytes tells how many came (fewer at the end).
  virtual int Read(DosHandle handle, void* data, std::size_t size_bytes,
                   std::size_t& done_bytes) = 0;
  virtual int Write(DosHandle handle, const void* data, std::size_t size_bytes,
                    std::size_t& done_bytes) = 0;
  // Position and transfer in one call (a backend may do it in one step).
  virtual int ReadAt(DosHandle handle, std::uint64_t offset, void* data, std::size_t size_bytes,
                     std::size_t& done_bytes) {
    done_bytes = 0;
    if (const int e = Seek(handle, offset)) return e;
    return Read(handle, data, size_bytes, done_bytes);
  }
  virtual int WriteAt(DosHandle handle, std::uint64_t offset, const void* data,
                      std::size_t size_bytes, std::size_t& done_bytes) {
    done_bytes = 0;
    if (const int e = Seek(handle, offset)) return e;
    return Write(handle, data, size_bytes, done_bytes);
  }
  // A read without a copy: view points at size_bytes of the file at offset,
  // valid until the next call on this layer (a write or a read may remap the
  // file). done_bytes tells how many of them the view holds (fewer: a short
  // read). A layer with no mapping of those bytes answers 0 with view
  // nullptr, and the caller reads them with ReadAt.
  virtual int ViewAt(DosHandle /*handle*/, std::uint64_t /*offset*/, std::size_t /*size_bytes*/,
                     const std::uint8_t*& view, std::size_t& done_bytes) {
    view = nullptr;
    done_bytes = 0;
    return dos::kOk;
  }
  // Durability: Sync returns once the file's bytes and length are on the
  // medium; SyncFolder once the folder holding path has its entries (a file
  // made, renamed or deleted there) on the medium. Truncate cuts or extends
  // an open file to size_bytes. A layer that cannot do them answers 31.
  virtual int Sync(DosHandle /*handle*/) { return dos::kGeneralFailure; }
  virtual int SyncFolder(const std::string& /*path*/) { return dos::kGeneralFailure; }
  virtual int Truncate(DosHandle /*handle*/, std::uint64_t /*size_bytes*/) {
    return dos::kGeneralFailure;
  }
  // The open file is read at scattered places and never swept from end to
  // end (an index): a backend may then serve its reads from a mapping of any
  // size, as only the places read take memory.
  virtual void ExpectScatteredReads(DosHandle /*handle*/) {}
};

// The system's files (the POSIX backend).
DosFileLayer& SystemDosFiles();

// The path of an existing file that matches path without regard to case in
// the last component, or path itself when none does (POSIX backend).
std::string ResolveDosName(const std::string& path);

// A layer over another that passes every call on; layers that change some
// calls (fault injection, tests) derive from it and override only those.
class ForwardingDosFiles : public DosFileLayer {
 public:
  explicit ForwardingDosFiles(DosFileLayer& inner) : inner_(inner) {}

  int Open(const std::string& path, bool read_only, DosHandle& handle) override {
    return inner_.Open(path, read_only, handle);
  }
  int Create(const std::string& path, DosHandle& handle) override {
    return inner_.Create(path, handle);
  }
  int Close(DosHandle handle) override { return inner_.Close(handle); }
  int Delete(const std::string& path) override { return inner_.Delete(path); }
  int Exists(const std::string& path, bool& exists) override { return inner_.Exists(path, exists); }
  int Rename(const std::string& from, const std::string& to) override {
    return inner_.Rename(from, to);
  }
  int Seek(DosHandle handle, std::uint64_t offset) override { return inner_.Seek(handle, offset); }
  int Size(DosHandle handle, std::uint64_t& size_bytes) override {
    return inner_.Size(handle, size_bytes);
  }
  int Read(DosHandle handle, void* data, std::size_t size_bytes, std::size_t& done_bytes) override {
    return inner_.Read(handle, data, size_bytes, done_bytes);
  }
  int Write(DosHandle handle, const void* data, std::size_t size_bytes,
            std::size_t& done_bytes) override {
    return inner_.Write(handle, data, size_bytes, done_bytes);
  }
  int ReadAt(DosHandle handle, std::uint64_t offset, void* data, std::size_t size_bytes,
             std::size_t& done_bytes) override {
    return inner_.ReadAt(handle, offset, data, size_bytes, done_bytes);
  }
  int WriteAt(DosHandle handle, std::uint64_t offset, const void* data, std::size_t size_bytes,
              std::size_t& done_bytes) override {
    return inner_.WriteAt(handle, offset, data, size_bytes, done_bytes);
  }
  int Sync(DosHandle handle) override { return inner_.Sync(handle); }
  int SyncFolder(const std::string& path) override { return inner_.SyncFolder(path); }
  int Truncate(DosHandle handle, std::uint64_t size_bytes) override {
    return inner_.Truncate(handle, size_bytes);
  }
  void ExpectScatteredReads(DosHandle handle) override { inner_.ExpectScatteredReads(handle); }
  // ViewAt is not passed on: a view would go past this layer's ReadAt, which
  // a layer over another may change or record. Such a layer offers views
  // only by overriding ViewAt itself (FaultyDosFiles does).

 protected:
  DosFileLayer& inner_;
};

// Fault injection over another layer: the n-th read (a ReadAt, Read or view)
// or write (counted from 1 since the last Arm) fails with a DOS error, or is cut to a shorter
// transfer; the n-th rename fails.
class FaultyDosFiles : public ForwardingDosFiles {
 public:
  enum class Fault { kNone, kFail, kShorten };
  explicit FaultyDosFiles(DosFileLayer& inner) : ForwardingDosFiles(inner) {}

  void ArmWrite(int nth, Fault fault) { Arm(write_, nth, fault); }
  void ArmRead(int nth, Fault fault) { Arm(read_, nth, fault); }
  // A rename fails whole whatever the fault.
  void ArmRename(int nth, Fault fault) { Arm(rename_, nth, fault); }
  void Disarm() {
    write_ = {};
    read_ = {};
    rename_ = {};
  }
  int writes_seen() const { return write_.seen; }
  int reads_seen() const { return read_.seen; }
  int renames_seen() const { return rename_.seen; }
  bool fired() const { return write_.fired || read_.fired || rename_.fired; }

  int Rename(const std::string& from, const std::string& to) override {
    return Next(rename_) == Fault::kNone ? inner_.Rename(from, to) : dos::kAccessDenied;
  }
  int Read(DosHandle handle, void* data, std::size_t size_bytes, std::size_t& done_bytes) override;
  int Write(DosHandle handle, const void* data, std::size_t size_bytes,
            std::size_t& done_bytes) override;
  int ReadAt(DosHandle handle, std::uint64_t offset, void* data, std::size_t size_bytes,
             std::size_t& done_bytes) override;
  int WriteAt(DosHandle handle, std::uint64_t offset, const void* data, std::size_t size_bytes,
              std::size_t& done_bytes) override;
  // A view the inner layer gives counts as a read and fails or is cut as one;
  // when it gives none, the ReadAt that follows is the read counted.
  int ViewAt(DosHandle handle, std::uint64_t offset, std::size_t size_bytes,
             const std::uint8_t*& view, std::size_t& done_bytes) override;

 private:
  struct Counter {
    int nth = 0;
    Fault fault = Fault::kNone;
    int seen = 0;
    bool fired = false;
  };
  static void Arm(Counter& counter, int nth, Fault fault) { counter = {nth, fault, 0, false}; }
  // The fault for the next transfer of this kind, kNone when it goes through.
  static Fault Next(Counter& counter);

  Counter write_;
  Counter read_;
  Counter rename_;
};

}  // namespace platform
