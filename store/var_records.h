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
// Status through IdxOk()/IdxError() as in the engine.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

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

}  // namespace store
