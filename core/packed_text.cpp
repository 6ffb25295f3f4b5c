#include "core/packed_text.h"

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

// For each byte whose two halves are both plain codes: its two characters.
constexpr std::array<std::array<char, 2>, 256> kPairOf = [] {
  std::array<std::array<char, 2>, 256> t{};
  for (std::size_t b = 0; b < 256; ++b)
    if ((b >> 4) < 15 && (b & 0x0F) < 15) t[b] = {kPackAlphabet[b >> 4], kPackAlphabet[b & 0x0F]};
  return t;
}();

}  // namespace

std::size_t UnpackTextInto(std::string_view packed, char* out) {
  std::size_t length = 0;
  const std::size_t codes = packed.size() * 2;
  auto code_at = [&](std::size_t k) {
    auto byte = static_cast<unsigned char>(packed[k / 2]);
    return k % 2 == 0 ? byte >> 4 : byte & 0x0F;
  };
  std::size_t k = 0;
  while (k < codes && length < kMaxTextLength) {
    // Most bytes hold two plain codes: both characters at once.
    if (k % 2 == 0 && length + 2 <= kMaxTextLength) {
      const auto byte = static_cast<unsigned char>(packed[k / 2]);
      if ((byte >> 4) < 15 && (byte & 0x0F) < 15) {
        out[length++] = kPairOf[byte][0];
        out[length++] = kPairOf[byte][1];
        k += 2;
        continue;
      }
    } else if (k + 1 < codes && length + 2 <= kMaxTextLength) {
      // After an escape the codes sit across byte boundaries.
      const int a = code_at(k), b = code_at(k + 1);
      if (a < 15 && b < 15) {
        out[length++] = kPackAlphabet[static_cast<std::size_t>(a)];
        out[length++] = kPackAlphabet[static_cast<std::size_t>(b)];
        k += 2;
        continue;
      }
    }
    int code = code_at(k++);
    if (code < 15) {
      out[length++] = kPackAlphabet[static_cast<std::size_t>(code)];
    } else {
      if (k + 2 > codes) break;  // an escape cut off by the end of the text
      int high = code_at(k++);
      int low = code_at(k++);
      out[length++] = static_cast<char>(high * 16 + low);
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

std::size_t PackedSize(std::string_view text) {
  std::size_t codes = 0;
  for (char c : text) codes += kCodeOf[static_cast<unsigned char>(c)] >= 0 ? 1 : 3;
  return (codes + 1) / 2;
}

std::string PackText(std::string_view text) {
  std::string out;
  out.reserve(PackedSize(text));
  int pending = -1;  // a high half waiting for its low half
  auto put = [&](int code) {
    if (pending < 0) {
      pending = code;
    } else {
      out += static_cast<char>(pending * 16 + code);
      pending = -1;
    }
  };
  for (char c : text) {
    int code = kCodeOf[static_cast<unsigned char>(c)];
    if (code >= 0) {
      put(code);
    } else {
      auto byte = static_cast<unsigned char>(c);
      put(15);
      put(byte >> 4);
      put(byte & 0x0F);
    }
  }
  if (pending >= 0) put(0);  // the filling blank the decoder drops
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
