// The stored date field of chronicle records, read and written with the
// shared little-endian helpers of base/bytes.h.
#pragma once

#include <string>

#include "base/bytes.h"
#include "core/dates.h"

namespace store {

using base::ByteReader;
using base::PutU16;
using base::PutU32;
using base::PutU8;

// A 5-byte stored date; its length byte must be 0 or 4, else the reader fails.
core::PackedDate ReadDate(ByteReader& reader);
void PutDate(std::string& out, const core::PackedDate& date);

}  // namespace store
