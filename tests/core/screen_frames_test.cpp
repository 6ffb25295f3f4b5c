#include "core/screen_frames.h"

#include <gtest/gtest.h>

#include "base/cp437.h"
#include "core/screen_dump.h"
#include "core/screen_write.h"
#include "tests/support/screen_fixture.h"

namespace {

using core::ColourOf;
using core::Role;

class FramesTest : public testing_screen::ScreenTest {};

TEST_F(FramesTest, KeyHelpDrawsKeyNamesInTheKeyColourAndBracketsAsBlanks) {
  core::ShowKeys(console_, 5);  // "[Esc] zurück ins Hauptmenü"
  EXPECT_EQ(base::Cp437ToUtf8(Text(32, 25, 26)), " Esc  zurück ins Hauptmenü");
  for (int column = 33; column <= 35; ++column)
    EXPECT_EQ(Attr(column, 25), ColourOf(console_, Role::kStatusKey));
  EXPECT_EQ(Attr(32, 25), ColourOf(console_, Role::kStatusLine));  // the "[" blank
  EXPECT_EQ(Attr(36, 25), ColourOf(console_, Role::kStatusLine));  // the "]" blank
  EXPECT_EQ(Attr(38, 25), ColourOf(console_, Role::kStatusLine));
  EXPECT_EQ(Text(59, 25, 21), std::string(21, ' '));  // padded to 48 cells
  core::ShowKeys(console_, 0);
  EXPECT_EQ(Text(32, 25, 48), std::string(48, ' '));
  core::ShowKeys(console_, 9, 'C');
  EXPECT_EQ(Text(32, 25, 12), "Diskette C i");
}

TEST_F(FramesTest, MessagesArePaddedAndUnknownNumbersClear) {
  core::ShowMessage(console_, 4);
  EXPECT_EQ(base::Cp437ToUtf8(Text(2, 25, 28)), "Ungültiges Datum!           ");
  EXPECT_EQ(Attr(2, 25), ColourOf(console_, Role::kStatusLine));
  core::ShowMessage(console_, 13);
  EXPECT_EQ(base::Cp437ToUtf8(Text(2, 25, 28)), "Nummer zu hoch ──\x10 angepasst");
  core::ShowMessage(console_, 99);
  EXPECT_EQ(Text(2, 25, 28), std::string(28, ' '));
}

TEST_F(FramesTest, MenuFrameHasTitleSeparatorAndShadow) {
  core::DrawDesktop(console_);
  core::OpenMenuFrame(console_, "Drucken", 33, 9, 21, 7);
  EXPECT_EQ(base::Cp437ToUtf8(Text(33, 9, 21)), "┌───────────────────┐");
  EXPECT_EQ(Text(33 + (21 - 7) / 2, 10, 7), "Drucken");
  EXPECT_EQ(Attr(34, 10), ColourOf(console_, Role::kMenuTitle));
  EXPECT_EQ(Attr(33, 10), ColourOf(console_, Role::kMenuFrame));
  EXPECT_EQ(base::Cp437ToUtf8(Text(33, 11, 21)), "├───────────────────┤");
  EXPECT_EQ(base::Cp437ToUtf8(Text(33, 15, 21)), "└───────────────────┘");
  // Shadow: row 16 from column 34 to 53, column 54 from row 10 to 16.
  EXPECT_EQ(Attr(33, 16), ColourOf(console_, Role::kDesktop));
  for (int column = 34; column <= 53; ++column)
    EXPECT_EQ(Attr(column, 16), ColourOf(console_, Role::kShadow));
  for (int row = 10; row <= 16; ++row) EXPECT_EQ(Attr(54, row), ColourOf(console_, Role::kShadow));
  EXPECT_EQ(Attr(54, 9), ColourOf(console_, Role::kDesktop));
  EXPECT_EQ(Text(34, 12, 19), std::string(19, ' '));  // filled
}

TEST_F(FramesTest, DesktopLayout) {
  core::SetDesktopTitle(console_, "Titel");
  core::DrawDesktop(console_);
  EXPECT_EQ(Text(1, 1, 7), " Titel ");
  EXPECT_EQ(Text(68, 1, 12), "Version 4.20");
  EXPECT_EQ(Attr(80, 1), ColourOf(console_, Role::kTitleLine));
  EXPECT_EQ(Text(1, 2, 3), "\xB0\xB0\xB0");
  EXPECT_EQ(Attr(40, 24), ColourOf(console_, Role::kDesktop));
  EXPECT_EQ(Text(31, 25, 1), "\xB3");
  EXPECT_EQ(Attr(1, 25), ColourOf(console_, Role::kStatusLine));
  core::SetDesktopTitle(console_, "");
}

TEST_F(FramesTest, FieldsNumbersAndSpinner) {
  core::WriteField(console_, 1, 3, 4, 0x1F,
                   "abcdef");  // longer than the width: whole, one blank after
  EXPECT_EQ(Text(1, 3, 8), "abcdef  ");
  EXPECT_EQ(Attr(7, 3), 0x1F);
  EXPECT_EQ(Attr(8, 3), 0x07);
  core::WriteNumber(console_, 1, 4, 0x1F, 42, 5, false);
  EXPECT_EQ(Text(1, 4, 5), "   42");
  core::WriteNumber(console_, 1, 5, 0x1F, 42, 5, true);
  EXPECT_EQ(Text(1, 5, 5), "42   ");
  // A text of exactly the width ends at the width: "66" in a 2-wide field
  // keeps the ". Geburtstag" written after it.
  core::WriteAt(console_, 1, 6, 0x07, "__. Geburtstag");
  core::WriteNumber(console_, 1, 6, 0x1F, 66, 2, false);
  EXPECT_EQ(Text(1, 6, 14), "66. Geburtstag");
  std::string cycle;
  for (int i = 0; i < 5; ++i) {
    core::Spinner(console_);
    cycle += Text(29, 25, 1);
  }
  EXPECT_EQ(cycle.substr(1, 4), "/\xC4\\|");   // after the fourth comes the first
  core::PaintAttr(console_, 78, 6, 0x4E, 10);  // stops at the screen's edge
  EXPECT_EQ(Attr(80, 6), 0x4E);
  EXPECT_EQ(Attr(1, 7), 0x07);
}

TEST_F(FramesTest, ScreenDumpIsUtf8TextThenAttributes) {
  core::WriteAt(console_, 1, 1, 0x1E, "\x84\xDA");
  std::string dump = core::DumpScreen(screen_);
  EXPECT_EQ(dump.substr(0, 5), "ä┌");
  std::size_t grid = dump.find("\n\n") + 2;
  EXPECT_EQ(dump.substr(grid, 6), "1E1E07");
  EXPECT_NE(dump.find("\ncursor 1 1 13 14\n"), std::string::npos);
}

}  // namespace
