#include "help/help_lines.h"

#include <gtest/gtest.h>

#include <string>

#include "help/help_draw.h"

namespace help {
namespace {

std::string Shown(const HelpLine& line) {
  std::string out;
  for (const ColourRun& run : LineRuns(line, HelpColours{}, false, 80)) out += run.text;
  return out;
}

std::string Target(int topic) {
  return std::string{mark::kTarget, static_cast<char>(topic & 0xFF), static_cast<char>(topic >> 8)};
}

TEST(HelpLines, LineEndsAndLongLines) {
  const HelpLines built = BuildHelpLines("eins\rzwei\r\rdrei", SIZE_MAX);
  ASSERT_EQ(built.lines.size(), 4u);
  EXPECT_EQ(built.lines[0].raw, "eins");
  EXPECT_EQ(built.lines[2].raw, "");
  EXPECT_EQ(built.lines[3].raw, "drei");  // the last line needs no line end

  const HelpLine cut = BuildHelpLines(std::string(90, 'x') + "\ry", SIZE_MAX).lines[0];
  EXPECT_EQ(cut.columns, 76u);
  EXPECT_TRUE(cut.cut);
  EXPECT_EQ(BuildHelpLines(std::string(90, 'x') + "\ry", SIZE_MAX).lines.size(), 2u);
}

TEST(HelpLines, CharacterCodeShowsOneCharacter) {
  const HelpLine line = BuildHelpLines(
                            "a\x06"
                            "196b\x06"
                            "0072",
                            SIZE_MAX)
                            .lines[0];
  EXPECT_EQ(line.columns, 5u);  // a, 196, b, 7 and then the digit 2
  EXPECT_EQ(Shown(line),
            "a\xC4"
            "b\x07"
            "2");
}

TEST(HelpLines, ReferenceTargetsAreTakenWhateverTheirBytes) {
  // Low bytes 05h (the reference mark), 0Dh (line end) and 09h (tab).
  for (const int topic : {5, 13, 9, 0x0D05, 631}) {
    const std::string text = "siehe \x05Thema" + Target(topic) + "\x05 hier\rzweite";
    const HelpLines built = BuildHelpLines(text, SIZE_MAX);
    ASSERT_EQ(built.lines.size(), 2u) << topic;
    EXPECT_EQ(built.lines[0].reference_topic, topic);
    EXPECT_EQ(Shown(built.lines[0]), "siehe Thema hier") << topic;
    EXPECT_EQ(built.lines[0].columns, 16u);
  }
  // Only the first reference of a line counts.
  const std::string two =
      "\x05"
      "a" +
      Target(7) +
      "\x05 \x05"
      "b" +
      Target(8) + "\x05";
  EXPECT_EQ(BuildHelpLines(two, SIZE_MAX).lines[0].reference_topic, 7);
  EXPECT_EQ(BuildHelpLines("kein Verweis", SIZE_MAX).lines[0].reference_topic, -1);
}

TEST(HelpLines, TabStops) {
  struct Case {
    std::string text;
    std::vector<std::string> shown;
  };
  const Case cases[] = {
      // A first tab at column 3 proposes stop 8.
      {"abc\tx", {"abc     x"}},
      // Column 6 proposes 11, within 8 of the stop 8: the text goes on at 8.
      {"abc\tx\rabcdef\ty", {"abc     x", "abcdef  y"}},
      // Column 10 proposes 15, within 8 of 8 but left of 10: the line is cut back.
      {"abc\tx\rabcdefghij\ty", {"abc     x", "abcdefghy"}},
      // Column 20 proposes 25, far from 8: a new stop.
      {"abc\tx\r" + std::string(20, 'a') + "\ty", {"abc     x", std::string(20, 'a') + "     y"}},
  };
  for (const Case& c : cases) {
    const HelpLines built = BuildHelpLines(c.text, SIZE_MAX);
    ASSERT_EQ(built.lines.size(), c.shown.size()) << c.text;
    for (std::size_t i = 0; i < c.shown.size(); ++i) EXPECT_EQ(Shown(built.lines[i]), c.shown[i]);
  }
  EXPECT_TRUE(BuildHelpLines("abc\tx\rabcdefghij\ty", SIZE_MAX).lines[1].cut);
}

TEST(HelpLines, TabInALineFullOfMarksEnds) {
  // 250 bytes of marks leave no room for the blanks of the tab: once hung here.
  const std::string text = std::string(250, mark::kColour1) + "ab\tc\rnext";
  const HelpLines built = BuildHelpLines(text, SIZE_MAX);
  ASSERT_EQ(built.lines.size(), 2u);
  EXPECT_LE(built.lines[0].raw.size(), kMaxLineBytes);
  EXPECT_TRUE(built.lines[0].cut);
  EXPECT_EQ(built.lines[1].raw, "next");
}

TEST(HelpLines, LinesAreDroppedWhenMemoryRunsOut) {
  // Each line "abcd" costs 4 + 8 bytes.
  const HelpLines built = BuildHelpLines("abcd\rabcd\rabcd\r", 25);
  EXPECT_EQ(built.lines.size(), 2u);
  EXPECT_EQ(built.dropped, 1u);
  EXPECT_EQ(built.memory_bytes, 24u);
}

TEST(HelpLines, PassagesTakeTheirColours) {
  HelpColours colours;
  const HelpLine line = BuildHelpLines(
                            "a\x01"
                            "b\x01"
                            "c\x02"
                            "d\x02\x05"
                            "e" +
                                Target(3) +
                                "\x05"
                                "f",
                            SIZE_MAX)
                            .lines[0];
  const auto runs = LineRuns(line, colours, false, 80);
  ASSERT_EQ(runs.size(), 6u);
  EXPECT_EQ(runs[1].text, "b");
  EXPECT_EQ(runs[1].colour, colours.colour1);
  EXPECT_EQ(runs[3].colour, colours.colour2);
  EXPECT_EQ(runs[4].text, "e");
  EXPECT_EQ(runs[4].colour, colours.reference);
  EXPECT_EQ(LineRuns(line, colours, true, 80)[4].colour, colours.selected_reference);
  EXPECT_EQ(runs[5].colour, colours.text);
  EXPECT_EQ(LineRuns(line, colours, false, 3).size(), 3u);  // cut at the width
}

}  // namespace
}  // namespace help
