#include "browser/line_list.h"

namespace browser {

void LineList::Clear() {
  for (auto& l : lines_) l.clear();
  count_ = 0;
}

bool LineList::Store(std::string_view line) {
  if (count_ >= kListLines) return false;
  lines_[count_++] = core::Text(line.substr(0, 80));
  return true;
}

void LineList::KeepTogether(int n) {
  while (count_ < kListLines && count_ / kPageLines != (count_ + n) / kPageLines) Store("");
}

const core::Text& LineList::line(int i) const {
  static const core::Text kEmpty;
  return i >= 1 && i <= count_ ? lines_[i - 1] : kEmpty;
}

int LineList::LastNonEmptyLine() const {
  for (int i = count_; i >= 1; --i)
    if (!lines_[i - 1].empty()) return i;
  return 0;
}

int LineList::Pages() const {
  int last = LastNonEmptyLine();
  return last == 0 ? 1 : (last - 1) / kPageLines + 1;
}

bool PageCursor::Previous() {
  if (first_line <= 1) return false;
  --page;
  first_line -= kPageLines;
  return true;
}

bool PageCursor::Next(int line_count) {
  if (line_count < first_line + kPageLines) return false;
  ++page;
  first_line += kPageLines;
  return true;
}

bool IsAnniversary(int years) {
  if (years <= 0) return false;
  if (years % 100 == 0) return true;
  switch (years) {
    case 5:
    case 10:
    case 15:
    case 20:
    case 25:
    case 50:
    case 75:
    case 125:
    case 150:
    case 250:
    case 750:
      return true;
    default:
      return false;
  }
}

namespace {
constexpr char kSpinner[4] = {'\xB3', '/', '\xC4', '\\'};
}  // namespace

char ProgressSpinner::Step() {
  char c = kSpinner[position_];
  position_ = (position_ + 1) % 4;
  return c;
}

char ProgressSpinner::Current() const {
  return kSpinner[position_];
}

core::Text StripColourBytes(std::string_view line) {
  core::Text out;
  for (char c : line)
    if (static_cast<unsigned char>(c) > 15) out += c;
  return out;
}

}  // namespace browser
