#include "help/help_pack.h"

#include <algorithm>
#include <vector>

namespace help {
namespace {

constexpr unsigned kEscape = 15;

}  // namespace

std::string DecodeHelpText(const CharTable& table, std::string_view packed) {
  std::string text;
  if (packed.size() < 2) return text;
  const std::size_t code_count = (packed.size() - 1) * 2;
  auto code_at = [&](std::size_t i) -> unsigned {
    const auto byte = static_cast<unsigned char>(packed[i / 2]);
    return (i % 2 == 0) ? (byte & 0x0Fu) : (byte >> 4);
  };
  text.reserve(code_count);
  for (std::size_t i = 0; i < code_count;) {
    const unsigned code = code_at(i++);
    if (code != kEscape) {
      text.push_back(table[code]);
      continue;
    }
    if (code_count - i < 2) break;  // padding, or an escape cut off by the end
    const unsigned low = code_at(i++);
    const unsigned high = code_at(i++);
    text.push_back(static_cast<char>(low | (high << 4)));
  }
  return text;
}

std::string EncodeHelpText(const CharTable& table, std::string_view text) {
  std::vector<unsigned> codes;
  codes.reserve(text.size() * 3);
  for (const char c : text) {
    const auto* hit = std::find(table.begin(), table.end(), c);
    if (hit != table.end()) {
      codes.push_back(static_cast<unsigned>(hit - table.begin()));
    } else {
      const auto byte = static_cast<unsigned char>(c);
      codes.push_back(kEscape);
      codes.push_back(byte & 0x0Fu);
      codes.push_back(byte >> 4u);
    }
  }
  if (codes.size() % 2 != 0) codes.push_back(kEscape);  // a lone escape decodes to nothing
  std::string packed;
  packed.reserve(codes.size() / 2 + 1);
  for (std::size_t i = 0; i < codes.size(); i += 2) {
    packed.push_back(static_cast<char>(codes[i] | (codes[i + 1] << 4)));
  }
  packed.push_back('\0');  // the byte that is not decoded
  return packed;
}

CharTable ChooseCharTable(std::string_view all_text) {
  std::array<std::size_t, 256> counts{};
  for (const char c : all_text) ++counts[static_cast<unsigned char>(c)];
  std::vector<int> bytes(256);
  for (int b = 0; b < 256; ++b) bytes[static_cast<std::size_t>(b)] = b;
  std::stable_sort(bytes.begin(), bytes.end(), [&](int a, int b) {
    return counts[static_cast<std::size_t>(a)] > counts[static_cast<std::size_t>(b)];
  });
  CharTable table;
  table.fill(' ');
  std::size_t used = 0;
  for (const int b : bytes) {
    if (used == table.size() || counts[static_cast<std::size_t>(b)] == 0) break;
    table[used++] = static_cast<char>(b);
  }
  return table;
}

}  // namespace help
