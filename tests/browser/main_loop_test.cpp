#include <gtest/gtest.h>

#include "browser/date_arithmetic.h"
#include "platform/speaker.h"
#include "tests/browser/browser_harness.h"

namespace {

using browser_test::RunBrowser;
using core::PackedDate;

TEST(BrowserLoopTest, DateMovesAndTheirLimits) {
  struct Case {
    const char* today;
    const char* keys;
    PackedDate shown;
  };
  const Case cases[] = {
      {"1992-01-31", "Right", PackedDate::Of(1992, 2, 29)},
      {"1993-01-31", "Right", PackedDate::Of(1993, 2, 28)},
      {"2000-02-29", "F12", PackedDate::Of(2001, 2, 28)},
      {"2000-02-29", "Plus", PackedDate::Of(2001, 2, 28)},
      {"2000-02-29", "+", PackedDate::Of(2001, 2, 28)},
      {"1900-03-29", "-", PackedDate::Of(1899, 3, 29)},
      {"2299-12-31", "Down", PackedDate::Of(2299, 12, 31)},
      {"2299-12-31", "Down Up", PackedDate::Of(2299, 12, 30)},
      {"2299-12-31", "F12 F11", PackedDate::Of(2299, 12, 31)},
      {"1583-01-01", "Left", PackedDate::Of(1583, 1, 1)},
      {"1583-01-01", "Left Right Down", PackedDate::Of(1583, 1, 2)},
      {"1992-05-22", "Down Down Up", PackedDate::Of(1992, 5, 23)},
      {"1992-05-22", "Home \"24121914\" Enter", PackedDate::Of(1914, 12, 24)},
      {"1992-05-22", "Home \"01012150\" Enter Esc", PackedDate::Of(1992, 5, 22)},
  };
  for (const Case& c : cases) {
    auto run = RunBrowser(c.today, c.keys);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.app->navigator().shown(), c.shown) << c.today << " " << c.keys;
  }
}

TEST(BrowserLoopTest, RefusedGoToDateBeeps) {
  auto run = RunBrowser("1992-05-22", "Home \"01012150\" Enter Esc");
  const std::vector<platform::ToneEvent>& tones = run.machine->recording_speaker.tones;
  ASSERT_FALSE(tones.empty());
  EXPECT_EQ(tones.back(), (platform::ToneEvent{1397, 100}));
}

TEST(BrowserLoopTest, ViewModesDelInsAndTypedAheadKeys) {
  auto events = RunBrowser("1992-12-24", "F7");
  EXPECT_EQ(events.app->view_mode(), 3);
  EXPECT_GT(events.app->view().lines().count(), 0);
  auto hidden = RunBrowser("1992-12-24", "F7 Del");
  EXPECT_EQ(hidden.app->view_mode(), 0);
  auto back = RunBrowser("1992-12-24", "F7 Del Ins");
  EXPECT_EQ(back.app->view_mode(), 3);
  auto ins_shown = RunBrowser("1992-12-24", "F7 F5 Ins");
  EXPECT_EQ(ins_shown.app->view_mode(), 1);
  // Keys typed during the redraw of a day are dropped; keys typed later count.
  auto dropped = RunBrowser("1992-12-24", "F7 Down ahead:F5");
  EXPECT_EQ(dropped.app->view_mode(), 3);
  auto kept = RunBrowser("1992-12-24", "F7 Down F5");
  EXPECT_EQ(kept.app->view_mode(), 1);
}

TEST(BrowserLoopTest, MouseRegionsAndTheNoMouseSwitch) {
  auto next = RunBrowser("1992-05-22", "click:80,80");
  EXPECT_EQ(next.app->navigator().shown(), PackedDate::Of(1992, 5, 23));
  auto previous = RunBrowser("1992-05-22", "rclick:80,80");
  EXPECT_EQ(previous.app->navigator().shown(), PackedDate::Of(1992, 5, 21));
  auto year = RunBrowser("1992-05-22", "click:80,20");
  EXPECT_EQ(year.app->navigator().shown(), PackedDate::Of(1993, 5, 22));
  auto mode = RunBrowser("1992-05-22", "click:20,282");
  EXPECT_EQ(mode.app->view_mode(), 3);
  auto no_mouse = RunBrowser("1992-05-22", "click:80,80", {true, true, ""});
  EXPECT_EQ(no_mouse.app->navigator().shown(), PackedDate::Of(1992, 5, 22));
  EXPECT_EQ(no_mouse.window->resets(), 0);
}

TEST(BrowserLoopTest, SundayAndLegalHolidaysInRed) {
  auto count_red = [](const browser_test::BrowserRun& run, int y0, int y1) {
    int red = 0;
    for (int y = y0; y <= y1; ++y)
      for (int x = 8; x < 157; ++x) red += run.Pixel(x, y) == 12;
    return red;
  };
  auto sunday = RunBrowser("1992-12-27", "");     // a Sunday
  auto thursday = RunBrowser("1992-12-24", "");   // Heiliger Abend, not legal
  auto christmas = RunBrowser("1992-12-25", "");  // Weihnachten, legal
  EXPECT_GT(count_red(sunday, 114, 125), 0);      // weekday line
  EXPECT_EQ(count_red(thursday, 114, 148), 0);
  EXPECT_EQ(count_red(christmas, 114, 125), 0);  // a Friday
  EXPECT_GT(count_red(christmas, 129, 148), 0);  // feast line
}

