#include "core/keys.h"

namespace core {

std::string WordKey(std::uint16_t value) {
  return {static_cast<char>(value >> 8), static_cast<char>(value & 0xFF)};
}

std::uint16_t WordOfKey(std::string_view key) {
  if (key.size() < 2) return 0;
  return static_cast<std::uint16_t>(static_cast<unsigned char>(key[0]) * 256 +
                                    static_cast<unsigned char>(key[1]));
}

std::string LongKey(std::uint32_t value) {
  return WordKey(static_cast<std::uint16_t>(value / 65535)) +
         WordKey(static_cast<std::uint16_t>(value % 65535));
}

std::uint32_t LongOfKey(std::string_view key) {
  if (key.size() < 4) return 0;
  return static_cast<std::uint32_t>(WordOfKey(key)) * 65535u + WordOfKey(key.substr(2));
}

}  // namespace core
