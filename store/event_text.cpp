#include "store/event_text.h"

#include <vector>

namespace store {

using core::Text;

bool IsLowerCaseLetter(unsigned char c) {
  if (c >= 'a' && c <= 'z') return true;
  switch (c) {
    case 0x81:
    case 0x82:
    case 0x83:
    case 0x84:
    case 0x85:
    case 0x86:
    case 0x87:
    case 0x88:
    case 0x89:
    case 0x8A:
    case 0x8B:
    case 0x8C:
    case 0x8D:
    case 0x91:
    case 0x93:
    case 0x94:
    case 0x95:
    case 0x96:
    case 0x97:
    case 0x98:
    case 0xA0:
    case 0xA1:
    case 0xA2:
    case 0xA3:
    case 0xA4:
    case 0xE1:
      return true;
    default:
      return false;
  }
}

std::optional<Text> LayOutEventText(std::string_view text, std::size_t max_length) {
  std::vector<Text> words;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find(' ', pos);
    if (end == std::string_view::npos) end = text.size();
    if (end > pos) words.emplace_back(text.substr(pos, end - pos));
    pos = end + 1;
  }
  std::vector<Text> lines;
  Text line;
  const std::size_t width = kEventLineLength - 1;
  for (std::size_t i = 0; i < words.size(); ++i) {
    Text word = words[i];
    while (word.size() > width) {  // a word too long for any line is cut
      if (!line.empty()) lines.push_back(line), line.clear();
      lines.push_back(word.substr(0, width));
      word = word.substr(width);
    }
    if (line.empty()) {
      line = word;
    } else if (line.size() + 1 + word.size() <= width) {
      line += " " + word;
    } else {
      // Keep "Ein-" with a following "und" on the same line.
      std::size_t last_blank = line.rfind(' ');
      if (line.back() == '-' && IsLowerCaseLetter(static_cast<unsigned char>(word[0])) &&
          last_blank != Text::npos && line.size() - last_blank - 1 + 1 + word.size() <= width) {
        Text moved = line.substr(last_blank + 1);
        line.resize(last_blank);
        lines.push_back(line);
        line = moved + " " + word;
      } else {
        lines.push_back(line);
        line = word;
      }
    }
  }
  if (!line.empty()) lines.push_back(line);
  if (lines.size() > kEventLines) return std::nullopt;
  Text out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    out += lines[i];
    if (i + 1 < lines.size()) out.append(kEventLineLength - lines[i].size(), ' ');
  }
  if (out.size() > max_length) return std::nullopt;
  return out;
}

Text JoinEventLines(std::string_view stored) {
  Text text(stored);
  for (std::size_t position : {std::size_t{180}, std::size_t{120}, std::size_t{60}}) {
    if (text.size() <= position) continue;
    Text before = text.substr(0, position);
    Text after = text.substr(position);
    while (!before.empty() && before.back() == ' ') before.pop_back();
    if (!before.empty() && before.back() == '-' && !after.empty() &&
        IsLowerCaseLetter(static_cast<unsigned char>(after[0]))) {
      before.pop_back();
      text = before + after;
    } else {
      text = before + " " + after;
    }
  }
  return text;
}

}  // namespace store
