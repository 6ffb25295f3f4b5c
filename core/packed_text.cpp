#include "core/packed_text.h"

#include <algorithm>
#include <array>

namespace core {
namespace {

constexpr std::array<int, 256> kCodeOf = [] {
  std::array<int, 256> t{};
  for (auto& v : t) v = -1;
  for (std::size_t i = 0; i < kPackAlphabet.size(); ++i)
    t[static_cast<unsigned char>(kPackAlphabet[i])] = static_cast<int>(i);
  return t;
}();

}  // namespace

std::size_t UnpackTextInto(std::string_view packed, char* out) {
  // A character takes at most three codes, so the first 383 bytes hold every
  // code that can reach the 255 characters kept. Codes are taken a byte at a
  // time where both halves are plain characters (most bytes of a text), and
  // one half at a time around escapes.
  constexpr std::size_t kBytesUsed = (3 * kMaxTextLength + 1) / 2;
  const auto* bytes = reinterpret_cast<const unsigned char*>(packed.data());
  const std::size_t codes = 2 * std::min(packed.size(), kBytesUsed);
  auto code_at = [bytes](std::size_t k) -> unsigned {
    const unsigned byte = bytes[k / 2];
    return k % 2 == 0 ? byte >> 4 : byte & 0x0F;
  };
  std::size_t length = 0, k = 0;
  while (k < codes && length < kMaxTextLength) {
    if (k % 2 == 0) {
      const unsigned byte = bytes[k / 2];
      if (byte < 0xF0 && (byte & 0x0F) != 0x0F) {
        out[length++] = kPackAlphabet[byte >> 4];
        if (length == kMaxTextLength) break;
        out[length++] = kPackAlphabet[byte & 0x0F];
        k += 2;
        continue;
      }
    }
    const unsigned code = code_at(k);
    if (code < 15) {
      out[length++] = kPackAlphabet[code];
      ++k;
    } else {
      if (k + 3 > codes) break;  // an escape cut off by the end of the text
      out[length++] = static_cast<char>(code_at(k + 1) * 16 + code_at(k + 2));
      k += 3;
    }
  }
  if (length > 0 && out[length - 1] == ' ') --length;
  return length;
}

Text UnpackText(std::string_view packed) {
  // Decoded into a buffer on the stack: the texts are short and read by the
  // thousand in the searches.
  char out[kMaxTextLength];
  return Text(out, UnpackTextInto(packed, out));
}

bool PackedTextWhole(std::string_view packed) {
  const std::size_t codes = packed.size() * 2;
  auto code_at = [&](std::size_t k) {
    auto byte = static_cast<unsigned char>(packed[k / 2]);
    return k % 2 == 0 ? byte >> 4 : byte & 0x0F;
  };
  std::size_t length = 0;
  for (std::size_t k = 0; k < codes; ++length) {
    if (code_at(k++) < 15) continue;
    if (k + 2 > codes) return false;
    const int character = code_at(k) * 16 + code_at(k + 1);
    k += 2;
    if (character < 0x20) return false;
  }
  // The last code may be the blank that fills an odd half byte.
  return length <= kMaxTextLength + 1;
}

std::size_t PackedSize(std::string_view text) {
  std::size_t codes = 0;
  for (char c : text) codes += kCodeOf[static_cast<unsigned char>(c)] >= 0 ? 1 : 3;
  return (codes + 1) / 2;
}

std::string PackText(std::string_view text) {
  // The codes go into a buffer of half bytes first, then are joined in pairs
  // into a string made at its final size once.
  constexpr std::size_t kStackCodes = 3 * 512;
  unsigned char stack_codes[kStackCodes];
  std::string heap_codes;
  unsigned char* code = stack_codes;
  if (3 * text.size() + 1 > kStackCodes) {
    heap_codes.resize(3 * text.size() + 1);
    code = reinterpret_cast<unsigned char*>(heap_codes.data());
  }
  std::size_t codes = 0;
  for (char c : text) {
    const int known = kCodeOf[static_cast<unsigned char>(c)];
    if (known >= 0) {
      code[codes++] = static_cast<unsigned char>(known);
    } else {
      const auto byte = static_cast<unsigned char>(c);
      code[codes++] = 15;
      code[codes++] = static_cast<unsigned char>(byte >> 4);
      code[codes++] = static_cast<unsigned char>(byte & 0x0F);
    }
  }
  if (codes % 2 == 1) code[codes++] = 0;  // the filling blank the decoder drops
  std::string out(codes / 2, '\0');
  for (std::size_t i = 0; i < out.size(); ++i)
    out[i] = static_cast<char>(code[2 * i] << 4 | code[2 * i + 1]);
  return out;
}

bool PackRoundTrips(std::string_view text) {
  return text.empty() || text.back() != ' ' || text.size() % 2 == 1;
}

Text UnscrambleText(std::string_view scrambled) {
  Text out(scrambled);
  for (std::size_t i = 0; i < out.size(); ++i)
    out[i] = static_cast<char>((static_cast<unsigned char>(out[i]) - (i + 1) - kScrambleKey) & 0xFF);
  return out;
}

std::string ScrambleText(std::string_view text) {
  std::string out(text);
  for (std::size_t i = 0; i < out.size(); ++i)
    out[i] = static_cast<char>((static_cast<unsigned char>(out[i]) + (i + 1) + kScrambleKey) & 0xFF);
  return out;
}

}  // namespace core
