// Index keys of numbers: byte strings whose byte-wise order is the numbers' order.
//   WordKey(v)  2 bytes, high byte first
//   LongKey(v)  WordKey(v div 65535) + WordKey(v mod 65535)   (base 65535, not 65536)
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace core {

std::string WordKey(std::uint16_t value);
std::uint16_t WordOfKey(std::string_view key);  // reads the first 2 bytes
std::string LongKey(std::uint32_t value);       // value below 65535 * 65536
std::uint32_t LongOfKey(std::string_view key);  // reads the first 4 bytes

}  // namespace core
