// The furniture of the sheet printer's screen: menu and dialog frames with
// title bar and shadow, the desktop with its title and status lines, the message
// area and the key help of the status line, and the spinner of long work, on
// the screen of a console (which keeps the desktop title and the spinner's
// step). Everything is drawn in the console's colour roles (core/colour_roles.h).
//
// Row 25 is the status line: the message area in columns 2-29 (ShowMessage), the
// spinner at column 29, a "│" at column 31, the key help in columns 32-79 (ShowKeys).
#pragma once

#include <string_view>

#include "core/text.h"

namespace core {

class Console;

constexpr int kMessageColumn = 2;
constexpr int kMessageWidth = 28;
constexpr int kKeysColumn = 32;
constexpr int kKeysWidth = 48;
constexpr int kMessageCount = 21;
constexpr int kKeysCount = 17;

// A filled box in style 0 with the title centred on its first inner row in the
// title colour, a separator on the second, and the shadow. The title is cut to 30
// characters.
void OpenMenuFrame(Console& console, std::string_view title, int column, int row, int width,
                   int height);
void OpenDialogFrame(Console& console, std::string_view title, int column, int row, int width,
                     int height);

// The title texts of the desktop's row 1 (written from column 2) and the version
// text at column 68. The program sets them before the first DrawDesktop.
void SetDesktopTitle(Console& console, const Text& title);
constexpr std::string_view kVersionText = "Version 4.20";
void DrawDesktop(Console& console);

// Message number 1-21 at column 2 of row 25, padded to 28 characters; any other
// number clears the area. tail (code page 437) follows the text, after a blank.
void ShowMessage(Console& console, int number);
void ShowMessage(Console& console, int number, const Text& tail);
// Key help number 1-17 from column 32 of row 25 (48 characters); 0 or an unknown
// number clears the area. Text between "[" and "]" is drawn in the key colour and
// the brackets as blanks. disk_letter is the drive named by key help 9.
void ShowKeys(Console& console, int number, char disk_letter = 'A');
// The texts, as code page 437 (empty for numbers without a text).
const Text& MessageText(int number);
Text KeysText(int number, char disk_letter = 'A');

// Shows the next character of the cycle | / ─ \ at column 29 of row 25.
void Spinner(Console& console);

}  // namespace core
