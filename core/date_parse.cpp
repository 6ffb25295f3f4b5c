#include "core/date_parse.h"

#include <cstdio>

namespace core {
namespace {

bool Digits(std::string_view text, std::size_t pos, std::size_t count, int* value) {
  if (pos + count > text.size()) return false;
  int v = 0;
  for (std::size_t i = pos; i < pos + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    v = v * 10 + (text[i] - '0');
  }
  *value = v;
  return true;
}

}  // namespace

std::optional<PackedDate> ParseDate(std::string_view text) {
  int y = 0, m = 0, d = 0;
  bool ok = false;
  if (text.size() == 10 && text[4] == '-' && text[7] == '-')
    ok = Digits(text, 0, 4, &y) && Digits(text, 5, 2, &m) && Digits(text, 8, 2, &d);
  else if (text.size() == 10 && text[2] == '.' && text[5] == '.')
    ok = Digits(text, 0, 2, &d) && Digits(text, 3, 2, &m) && Digits(text, 6, 4, &y);
  if (!ok) return std::nullopt;
  PackedDate date = PackedDate::Of(y, m, d);
  if (!IsValidDate(date, false)) return std::nullopt;
  return date;
}

std::string IsoDateText(const PackedDate& date) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", YearOf(date), date.month, date.day);
  return buffer;
}

}  // namespace core
