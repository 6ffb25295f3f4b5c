// World-event texts are stored as lines of 60 characters: each line but the
// last holds at most 59 characters of text and is filled with blanks to 60, so
// that the day view can show characters 1-59 of every block and the sheets can
// join the blocks back into running text.
#pragma once

#include <optional>
#include <string_view>

#include "core/text.h"

namespace store {

constexpr std::size_t kEventLineLength = 60;
constexpr std::size_t kEventLines = 4;  // the lines the day view shows and the sheets join

// The stored form of a running text: broken at blanks into lines of at most 59
// characters (a word longer than that is cut), every line but the last filled
// to 60. A line never ends in "-" before a word starting with a lower-case
// letter, so that joining restores the text. Nothing when the text needs more
// than four lines or the result would be longer than max_length.
std::optional<core::Text> LayOutEventText(std::string_view text, std::size_t max_length = 255);

// Joins stored lines at positions 180, 120 and 60: the part before a position
// loses its trailing blanks; a "-" before a lower-case letter is dropped and the
// parts meet directly, otherwise they are joined with one blank.
core::Text JoinEventLines(std::string_view stored);

// Lower-case letter of code page 437: a-z and the lower-case accented letters.
bool IsLowerCaseLetter(unsigned char c);

}  // namespace store
