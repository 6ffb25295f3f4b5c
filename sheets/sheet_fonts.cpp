#include "sheets/sheet_fonts.h"

#include "render/canvas.h"

namespace sheets {

const std::array<std::string_view, kSheetFontCount> kSheetFontNames = {
    "Triplex", "Sans-Serif", "Gothic",         "Complex",
    "Script",  "Simplex",    "Triplex Script", "Euro-Style"};

namespace {

constexpr std::array<int, kSheetFontCount> kFontNumbers = {1, 3, 4, 5, 6, 7, 8, 9};

// Per font: date line, heading, sub-heading, body text.
using RoleRow = std::array<RoleStyle, 4>;
constexpr std::array<RoleRow, kSheetFontCount> kRoles = {{
    {{{2, 1.0, 1.0, 132}, {2, 0.5, 0.5, 84}, {1, 0.45, 0.45, 74}, {1, 0.33, 0.33, 44}}},
    {{{2, 1.0, 1.0, 132}, {2, 0.5, 0.5, 84}, {1, 0.45, 0.45, 74}, {1, 0.33, 0.33, 42}}},
    {{{2, 1.0, 1.125, 132}, {2, 0.5, 0.65, 84}, {1, 0.45, 0.6, 74}, {1, 0.4, 0.45, 46}}},
    {{{2, 1.0, 1.0, 140}, {2, 0.5, 0.5, 84}, {1, 0.45, 0.45, 74}, {1, 0.33, 0.33, 42}}},
    {{{2, 1.0, 1.0, 140}, {2, 0.5, 0.5, 84}, {1, 0.45, 0.45, 74}, {1, 0.4, 0.4, 42}}},
    {{{2, 1.0, 1.0, 138}, {2, 0.5, 0.5, 84}, {1, 0.45, 0.45, 74}, {1, 0.4, 0.4, 42}}},
    {{{2, 1.0, 1.0, 132}, {2, 0.5, 0.5, 84}, {1, 0.45, 0.45, 74}, {1, 0.33, 0.33, 42}}},
    {{{2, 0.5, 0.66, 124}, {2, 0.25, 0.33, 84}, {1, 0.25, 0.3, 74}, {1, 0.2, 0.25, 42}}},
}};

int Clamp(int choice) {
  return choice >= 0 && choice < kSheetFontCount ? choice : 0;
}

}  // namespace

int SheetFontNumber(int choice) {
  return kFontNumbers[static_cast<std::size_t>(Clamp(choice))];
}

const RoleStyle& SheetRoleStyle(int choice, TextRole role) {
  return kRoles[static_cast<std::size_t>(Clamp(choice))][static_cast<std::size_t>(role)];
}

int SetTextRole(int choice, TextRole role) {
  const RoleStyle& style = SheetRoleStyle(choice, role);
  render::CanvasSetTextStyle(SheetFontNumber(choice), 0, 1);
  render::CanvasSetLineStyle(0, 0, style.thickness_dots);
  render::CanvasSetCharSize(style.size_x, style.size_y);
  return style.line_units;
}

}  // namespace sheets
