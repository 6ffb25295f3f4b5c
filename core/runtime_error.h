// Run-time errors: failures no caller handles (out of memory, an I/O failure
// nobody checks, the user breaking off). They travel up as an exception to the
// program's top level, which ends the program through its exit path with the
// error's number as exit code. The numbers follow the classic run-time error
// classes:
//   2-6      file not found, path not found, too many open files, access denied, bad handle
//   100-103  disk read error, disk write error, file not assigned, file not open
//   150-162  critical device errors (write-protected disk, drive not ready, ...)
//   203      heap overflow (out of memory)
//   208-209  overlay manager not installed, overlay file read error
//   255      break (Ctrl-C, SIGINT, SIGTERM)
#pragma once

#include <stdexcept>
#include <string>

namespace core {

constexpr int kErrorTooManyFiles = 4;
constexpr int kErrorDiskRead = 100;
constexpr int kErrorDiskWrite = 101;
constexpr int kErrorHeapOverflow = 203;
constexpr int kErrorBreak = 255;

class RuntimeError : public std::runtime_error {
 public:
  RuntimeError(int code, const std::string& what) : std::runtime_error(what), code_(code) {}
  int code() const { return code_; }

 private:
  int code_;
};

// The run-time error number of the exception being handled (call inside a catch
// block): RuntimeError keeps its own, out of memory gives 203, an I/O or system
// failure 101, anything else 217 (an error without a class of its own).
int CurrentRuntimeErrorCode();

}  // namespace core
