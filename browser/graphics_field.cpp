#include "browser/graphics_field.h"

#include <cstdlib>

#include "browser/date_arithmetic.h"
#include "core/names.h"
#include "core/signals.h"
#include "platform/delay.h"

namespace browser {
namespace {

constexpr int kRed = 4, kBlue = 1, kCell = 8, kTextHeight = 12;

void DrawEditing(GraphicsScreen& s, const FieldState& f, int x, int y, int colour) {
  core::Text shown = f.text;
  if (static_cast<int>(shown.size()) < f.max_length)
    shown.append(static_cast<std::size_t>(f.max_length) - shown.size(), '_');
  s.DrawText(1, shown, x, y, kRed, colour);
}

void DrawCursor(GraphicsScreen& s, const FieldState& f, int x, int y, int colour) {
  const int cx = x + (f.cursor - 1) * kCell;
  const int rows = f.insert ? 3 : 1;
  for (int r = 0; r < rows; ++r) s.HorizontalLine(cx, cx + kCell - 1, y + kTextHeight + r, colour);
}

}  // namespace

core::Command DialogInput::Next() {
  for (;;) {
    if (!idle || keys.KeyAvailable()) return core::TranslateKeystroke(keys.ReadKey());
    if (idle) {
      if (std::optional<core::Command> command = idle()) return *command;
    }
    delay.WaitForInput(platform::kIdleWaitMs);
  }
}

void DrawLeftField(GraphicsScreen& s, const core::Text& text, int max_length, int x, int y,
                   int field_colour) {
  // The cells below the text hold the cursor lines; clear them with the field.
  s.FillRectangle(x, y + kTextHeight, x + max_length * kCell - 1, y + kTextHeight + 2,
                  field_colour);
  s.DrawPaddedText(1, text, x, y, max_length, kBlue, field_colour);
}

core::Command EditFieldOnScreen(GraphicsScreen& s, FieldState& f, int x, int y, int colour,
                                const LeavingKeys& leaving, DialogInput& input) {
  DrawEditing(s, f, x, y, colour);
  for (;;) {
    DrawCursor(s, f, x, y, kRed);
    const core::Command command = input.Next();
    DrawCursor(s, f, x, y, colour);
    bool beeped = false;
    const core::KeyAction step = FieldHandle(f, command, leaving, &beeped).action;
    if (beeped) core::ShortBeep(input.speaker);
    if (step == core::KeyAction::kLeave) {
      f.text = FieldResult(f);
      DrawLeftField(s, f.text, f.max_length, x, y, colour);
      return command;
    }
    if (step == core::KeyAction::kRedraw) DrawEditing(s, f, x, y, colour);
  }
}

core::Command EditTextOnScreen(GraphicsScreen& s, core::Text& text, int max_length, int x, int y,
                               int colour, bool upper_case, const LeavingKeys& leaving,
                               DialogInput& input) {
  FieldState f = FieldState::Begin(FieldType::kText, text, max_length, upper_case);
  core::Command end = EditFieldOnScreen(s, f, x, y, colour, leaving, input);
  text = f.text;
  return end;
}

core::Command EditNumberOnScreen(GraphicsScreen& s, std::int32_t& value, int width, int x, int y,
                                 int colour, bool signed_field, const LeavingKeys& leaving,
                                 DialogInput& input) {
  const core::Text shown = value == 0 ? "" : std::to_string(value);
  FieldState f = FieldState::Begin(
      signed_field ? FieldType::kSignedWhole : FieldType::kUnsignedWhole, shown, width, false);
  core::Command end = EditFieldOnScreen(s, f, x, y, colour, leaving, input);
  core::Text digits;
  for (char c : f.text)
    if (c != ' ') digits += c;
  const long parsed =
      digits.empty() || digits == "-" ? 0 : std::strtol(digits.c_str(), nullptr, 10);
  value = static_cast<std::int32_t>(parsed);
  DrawLeftField(s, value == 0 ? "" : std::to_string(value), width, x, y, colour);
  return end;
}

core::Command EditDateOnScreen(GraphicsScreen& s, core::PackedDate& date, int x, int y, int colour,
                               const LeavingKeys& leaving, DialogInput& input) {
  s.DrawPaddedText(1, "", x, y, 10, kBlue, colour);
  FieldState f = FieldState::Begin(FieldType::kDateDigits, core::DateDigits(date), 8, false);
  core::Command end = EditFieldOnScreen(s, f, x, y, colour, leaving, input);
  core::Text digits;
  date = CompleteBrowserDate(f.text, core::Today(), &digits);
  s.DrawPaddedText(1, "", x, y, 10, kBlue, colour);
  if (!date.empty() && digits.size() >= 8)
    s.DrawText(1, digits.substr(0, 2) + "." + digits.substr(2, 2) + "." + digits.substr(4, 4), x, y,
               kBlue, colour);
  else if (!date.empty())
    s.DrawText(1, digits, x, y, kBlue, colour);
  return end;
}

}  // namespace browser
