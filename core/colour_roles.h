// The 27 colour roles of the text screen. Every element the sheet printer draws
// takes its attribute (background * 16 + foreground) from one role. Each console
// (core/console.h) holds its table: a copy of the first 27 bytes of the sheet
// printer's settings record, which the screen primitives and the help viewer
// read. SetColourTable replaces it.
#pragma once

#include <array>
#include <cstdint>

namespace core {

enum class Role : std::uint8_t {
  kDesktop = 0,
  kTitleLine = 1,
  kStatusLine = 2,
  kStatusKey = 3,
  kDialogBackground = 4,
  kDialogTitle = 5,
  kDialogFrame = 6,
  kDialogLabel = 7,
  kActiveField = 8,  // the field being edited or chosen
  kFieldValue = 9,
  kShadow = 10,
  kMenuTitle = 11,
  kMenuFrame = 12,
  kMenuText = 13,
  kMenuBar = 14,
  kHotKey = 15,
  kUnused16 = 16,
  kHelpBackground = 17,
  kHelpTitle = 18,
  kHelpFrame = 19,
  kHelpText = 20,
  kHelpColour1 = 21,
  kHelpColour2 = 22,
  kHelpColour3 = 23,
  kSelectedReference = 24,
  kReference = 25,
  kUnused26 = 26,
};

constexpr int kColourRoles = 27;
using ColourTable = std::array<std::uint8_t, kColourRoles>;

// The table of a console until the settings are applied: the colour adapter's
// scheme.
constexpr ColourTable kStartColours = {1,   112, 112, 7,   119, 31, 112, 112, 23,
                                       113, 8,   31,  112, 112, 23, 116, 8,   51,
                                       31,  48,  48,  31,  62,  63, 20,  52,  8};

class Console;

// The attribute of a role in the console's table.
std::uint8_t ColourOf(const Console& console, Role role);
const ColourTable& ColourTableOf(const Console& console);
void SetColourTable(Console& console, const ColourTable& table);

}  // namespace core
