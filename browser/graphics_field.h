// The browser's input field on the graphics screen, in font 1: the text in red
// on the field colour with "_" in the free cells and a cursor line under the
// current cell (three lines in insert mode) while editing; the text in blue,
// padded with blanks, once the field is left.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "browser/field_editor.h"
#include "browser/graphics_screen.h"
#include "core/dates.h"
#include "platform/delay.h"
#include "platform/keystroke.h"
#include "platform/speaker.h"

namespace browser {

// Where a dialog's commands come from: the keyboard, and an idle routine called
// while no key is waiting, which may produce a command (a click on a dialog's
// hint line, say); and the speaker that answers a refused key.
struct DialogInput {
  platform::KeystrokeSource& keys;
  platform::Delay& delay;  // takes the idle waits between two looks
  platform::Speaker& speaker;
  std::function<std::optional<core::Command>()> idle;
  // The next command: a key, or what the idle routine produced.
  core::Command Next();
};

constexpr int kFieldColour = 15;

// Edits until a leaving key; returns that command.
core::Command EditFieldOnScreen(GraphicsScreen& screen, FieldState& field, int x, int y,
                                int field_colour, const LeavingKeys& leaving, DialogInput& input);
// Draws a field in its left state (blue text, blanks to the maximal length).
void DrawLeftField(GraphicsScreen& screen, const core::Text& text, int max_length, int x, int y,
                   int field_colour);

core::Command EditTextOnScreen(GraphicsScreen& screen, core::Text& text, int max_length, int x,
                               int y, int field_colour, bool upper_case, const LeavingKeys& leaving,
                               DialogInput& input);
// Whole numbers: shown without leading blanks, an empty field for 0; an empty
// field gives 0. `signed_field` takes a leading "-".
core::Command EditNumberOnScreen(GraphicsScreen& screen, std::int32_t& value, int width, int x,
                                 int y, int field_colour, bool signed_field,
                                 const LeavingKeys& leaving, DialogInput& input);
// A date typed as DDMMYYYY and completed with today's date (date_arithmetic.h).
core::Command EditDateOnScreen(GraphicsScreen& screen, core::PackedDate& date, int x, int y,
                               int field_colour, const LeavingKeys& leaving, DialogInput& input);

}  // namespace browser
