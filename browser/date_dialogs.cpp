#include "browser/date_dialogs.h"

#include "browser/date_arithmetic.h"
#include "browser/dialog_mouse.h"
#include "core/names.h"
#include "core/signals.h"

namespace browser {
namespace {

namespace cmd = core::cmd;

constexpr int kBlack = 0, kWhite = 15, kBlue = 1, kRed = 4;
constexpr int kValueX = 355, kWeekdayX = 447, kDaysX = 387;
constexpr int kRowY[4] = {0, 80, 100, 130};

void DrawTitle(GraphicsScreen& s, const char* title, int x1, int x2) {
  s.DrawText(1, title, x1 + (x2 - x1 - s.TextWidth(1, title)) / 2, 55, kBlack, kWhite);
}

class ArithmeticDialog {
 public:
  ArithmeticDialog(GraphicsScreen& s, Mouse* mouse, platform::KeystrokeSource& keys,
                   platform::Speaker& speaker, DateArithmeticValues& v)
      : s_(s), v_(v), input_{keys, s.delay(), speaker, ClickIdle(mouse, Regions())} {}

  void Run() {
    DrawWindow();
    int row = 1;
    for (;;) {
      core::Command leave = row == 1 ? EditDate1() : row == 2 ? EditDays() : EditDate2();
      const int code = leave.code;
      if (code == cmd::kEsc) return;
      if (code == cmd::kAltF1 || code == cmd::kAltF1 + 1 || code == cmd::kAltF1 + 2)
        row = code - cmd::kAltF1 + 1;
      else if (code == cmd::kUp)
        row = row == 1 ? 3 : row - 1;
      else if (code == cmd::kDown || code == cmd::kEnter)
        row = row == 3 ? 1 : row + 1;
    }
  }

 private:
  static std::vector<ClickRegion> Regions() {
    return {{212, 433, 81, 89, cmd::kAltF1, cmd::kAltF1},
            {212, 433, 101, 109, cmd::kAltF1 + 1, cmd::kAltF1 + 1},
            {212, 433, 132, 140, cmd::kAltF1 + 2, cmd::kAltF1 + 2},
            {210, 233, 162, 173, cmd::kUp, cmd::kUp},
            {242, 264, 162, 173, cmd::kDown, cmd::kDown},
            {275, 329, 162, 173, cmd::kEnter, cmd::kEnter},
            {426, 464, 162, 173, cmd::kEsc, cmd::kEsc}};
  }
  static const LeavingKeys& Leaving() {
    static const LeavingKeys keys = {cmd::kUp,    cmd::kDown,      cmd::kEnter,    cmd::kEsc,
                                     cmd::kAltF1, cmd::kAltF1 + 1, cmd::kAltF1 + 2};
    return keys;
  }

  void DrawWindow() {
    s_.Window(200, 50, 552, 178, kBlack, kWhite, kBlack);
    s_.HorizontalLine(200, 552, 70, kBlack);
    s_.HorizontalLine(200, 552, 158, kBlack);
    s_.HorizontalLine(350, 437, 122, kBlack);
    DrawTitle(s_, "Datumrechnung", 200, 552);
    s_.DrawText(1,
                "\x12 \x18 \x12 \x12 \x19 \x12 \x12 Enter \x12 Feld       \x12 Esc \x12 Zur\x81"
                "ck...",
                210, 162, kBlack, kWhite);
    s_.DrawText(1, "Datum 1", 210, kRowY[1], kBlack, kWhite);
    s_.DrawText(1, "Anzahl Tage", 210, kRowY[2], kBlack, kWhite);
    s_.DrawText(1, "Datum 2", 210, kRowY[3], kBlack, kWhite);
    if (!v_.date1.empty()) ShowDate(1, v_.date1, kBlue);
    if (v_.days != 0) ShowDays(v_.days, kBlue);
    if (!v_.date2.empty()) ShowDate(3, v_.date2, kBlue);
  }

  // A date before the calendar (a first date left unchecked) beeps as it is shown.
  void ShowDate(int row, const core::PackedDate& date, int colour) {
    s_.DrawText(1, core::DateText(date), kValueX, kRowY[row], colour, kWhite);
    bool clamped = false;
    ShowWeekday(row, "(" + core::WeekdayName(date, &clamped) + ")", colour);
    if (clamped) core::ShortBeep(input_.speaker);
  }
  void ShowWeekday(int row, const core::Text& text, int colour) {
    s_.DrawPaddedText(1, text, kWeekdayX, kRowY[row], 12, colour, kWhite);
  }
  void ShowDays(std::int32_t days, int colour) {
    const core::Text text = SignedDaysText(days);
    s_.DrawText(1, text.substr(0, 1), kValueX, kRowY[2], colour, kWhite);
    s_.DrawText(1, text.substr(1), kDaysX, kRowY[2], colour, kWhite);
  }
  void ShowUnknown(int row) {
    s_.DrawText(1, "         ?", kValueX, kRowY[row], kBlue, kWhite);
    ShowWeekday(row, "", kBlue);
  }

