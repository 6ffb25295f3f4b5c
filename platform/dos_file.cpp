#include "platform/dos_file.h"

#include <algorithm>

namespace platform {

FaultyDosFiles::Fault FaultyDosFiles::Next(Counter& counter) {
  ++counter.seen;
  if (counter.fault == Fault::kNone || counter.seen != counter.nth) return Fault::kNone;
  counter.fired = true;
  return counter.fault;
}

int FaultyDosFiles::Read(DosHandle handle, void* data, std::size_t size_bytes,
                         std::size_t& done_bytes) {
  switch (Next(read_)) {
    case Fault::kFail:
      done_bytes = 0;
      return dos::kGeneralFailure;
    case Fault::kShorten:
      return inner_.Read(handle, data, size_bytes / 2, done_bytes);
    case Fault::kNone:
      break;
  }
  return inner_.Read(handle, data, size_bytes, done_bytes);
}

int FaultyDosFiles::Write(DosHandle handle, const void* data, std::size_t size_bytes,
                          std::size_t& done_bytes) {
  switch (Next(write_)) {
    case Fault::kFail:
      done_bytes = 0;
      return dos::kGeneralFailure;
    case Fault::kShorten:
      // A full disk: part of the transfer lands, the rest does not.
      return inner_.Write(handle, data, size_bytes / 2, done_bytes);
    case Fault::kNone:
      break;
  }
  return inner_.Write(handle, data, size_bytes, done_bytes);
}

int FaultyDosFiles::ReadAt(DosHandle handle, std::uint64_t offset, void* data,
                           std::size_t size_bytes, std::size_t& done_bytes) {
  done_bytes = 0;
  switch (Next(read_)) {
    case Fault::kFail:
      return dos::kGeneralFailure;
    case Fault::kShorten:
      return inner_.ReadAt(handle, offset, data, size_bytes / 2, done_bytes);
    case Fault::kNone:
      break;
  }
  return inner_.ReadAt(handle, offset, data, size_bytes, done_bytes);
}

int FaultyDosFiles::WriteAt(DosHandle handle, std::uint64_t offset, const void* data,
                            std::size_t size_bytes, std::size_t& done_bytes) {
  done_bytes = 0;
  switch (Next(write_)) {
    case Fault::kFail:
      return dos::kGeneralFailure;
    case Fault::kShorten:
      return inner_.WriteAt(handle, offset, data, size_bytes / 2, done_bytes);
    case Fault::kNone:
      break;
  }
  return inner_.WriteAt(handle, offset, data, size_bytes, done_bytes);
}

int FaultyDosFiles::ViewAt(DosHandle handle, std::uint64_t offset, std::size_t size_bytes,
                           const std::uint8_t*& view, std::size_t& done_bytes) {
  const int e = inner_.ViewAt(handle, offset, size_bytes, view, done_bytes);
  if (e == dos::kOk && view == nullptr) return e;  // not a read yet: ReadAt follows
  switch (Next(read_)) {
    case Fault::kFail:
      view = nullptr;
      done_bytes = 0;
      return dos::kGeneralFailure;
    case Fault::kShorten:
      done_bytes = std::min(done_bytes, size_bytes / 2);
      return e;
    case Fault::kNone:
      break;
  }
  return e;
}

}  // namespace platform
