// The line editor of the text screen: one input field at a column and row, edited
// in place until a command of the caller's exit set ends it.
//
// Field kinds and the characters they take:
//   0 free text                 § (0x15) and every character from blank (0x20) on
//   1 numeric                   blank , - . digits L O l o
//   2 16-bit number (EditWord)  as kind 1
//   3 32-bit number (EditLong)  as kind 1
//   4 dates                     as kind 1
//   5 drive and directory       digits : A-Z \ a-z
// In kinds 1-4 "," becomes ".", "O"/"o" becomes "0", "L"/"l" becomes "1", and a
// blank at the first position empties the field. The first character typed into a
// prefilled field replaces its value; after a command key it overwrites in place.
// Ins switches between overwrite and insert (with the insert cursor).
//
// The editor shows the field in the active-field colour with "_" up to the
// maximal length; at the end kinds 0 and 5 are redrawn in the field-value colour.
// The command that ended the editing is returned and kept for LastEditCommand.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <set>

#include "core/dates.h"
#include "core/text.h"

namespace core {

class Console;

enum class FieldKind : int {
  kText = 0,
  kNumeric = 1,
  kWord = 2,
  kLong = 3,
  kDate = 4,
  kPath = 5,
};

using ExitSet = std::set<int>;

// Whether a character is taken by a field of that kind.
bool FieldAccepts(FieldKind kind, std::uint8_t character);

int EditField(Console& console, Text& text, FieldKind kind, int max_length, int column, int row,
              bool upper_case, const ExitSet& exit_set);
int LastEditCommand(const Console& console);

// Free text: cut to max_length, then kind 0.
int EditText(Console& console, Text& text, int max_length, int column, int row, bool upper_case,
             const ExitSet& exit_set);
// Numbers: edited as decimal text; afterwards read back (a text that is no number
// gives 0; a number beyond the type's range is held at its limit, with a short
// beep) and redrawn in the field-value colour, the 16-bit form right-aligned in
// max_length cells, the 32-bit form left-aligned.
int EditWord(Console& console, std::uint16_t& value, int max_length, int column, int row,
             const ExitSet& exit_set);
int EditLong(Console& console, std::int32_t& value, int max_length, int column, int row,
             const ExitSet& exit_set);

}  // namespace core
