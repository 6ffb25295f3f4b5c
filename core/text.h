// Texts of the programs: code page 437 byte strings of at most 255 bytes, the
// length-prefixed strings of the stored formats. A std::string holds the bytes;
// operations that produce text cut it to their maximal length.
#pragma once

#include <cstddef>
#include <string>

namespace core {

using Text = std::string;
constexpr std::size_t kMaxTextLength = 255;

// Cuts text to at most max_length bytes.
inline void CutText(Text& text, std::size_t max_length = kMaxTextLength) {
  if (text.size() > max_length) text.resize(max_length);
}

// German letters in code page 437.
namespace cp {
constexpr char kAe = '\x84';       // ä
constexpr char kOe = '\x94';       // ö
constexpr char kUe = '\x81';       // ü
constexpr char kAeUpper = '\x8E';  // Ä
constexpr char kOeUpper = '\x99';  // Ö
constexpr char kUeUpper = '\x9A';  // Ü
constexpr char kSz = '\xE1';       // ß
constexpr char kDagger = '\xE8';   // † in the programs' fonts
}  // namespace cp

}  // namespace core
