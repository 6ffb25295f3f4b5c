// The packed text of the sheet printer's help topics: a stream of 4-bit codes,
// the low half of each byte first.
//   code 0..14   entry 0..14 of the file's character table
//   code 15      escape: the next two codes are one character, low four bits
//                first, then the high four bits
// A packed text of n bytes decodes bytes 0 .. n-2; its last byte is never
// decoded. An escape cut short by the end of the text is dropped, which is how
// the encoder pads an odd number of codes.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace help {

using CharTable = std::array<char, 15>;

// Decodes a packed text. Never reads beyond packed; an empty text or one of a
// single byte decodes to nothing.
std::string DecodeHelpText(const CharTable& table, std::string_view packed);

// The packed form of text, ending with the one byte that is not decoded.
std::string EncodeHelpText(const CharTable& table, std::string_view text);

// The 15 bytes that occur most often in the texts (ties by the lower byte), so
// that they take one code instead of three. Unused entries are blanks.
CharTable ChooseCharTable(std::string_view all_text);

}  // namespace help
