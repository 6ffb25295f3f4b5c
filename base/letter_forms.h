// The usual German form of a Latin letter that code page 437 lacks: œ → oe,
// Ø → Ö, ł → l, č → c, ő → ö. Used where outside text (an iCalendar file)
// must be stored in the code page and a '?' would lose the letter.
#pragma once

namespace base {

// The form in code page 437 bytes, or nullptr when the code point is none of
// these letters (letters the code page has are not in the table).
const char* GermanLetterForm(char32_t code_point);

}  // namespace base
