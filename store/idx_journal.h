// The journal of a set ("DIA" beside the data file): page and header images
// that restore the files to a consistent state. This system never writes one
// while working; one found at open is applied and removed.
//
//   offset width field
//   0      4     "KVJ1"
//   4      4     number of images n
//   8      ...   n images: file (1 byte: 0 data file, 1 index file),
//                offset (4), length (4), then length bytes
//   end-4  4     checksum: FNV-1a (32 bits) of every byte before it
//
// An image may not reach more than 64 KB past the end of its file. A journal
// that is short, has a wrong checksum or a bad image is not applied (10180),
// and nothing of it is written.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "store/idx_set.h"

namespace store {

struct JournalImage {
  int file;  // 0 data, 1 index
  std::uint32_t offset;
  std::vector<std::uint8_t> bytes;
};

std::vector<std::uint8_t> EncodeJournal(const std::vector<JournalImage>& images);
// false when the bytes are not a whole, intact journal.
bool DecodeJournal(const std::vector<std::uint8_t>& bytes, std::vector<JournalImage>& images);
// Applies the set's journal file to its open files and deletes it; 10180 on failure.
std::uint16_t ApplyJournal(SetState& set);

}  // namespace store
