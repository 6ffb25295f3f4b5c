#include "core/person_codes.h"

#include <algorithm>
#include <array>
#include <utility>

#include "core/names.h"

namespace core {
namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 10> kCodes = {{
    {"#h", "Wird als Heiliger verehrt"},
    {"#b", "b\x81rgerlich: "},
    {"#p", "Professor "},
    {"#e", "nobelpreis "},
    {"#n", "egr\x81nder "},
    {"#r", "r\x84sident "},
    {"#i", "Erfinder "},
    {"#s", "Entdecker "},
    {"#a", "Entwickler "},
    {"#t", "Erbauer "},
}};

Text Expanded(std::string_view text) {
  Text t(text);
  ExpandPersonCodes(t);
  return t;
}

}  // namespace

void ExpandPersonCodes(Text& text) {
  if (text.find('#') == Text::npos) return;
  for (const auto& [code, replacement] : kCodes) ReplaceAll(text, code, replacement);
}

std::optional<Text> CompressPersonCodes(std::string_view description) {
  // Replace the longest texts first so that a shorter one never splits a longer.
  std::array<std::size_t, kCodes.size()> order{};
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [](std::size_t a, std::size_t b) {
    return kCodes[a].second.size() > kCodes[b].second.size();
  });
  Text coded(description);
  for (std::size_t i : order) ReplaceAll(coded, kCodes[i].second, kCodes[i].first);
  if (Expanded(coded) == description) return coded;
  if (Expanded(description) == description) return Text(description);
  return std::nullopt;
}

}  // namespace core
