// The fonts of the three sheets: the choice "Schrift" (0-7) picks one of eight
// stroked fonts, and each text role of a sheet sets that font with its own
// stroke thickness, character size and line height. Setting a role changes the
// canvas's current font and scale; the caller advances y by the line height.
#pragma once

#include <array>
#include <string_view>

namespace sheets {

enum class TextRole { kDateLine, kHeading, kSubHeading, kBody };

constexpr int kSheetFontCount = 8;
// The names of the choice, in order.
extern const std::array<std::string_view, kSheetFontCount> kSheetFontNames;

struct RoleStyle {
  int thickness_dots;
  double size_x;
  double size_y;
  int line_units;
};

// The stroked-font number (1, 3, 4, 5, 6, 7, 8, 9) of a choice; a choice out
// of range counts as 0.
int SheetFontNumber(int choice);
const RoleStyle& SheetRoleStyle(int choice, TextRole role);
// Selects the role's font, thickness and size on the canvas; gives its line height.
int SetTextRole(int choice, TextRole role);

}  // namespace sheets
