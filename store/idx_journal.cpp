#include "store/idx_journal.h"

#include <cstring>

#include "platform/dos_file.h"

namespace store {
namespace {
constexpr std::uint8_t kMagic[4] = {'K', 'V', 'J', '1'};
constexpr std::uint64_t kMaxJournalBytes = 64ull << 20;
constexpr std::uint64_t kMaxGrowthBytes = 65536;

std::uint32_t Fnv1a(const std::uint8_t* data, std::size_t n) {
  std::uint32_t hash = 2166136261u;
  for (std::size_t i = 0; i < n; ++i) {
    hash ^= data[i];
    hash *= 16777619u;
  }
  return hash;
}
}  // namespace

std::vector<std::uint8_t> EncodeJournal(const std::vector<JournalImage>& images) {
  std::vector<std::uint8_t> out(kMagic, kMagic + 4);
  auto put32 = [&](std::uint32_t v) {
    std::uint8_t b[4];
    PutI32(b, static_cast<std::int32_t>(v));
    out.insert(out.end(), b, b + 4);
  };
  put32(static_cast<std::uint32_t>(images.size()));
  for (const JournalImage& image : images) {
    out.push_back(static_cast<std::uint8_t>(image.file));
    put32(image.offset);
    put32(static_cast<std::uint32_t>(image.bytes.size()));
    out.insert(out.end(), image.bytes.begin(), image.bytes.end());
  }
  put32(Fnv1a(out.data(), out.size()));
  return out;
}

bool DecodeJournal(const std::vector<std::uint8_t>& bytes, std::vector<JournalImage>& images) {
  images.clear();
  if (bytes.size() < 12 || std::memcmp(bytes.data(), kMagic, 4) != 0) return false;
  const std::size_t body = bytes.size() - 4;
  if (static_cast<std::uint32_t>(GetI32(bytes.data() + body)) != Fnv1a(bytes.data(), body)) {
    return false;
  }
  const auto count = static_cast<std::uint32_t>(GetI32(bytes.data() + 4));
  std::size_t at = 8;
  for (std::uint32_t i = 0; i < count; ++i) {
    if (body - at < 9) return false;
    JournalImage image;
    image.file = bytes[at];
    image.offset = static_cast<std::uint32_t>(GetI32(bytes.data() + at + 1));
    const auto length = static_cast<std::uint32_t>(GetI32(bytes.data() + at + 5));
    at += 9;
    if (image.file > 1 || length > body - at) return false;
    image.bytes.assign(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                       bytes.begin() + static_cast<std::ptrdiff_t>(at + length));
    at += length;
    images.push_back(std::move(image));
  }
  return at == body;
}

std::uint16_t ApplyJournal(SetState& set) {
  platform::DosFileLayer& dos = platform::DosFiles();
  platform::DosHandle file = platform::kNoDosHandle;
  if (dos.Open(set.names.journal, true, file) != 0) return err::kJournalFailed;
  std::uint64_t size = 0;
  std::vector<std::uint8_t> bytes;
  bool read_ok = dos.Size(file, size) == 0 && size <= kMaxJournalBytes;
  if (read_ok) {
    bytes.resize(size);
    read_ok = FileRead(file, 0, bytes.data(), bytes.size()) == 0;
  }
  dos.Close(file);
  std::vector<JournalImage> images;
  if (!read_ok || !DecodeJournal(bytes, images)) return err::kJournalFailed;
  // Every image is checked against its file before the first is written.
  for (const JournalImage& image : images) {
    const platform::DosHandle target = image.file == 0 ? set.data_file : set.index_file;
    if (target == platform::kNoDosHandle) return err::kJournalFailed;
    std::uint64_t target_size = 0;
    if (dos.Size(target, target_size) != 0 ||
        image.offset + static_cast<std::uint64_t>(image.bytes.size()) >
            target_size + kMaxGrowthBytes) {
      return err::kJournalFailed;
    }
  }
  for (const JournalImage& image : images) {
    const platform::DosHandle target = image.file == 0 ? set.data_file : set.index_file;
    if (FileWrite(target, image.offset, image.bytes.data(), image.bytes.size()) != 0) {
      return err::kJournalFailed;
    }
  }
  if (dos.Delete(set.names.journal) != 0) return err::kJournalFailed;
  return 0;
}

}  // namespace store
