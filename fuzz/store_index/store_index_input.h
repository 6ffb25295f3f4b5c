// The fuzz input of an indexed set: a 4-byte length n of the data file, the
// data file's n bytes, then the index file's bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace fuzz {

inline std::vector<std::uint8_t> JoinSetFiles(const std::vector<std::uint8_t>& data_file,
                                              const std::vector<std::uint8_t>& index_file) {
  std::vector<std::uint8_t> out(4);
  const auto n = static_cast<std::uint32_t>(data_file.size());
  for (int i = 0; i < 4; ++i)
    out[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(n >> (8 * i));
  out.insert(out.end(), data_file.begin(), data_file.end());
  out.insert(out.end(), index_file.begin(), index_file.end());
  return out;
}

// false when the input is too short to hold the length.
inline bool SplitSetFiles(const std::uint8_t* bytes, std::size_t size,
                          std::vector<std::uint8_t>& data_file,
                          std::vector<std::uint8_t>& index_file) {
  if (size < 4) return false;
  std::uint32_t n = 0;
  for (int i = 0; i < 4; ++i) n |= static_cast<std::uint32_t>(bytes[i]) << (8 * i);
  if (n > size - 4) n = static_cast<std::uint32_t>(size - 4);
  data_file.assign(bytes + 4, bytes + 4 + n);
  index_file.assign(bytes + 4 + n, bytes + size);
  return true;
}

}  // namespace fuzz
