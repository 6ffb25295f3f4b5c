// German names of months and weekdays, the fixed text forms of dates, and the
// small text operations both programs share. All results are code page 437 texts
// cut to the maximal length each operation names.
#pragma once

#include <string_view>

#include "core/dates.h"
#include "core/text.h"

namespace core {

// Month name of date.month (long at most 9, short at most 5 characters). For a
// month outside 1-12 `text` is left unchanged and false returned.
bool MonthName(const PackedDate& date, bool short_form, Text& text);
Text MonthName(int month, bool short_form);  // "" outside 1-12
// Sets *clamped as ToDayNumber does for a date outside the calendar.
Text WeekdayName(const PackedDate& date, bool* clamped = nullptr);
Text WeekdayNameOf(int weekday);  // 0 = Samstag ... 6 = Freitag
Text DayText(const PackedDate& date);
Text YearText(const PackedDate& date);    // right-aligned in 4
Text DateDigits(const PackedDate& date);  // DDMMYYYY, "" for the empty date
PackedDate DateFromDigits(std::string_view digits);
Text DateText(const PackedDate& date);       // DD.MM.YYYY or 10 blanks
Text ShortDateText(const PackedDate& date);  // "5. Mai. 1992", "um 800", ...

Text NaturalName(std::string_view stored);  // "Family, Given" -> "Given Family"
// The same into out (room for kNaturalNameLength characters); gives the length.
inline constexpr std::size_t kNaturalNameLength = 50;
std::size_t NaturalNameInto(std::string_view stored, char* out);
void ReplaceAll(Text& text, std::string_view pattern, std::string_view replacement);
Text FoldUpper(std::string_view text);
Text SearchFold(std::string_view text);
// The same into out (room for text.size() characters); gives the length.
std::size_t SearchFoldInto(std::string_view text, char* out);
// Whether SearchFold(text) holds folded_term (not empty). A term without "S"
// and "ß" is looked for in text itself, each character folded as it is
// compared: the pairs "SS" that become "ß" can then take no part in a match.
bool SearchFoldContains(std::string_view text, std::string_view folded_term);
void TrimLeadingBlanks(Text& text);
void PadRight(Text& text, std::size_t length);
Text RepeatChar(char c, std::size_t n);
bool BytesDiffer(const void* a, const void* b, std::size_t n);

}  // namespace core
