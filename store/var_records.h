// Variable-length records: chains of fixed-size records ("sections") of a set.
// One section buffer serves every set; it is reserved once with VarStart
// (explicit length) or VarFit (the record length of a set) and released with
// VarStop. The buffer keeps the longest record length asked for, so sets of
// different record lengths can share it.
//
// Section layout (L = record length of the set):
//   first section:        0..L-7 data (up to L-6 bytes), L-6 count (16 bits),
//                         L-4 next section (32 bits, 0 = last)
//   continuation section: 0 = 1, 1..L-7 data (up to L-7 bytes), L-6 count,
//                         L-4 next section
// The engine calls below report through IdxOk()/IdxError(); the functions on a
// data file's bytes at the end report by their result.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/bytes.h"
#include "store/idx_engine.h"

namespace store {

void VarStart(std::int32_t length);
void VarFit(IdxHandle handle);
void VarStop();

// Stores data.size() bytes; ref receives the first section.
void VarAdd(IdxHandle handle, RecordRef& ref, std::span<const std::uint8_t> data);
// The longest record a chain may hold.
constexpr std::size_t kVarMaxRecordBytes = 65520;

// Reads at most buffer.size() bytes of record ref; n receives the count read.
// A buffer of kVarMaxRecordBytes or more reads the whole record, and a chain
// that does not end within it (a loop) is 10190.
void VarRead(IdxHandle handle, RecordRef ref, std::span<std::uint8_t> buffer, std::size_t& n);
// Replaces the content of record ref; ref stays the same.
void VarReplace(IdxHandle handle, RecordRef ref, std::span<const std::uint8_t> data);
// Frees every section of record ref.
void VarRemove(IdxHandle handle, RecordRef ref);

// --- One section's bytes ---

// The count and the link to the next section (0 = last) of a section of
// `length` bytes; the caller has the whole section in hand.
struct VarSectionLinks {
  std::size_t count = 0;
  RecordRef next = 0;
};
inline VarSectionLinks DecodeVarSection(const std::uint8_t* section, std::size_t length) {
  return {base::GetU16(section + length - 6), base::GetI32(section + length - 4)};
}

// Fills section (L bytes) with a first or continuation section holding chunk
// (at most L-6 or L-7 bytes) and the link to next; unused bytes are zero.
void EncodeVarSection(std::span<std::uint8_t> section, bool continuation,
                      std::span<const std::uint8_t> chunk, RecordRef next);

// --- Whole data files in memory, without the engine ---

// Appends the sections of record to out as a fresh set holding `allocated`
// records would add them: its continuations from the last chunk to the first,
// then its first section. allocated counts them; the result is the first
// section's number, the record's reference.
RecordRef AppendVarRecord(std::string& out, std::uint32_t length, std::uint32_t& allocated,
                          std::string_view record);

// Record 0 of a fresh set of `allocated` records of `length` bytes (no free
// record, not in use), `length` bytes long.
std::string FreshDataHeader(std::uint32_t allocated, std::uint32_t length, std::uint32_t key_count);

// The data file of a fresh set holding records, added one after the other:
// header (no free record, record length `length`, key_count keys), then each
// record's continuation sections from its last chunk to its first, then its
// first section, whose number refs receives. Lets a builder write a whole set
// with one write.
std::string LayOutVariableRecords(const std::vector<std::string>& records, std::uint32_t length,
                                  std::uint32_t key_count, std::vector<RecordRef>* refs);

// A variable record read from a data file's bytes, and the sections it takes.
struct RawVarRecord {
  RecordRef first = 0;
  std::string data;
  std::vector<std::uint32_t> sections;
};

// Reads the chain whose first section is `first` from file (records of
// `length` bytes, record 0 the header, `records` records after it). False
// when the chain is broken: a section out of range, marked in `taken` or met
// twice, a first section marked as continuation or the reverse, a count
// beyond its section (or 0 in the first), or more than kVarMaxRecordBytes.
bool ReadRawVarRecord(std::string_view file, std::size_t length, std::uint32_t records,
                      std::uint32_t first, const std::vector<char>& taken, RawVarRecord* out);

}  // namespace store
