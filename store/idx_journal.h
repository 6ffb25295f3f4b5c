// The rollback journal of a set ("DIA" beside the data file): the original
// bytes of every part of the data and index file that a change overwrites,
// and the files' lengths before the change. It exists only while a change is
// being brought to disk (store/set_change.h); one found at open belongs to a
// change that never finished and puts the set back as it was before it.
//
//   offset width field
//   0      64    header slot 0
//   64     64    header slot 1
//   128    ...   images, one after another: file (1 byte: 0 data, 1 index),
//                offset (8), length n (4), then the n original bytes
//
//   header slot:
//   0      4     "KVJ2"
//   4      4     sequence number (the slot with the higher one holds)
//   8      4     number of images it covers
//   12     8     bytes of images it covers (from offset 128)
//   20     4     checksum of those bytes: FNV-1a, 32 bits
//   24     8     length of the data file before the change
//   32     8     length of the index file before the change
//   40     4     checksum of slot bytes 0-39: FNV-1a, 32 bits
//   44     20    zero
//
// All numbers are little-endian. A slot is written only after the images it
// covers are on the medium, and the set is changed only after the slot is;
// so a journal without a whole slot belongs to a change that had not touched
// the set yet, and it is discarded. A whole slot whose images are short or do
// not match their checksum means the journal itself was damaged: it is kept
// and the set is refused (10180).
//
// An older journal form ("KVJ1", whole images with the checksum last, see
// DecodeWholeImageJournal) is still played back when it is whole.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/dos_file.h"

namespace store {

constexpr std::size_t kJournalSlotBytes = 64;
constexpr std::size_t kJournalHeaderBytes = 2 * kJournalSlotBytes;
constexpr std::size_t kJournalImageHeadBytes = 13;

struct JournalSlot {
  std::uint32_t sequence = 0;
  std::uint32_t images = 0;
  std::uint64_t image_bytes = 0;
  std::uint32_t image_checksum = 0;
  std::uint64_t original_length[2] = {0, 0};  // data, index
};

struct JournalImage {
  int file = 0;  // 0 data, 1 index
  std::uint64_t offset = 0;
  std::vector<std::uint8_t> bytes;
};

// FNV-1a, continued from hash (start with kFnvStart).
constexpr std::uint32_t kFnvStart = 2166136261u;
std::uint32_t JournalChecksum(std::uint32_t hash, std::span<const std::uint8_t> bytes);

void EncodeJournalSlot(const JournalSlot& slot, std::uint8_t out[kJournalSlotBytes]);
// The slot that holds among the two at the start of a journal (header is the
// first kJournalHeaderBytes bytes, or fewer when the file is shorter);
// nothing when neither is whole.
std::optional<JournalSlot> DecodeJournalHeader(std::span<const std::uint8_t> header);

// Appends one image to out.
void EncodeJournalImage(const JournalImage& image, std::vector<std::uint8_t>& out);
// Decodes the image at the start of bytes; its size in *used. False when
// bytes are too short for it or its file is not 0 or 1.
bool DecodeJournalImage(std::span<const std::uint8_t> bytes, JournalImage* image,
                        std::size_t* used);

// Every image of a whole journal held in memory, checked as playback checks
// it: kWhole with the images, kIncomplete (to be discarded), kDamaged.
enum class JournalState { kWhole, kIncomplete, kDamaged };
JournalState DecodeJournal(std::span<const std::uint8_t> bytes, JournalSlot* slot,
                           std::vector<JournalImage>* images);

// The older form: "KVJ1", image count (4), images of file (1), offset (4),
// length (4) and bytes, FNV-1a of all before it (4). False unless whole.
bool DecodeWholeImageJournal(std::span<const std::uint8_t> bytes,
                             std::vector<JournalImage>* images);

// What settling a set's journal found.
enum class JournalOutcome { kNone, kDiscarded, kPlayedBack };

// Settles the journal at journal_path for the set whose files are open (index
// kNoDosHandle for a set without keys): a whole one is written back, the
// files cut to their lengths before the change and synced, and the journal
// deleted; an incomplete one is deleted. 0, or 10180 when the journal is
// damaged or could not be read, written back or deleted (then it stays).
std::uint16_t SettleJournal(const std::string& journal_path, platform::DosHandle data_file,
                            platform::DosHandle index_file, JournalOutcome* outcome = nullptr);

// The same for a set that is not open: its files are opened by name
// (store/idx_format.h) for the time of it.
std::uint16_t SettleSetJournal(const std::string& set_name, JournalOutcome* outcome);

}  // namespace store
