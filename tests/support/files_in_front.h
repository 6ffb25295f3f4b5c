// The file layer a test fixture starts the engine, the drivers or a tool on:
// the system's files, or for part of a test the layer the test puts in front
// (a fault-injecting or recording layer over the system's files). The test
// owns both; nothing outside the test sees them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/dos_file.h"
#include "platform/machine.h"

namespace testing_files {

class FilesInFront : public platform::DosFileLayer {
 public:
  // Calls go to layer from now on; nullptr goes back to the system's files.
  void Use(platform::DosFileLayer* layer) { layer_ = layer; }

  int Open(const std::string& path, bool read_only, platform::DosHandle& handle) override {
    return Target().Open(path, read_only, handle);
  }
  int Create(const std::string& path, platform::DosHandle& handle) override {
    return Target().Create(path, handle);
  }
  int Close(platform::DosHandle handle) override { return Target().Close(handle); }
  int Delete(const std::string& path) override { return Target().Delete(path); }
  int Exists(const std::string& path, bool& exists) override {
    return Target().Exists(path, exists);
  }
  int Rename(const std::string& from, const std::string& to) override {
    return Target().Rename(from, to);
  }
  int Seek(platform::DosHandle handle, std::uint64_t offset) override {
    return Target().Seek(handle, offset);
  }
  int Size(platform::DosHandle handle, std::uint64_t& size_bytes) override {
    return Target().Size(handle, size_bytes);
  }
  int Read(platform::DosHandle handle, void* data, std::size_t size_bytes,
           std::size_t& done_bytes) override {
    return Target().Read(handle, data, size_bytes, done_bytes);
  }
  int Write(platform::DosHandle handle, const void* data, std::size_t size_bytes,
            std::size_t& done_bytes) override {
    return Target().Write(handle, data, size_bytes, done_bytes);
  }
  int ReadAt(platform::DosHandle handle, std::uint64_t offset, void* data, std::size_t size_bytes,
             std::size_t& done_bytes) override {
    return Target().ReadAt(handle, offset, data, size_bytes, done_bytes);
  }
  int WriteAt(platform::DosHandle handle, std::uint64_t offset, const void* data,
              std::size_t size_bytes, std::size_t& done_bytes) override {
    return Target().WriteAt(handle, offset, data, size_bytes, done_bytes);
  }
  int ViewAt(platform::DosHandle handle, std::uint64_t offset, std::size_t size_bytes,
             const std::uint8_t*& view, std::size_t& done_bytes) override {
    return Target().ViewAt(handle, offset, size_bytes, view, done_bytes);
  }
  int Sync(platform::DosHandle handle) override { return Target().Sync(handle); }
  int SyncFolder(const std::string& path) override { return Target().SyncFolder(path); }
  int Truncate(platform::DosHandle handle, std::uint64_t size_bytes) override {
    return Target().Truncate(handle, size_bytes);
  }
  void ExpectScatteredReads(platform::DosHandle handle) override {
    Target().ExpectScatteredReads(handle);
  }

 private:
  platform::DosFileLayer& Target() {
    return layer_ != nullptr ? *layer_ : platform::SystemDosFiles();
  }

  platform::DosFileLayer* layer_ = nullptr;
};

// The machine, its files now being files (for a member initialiser that hands
// the machine on).
inline platform::Machine& OnFiles(platform::Machine& machine, platform::DosFileLayer& files) {
  machine.files = &files;
  return machine;
}

}  // namespace testing_files