TEST(BrowserLoopTest, DateArithmetic) {
  auto add = RunBrowser("1992-05-22", "F2 \"01011992\" Enter \"60\" Enter Esc");
  EXPECT_EQ(add.app->arithmetic().date1, PackedDate::Of(1992, 1, 1));
  EXPECT_EQ(add.app->arithmetic().days, 60);
  EXPECT_EQ(add.app->arithmetic().date2, PackedDate::Of(1992, 3, 1));
  auto count = RunBrowser("1992-05-22", "F2 \"24121992\" A-F3 \"01011993\" Enter Esc");
  EXPECT_EQ(count.app->arithmetic().days, 8);
  auto negative = RunBrowser("1992-05-22", "F2 \"24121992\" A-F3 \"01121992\" Enter Esc");
  EXPECT_EQ(negative.app->arithmetic().days, -23);
  // The dialog leaves the target date alone.
  EXPECT_EQ(add.app->navigator().shown(), PackedDate::Of(1992, 5, 22));
}

}  // namespace

// Row 3 refuses an impossible date as row 1 does: a beep, the field again, and
// no day count from it; a refused date left with Esc is gone when F2 reopens.
TEST(BrowserLoopTest, DateArithmeticRowThreeRefusesImpossibleDates) {
  const PackedDate shown = PackedDate::Of(1992, 5, 22);
  for (const char* typed : {"31021992", "32131992", "3112199"}) {
    auto beeps = [](const browser_test::BrowserRun& run) {
      int n = 0;
      for (const platform::ToneEvent& t : run.machine->recording_speaker.tones)
        n += t.frequency_hz == 1397;
      return n;
    };
    const std::string entry = std::string("F2 A-F3 \"") + typed + "\" Enter";
    auto refused = RunBrowser("1992-05-22", entry + " Esc");
    EXPECT_EQ(beeps(refused), 1) << typed;
    EXPECT_EQ(refused.app->arithmetic().days, 0) << typed;
    EXPECT_TRUE(refused.app->arithmetic().date2.empty()) << typed;
    // Still in the field after the beep: a good date typed over it counts.
    auto retyped = RunBrowser("1992-05-22", entry + " \"01011993\" Enter Esc");
    EXPECT_EQ(retyped.app->arithmetic().date2, PackedDate::Of(1993, 1, 1)) << typed;
    EXPECT_EQ(retyped.app->arithmetic().days,
              browser::DaysBetween(shown, PackedDate::Of(1993, 1, 1)));
    // Reopened, the row shows nothing of the refused entry.
    auto reopened = RunBrowser("1992-05-22", entry + " Esc F2 Esc");
    EXPECT_TRUE(reopened.app->arithmetic().date2.empty()) << typed;
    EXPECT_EQ(reopened.app->arithmetic().date1, shown);
  }
}

// The panel's toggle picture reaches x = 164, the view window's left frame
// line; every panel redraw keeps that line whole.
TEST(BrowserLoopTest, PanelRedrawKeepsTheViewFrame) {
  for (const char* keys : {"F7", "F7 Tab", "F7 Tab Tab Down", "F5 Down Down"}) {
    auto run = RunBrowser("1992-12-24", keys);
    const int frame = run.Pixel(164, 100);
    for (int y = 30; y <= 340; ++y) ASSERT_EQ(run.Pixel(164, y), frame) << keys << " y=" << y;
  }
}

// A date moved past the ends of the calendar stops at the end with the short
// beep: the previous day of the first day, a day count that runs past the year
// 9999 or before 1583, and a first date before 1583 left in its row.
TEST(BrowserLoopTest, DatesStoppedAtTheCalendarsEndsBeep) {
  struct Case {
    const char* today;
    const char* keys;
    int beeps;
    PackedDate date2;
  };
  const Case cases[] = {
      {"1583-01-01", "Up", 1, {}},
      {"1992-05-22", "F2 \"01019000\" Enter \"999999\" Enter Esc", 1, PackedDate::Of(9999, 12, 31)},
      {"1992-05-22", "F2 \"01011600\" Enter \"-99999\" Enter Esc", 1, PackedDate::Of(1583, 1, 1)},
      {"1992-05-22", "F2 \"01011500\" Up \"01011993\" Enter Esc", 1, PackedDate::Of(1993, 1, 1)},
      {"1992-05-22", "F2 \"01011500\" Esc F2 Esc", 1, {}},
  };
  for (const Case& c : cases) {
    auto run = RunBrowser(c.today, c.keys);
    int beeps = 0;
    for (const platform::ToneEvent& t : run.machine->recording_speaker.tones)
      beeps += t == platform::ToneEvent{1397, 100};
    EXPECT_EQ(beeps, c.beeps) << c.keys;
    EXPECT_EQ(run.app->arithmetic().date2, c.date2) << c.keys;
  }
  EXPECT_EQ(RunBrowser("1583-01-01", "Up").app->navigator().shown(), PackedDate::Of(1583, 1, 1));
}
