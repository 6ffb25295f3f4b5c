#include "store/set_journal.h"

#include <vector>

#include "platform/dos_file.h"
#include "store/idx_format.h"
#include "store/idx_journal.h"
#include "store/idx_set.h"

namespace store {
namespace {

// The largest journal the engine applies at open (store/idx_journal.cpp).
constexpr std::size_t kMaxJournalBytes = std::size_t{64} << 20;

bool ReadWhole(const std::string& path, std::vector<std::uint8_t>* bytes) {
  platform::DosFileLayer& dos = platform::DosFiles();
  platform::DosHandle file = platform::kNoDosHandle;
  if (dos.Open(path, true, file) != 0) return false;
  std::uint64_t size = 0;
  bool ok = dos.Size(file, size) == 0;
  if (ok) {
    bytes->resize(static_cast<std::size_t>(size));
    ok = FileRead(file, 0, bytes->data(), bytes->size()) == 0;
  }
  dos.Close(file);
  return ok;
}

}  // namespace

bool WriteSetJournal(std::string_view set_name) {
  const SetFileNames names = ComposeSetNames(set_name);
  std::vector<JournalImage> images(2);
  images[0].file = 0;
  images[1].file = 1;
  if (!ReadWhole(names.data, &images[0].bytes) || !ReadWhole(names.index, &images[1].bytes))
    return false;
  if (images[0].bytes.size() + images[1].bytes.size() > kMaxJournalBytes - 64) return false;
  const std::vector<std::uint8_t> journal = EncodeJournal(images);
  platform::DosFileLayer& dos = platform::DosFiles();
  platform::DosHandle file = platform::kNoDosHandle;
  if (dos.Create(names.journal, file) != 0) return false;
  const bool written = FileWrite(file, 0, journal.data(), journal.size()) == 0;
  const bool closed = dos.Close(file) == 0;
  if (written && closed) return true;
  dos.Delete(names.journal);
  return false;
}

bool DropSetJournal(std::string_view set_name) {
  const std::string path = ComposeSetNames(set_name).journal;
  platform::DosFileLayer& dos = platform::DosFiles();
  dos.Delete(path);
  bool left = true;
  return dos.Exists(path, left) == 0 && !left;
}

}  // namespace store