  core::Command EditDate1() {
    for (;;) {
      core::Command leave =
          EditDateOnScreen(s_, v_.date1, kValueX, kRowY[1], kWhite, Leaving(), input_);
      const int c = leave.code;
      if (c == cmd::kUp || c == cmd::kEsc || c == cmd::kAltF1) return leave;
      if (core::IsValidDate(v_.date1, false)) {
        ShowWeekday(1, "(" + core::WeekdayName(v_.date1) + ")", kBlue);
        return leave;
      }
      ShowWeekday(1, "", kBlue);
      core::ShortBeep(input_.speaker);
    }
  }

  core::Command EditDays() {
    s_.DrawText(1, " ", kValueX, kRowY[2], kBlue, kWhite);
    core::Command leave =
        EditNumberOnScreen(s_, v_.days, 6, kDaysX, kRowY[2], kWhite, true, Leaving(), input_);
    const int c = leave.code;
    if (v_.days == 0 || c == cmd::kUp || c == cmd::kEsc || c == cmd::kAltF1) {
      ShowUnknown(2);
      return leave;
    }
    ShowDays(v_.days, kBlue);
    bool clamped = false;
    const core::PackedDate date2 = AddDays(v_.date1, v_.days, &clamped);
    if (clamped) core::ShortBeep(input_.speaker);  // the count ran past an end of the calendar
    if (date2 != v_.date2) {
      v_.date2 = date2;
      ShowDate(3, v_.date2, kRed);
      return input_.Next();
    }
    return leave;
  }

  // Date 2 is checked as date 1 is: an impossible date beeps and is edited
  // again, so no day count is ever computed from it. Left unchecked (Esc, Up,
  // Alt+F1, Alt+F2) the row shows "?", and an impossible date is dropped so
  // that it does not come back with the dialog.
  core::Command EditDate2() {
    for (;;) {
      core::Command leave =
          EditDateOnScreen(s_, v_.date2, kValueX, kRowY[3], kWhite, Leaving(), input_);
      const int c = leave.code;
      const bool unchecked =
          c == cmd::kEsc || c == cmd::kUp || c == cmd::kAltF1 || c == cmd::kAltF1 + 1;
      if (v_.date2.empty() || unchecked) {
        if (!core::IsValidDate(v_.date2, false)) v_.date2 = core::kEmptyDate;
        ShowUnknown(3);
        return leave;
      }
      if (core::IsValidDate(v_.date2, false)) return ShowDaysTo(leave);
      ShowWeekday(3, "", kBlue);
      core::ShortBeep(input_.speaker);
    }
  }

  core::Command ShowDaysTo(core::Command leave) {
    ShowDate(3, v_.date2, kBlue);
    bool clamped = false;
    const std::int32_t days = DaysBetween(v_.date1, v_.date2, &clamped);
    if (clamped) core::ShortBeep(input_.speaker);  // date 1 lies before the calendar
    if (days != v_.days) {
      v_.days = days;
      ShowDays(v_.days, kRed);
      return input_.Next();
    }
    return leave;
  }

  GraphicsScreen& s_;
  DateArithmeticValues& v_;
  DialogInput input_;
};

}  // namespace

void RunDateArithmetic(GraphicsScreen& screen, Mouse* mouse, platform::KeystrokeSource& keys,
                       platform::Speaker& speaker, const core::PackedDate& shown,
                       DateArithmeticValues& values) {
  if (values.date1.empty()) values.date1 = shown;
  screen.CopyPage(0, 1);
  ArithmeticDialog(screen, mouse, keys, speaker, values).Run();
  screen.CopyPage(1, 0);
}

std::optional<core::PackedDate> RunGoToDate(GraphicsScreen& s, Mouse* mouse,
                                            platform::KeystrokeSource& keys,
                                            platform::Speaker& speaker,
                                            const core::PackedDate& shown) {
  s.CopyPage(0, 1);
  s.Window(200, 50, 445, 135, kBlack, kWhite, kBlack);
  s.HorizontalLine(200, 445, 70, kBlack);
  s.HorizontalLine(200, 445, 115, kBlack);
  DrawTitle(s, "Kalenderdatum", 200, 445);
  s.DrawText(1, "\x12 Enter \x12 Ok   \x12 Esc \x12 Abbrechen", 210, 119, kBlack, kWhite);
  s.DrawText(1, "Neues Datum:", 210, 85, kBlack, kWhite);
  DialogInput input{keys, s.delay(), speaker,
                    ClickIdle(mouse, {{210, 265, 119, 130, cmd::kEnter, cmd::kEnter},
                                      {314, 352, 119, 130, cmd::kEsc, cmd::kEsc}})};
  core::PackedDate date = shown;
  std::optional<core::PackedDate> result;
  for (;;) {
    const core::Command leave =
        EditDateOnScreen(s, date, 320, 85, kWhite, {cmd::kEnter, cmd::kEsc}, input);
    if (leave.code == cmd::kEsc) break;
    if (GoToDateAccepts(date)) {
      result = date;
      break;
    }
    core::ShortBeep(speaker);
  }
  s.CopyPage(1, 0);
  return result;
}

}  // namespace browser
