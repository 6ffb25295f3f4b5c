#include "sheets/fixed_texts.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "base/cp437.h"
#include "core/packed_text.h"
#include "core/screen_frames.h"
#include "core/screen_stored.h"
#include "platform/keyboard.h"
#include "platform/textscreen.h"
#include "sheets/chronicle_access.h"
#include "sheets/sheet_printer.h"
#include "tests/support/screen_fixture.h"
#include "tools/fixed_texts/fixed_texts_source.h"

namespace {

using sheets::FixedText;
namespace fixed = sheets::fixed;

// A keyboard that keeps a copy of the screen at the first key read, while the
// dialog that asks for it is still open.
class SnapshotKeyboard : public platform::HeadlessKeyboard {
 public:
  explicit SnapshotKeyboard(const platform::TextScreen& screen) : screen_(screen) {}
  std::optional<platform::Keystroke> ReadKey(int wait_ms) override {
    if (!taken) {
      snapshot = screen_.cells();
      taken = true;
    }
    return HeadlessKeyboard::ReadKey(wait_ms);
  }
  std::string Row(int row) const {
    std::string text;
    for (int column = 0; column < 80; ++column)
      text += static_cast<char>(snapshot[(row - 1) * 80 + column].character);
    return text;
  }
  bool taken = false;
  platform::CellGrid snapshot{};

 private:
  const platform::TextScreen& screen_;
};

class CountsOnly : public sheets::ChronicleAccess {
 public:
  bool Open() override { return true; }
  void Close() override {}
  sheets::ChronicleCounts Counts() override { return {1234, 56, 7, 89, 4321, 365}; }
};

class FixedTextsOnScreen : public testing_screen::ScreenTest {};

TEST_F(FixedTextsOnScreen, TheTitleStandsWholeOnTheDesktopBeforeTheVersion) {
  const core::Text title = FixedText(fixed::kPalvendoTitle, 0);
  EXPECT_FALSE(title.empty());
  EXPECT_NE(base::Cp437ToUtf8(title).find("Palvendo"), std::string::npos);
  core::SetDesktopTitle(console_, title);
  core::DrawDesktop(console_);
  // Not cut at the desktop's 65 characters, and a blank before the version.
  EXPECT_LE(title.size(), 65u);
  EXPECT_EQ(Text(2, 1, static_cast<int>(title.size())), title);
  EXPECT_EQ(Text(67, 1, 13), " Version 4.20");
  core::SetDesktopTitle(console_, "");
}

// The information box spans columns 26-54: the heading from column 28 and each
// label from column 35 stand whole and leave the right border standing.
TEST_F(FixedTextsOnScreen, TheHeadingAndTheSixLabelsFitTheInformationBox) {
  SnapshotKeyboard keys(screen_);
  core::Console keys_console(screen_, keys, speaker_);
  CountsOnly chronicle;
  sheets::ShowInfoScreen(keys_console, chronicle);
  ASSERT_TRUE(keys.taken);
  const core::Text border = "\xB3";
  const core::Text heading = FixedText(fixed::kPalvendoInfo, 0);
  EXPECT_FALSE(heading.empty());
  EXPECT_LE(heading.size(), 26u);
  EXPECT_EQ(keys.Row(11).substr(27, heading.size()), heading);
  EXPECT_EQ(keys.Row(11).substr(53, 1), border);
  for (int i = 1; i <= 6; ++i) {
    const core::Text label = FixedText(fixed::kPalvendoInfo, i);
    EXPECT_FALSE(label.empty()) << i;
    EXPECT_EQ(keys.Row(11 + i).substr(34, label.size()), label) << i;
    EXPECT_EQ(keys.Row(11 + i).substr(53, 1), border) << i;
  }
  // The table holds the heading and the six labels, no more.
  EXPECT_TRUE(FixedText(fixed::kPalvendoInfo, 7).empty());
}

TEST(FixedTexts, TheCreditLineAndTheClosingScreenSayWhatTheyMust) {
  // The foot line of the sheets disclaims completeness in the usual German phrase.
  EXPECT_NE(base::Cp437ToUtf8(FixedText(fixed::kPalvendoCredit, 0))
                .find("ohne Gewähr für Vollständigkeit"),
            std::string::npos);
  core::CompressedScreen closing = sheets::ClosingScreenImage();
  platform::HeadlessTextScreen screen;
  ASSERT_TRUE(core::ExpandScreen(closing.data(), closing.size(), &screen));
  EXPECT_NE(platform::RowText(screen, 10).find("P A L V E N D O"), std::string::npos);
}

TEST(FixedTexts, CompilerOutputReadsBackThroughTheProgramsReader) {
  std::vector<core::Text> texts;
  ASSERT_TRUE(tools::ReadTextTable("# a comment\n\xC3\x84rger\nzwei\n", &texts).ok());
  ASSERT_EQ(texts.size(), 2u);
  std::vector<std::uint8_t> stored = tools::StoreTextTable(texts);
  EXPECT_NE(stored[1], static_cast<std::uint8_t>('\x8E'));  // scrambled
  sheets::StoredBytes table{stored.data(), stored.size()};
  EXPECT_EQ(sheets::FixedText(table, 0), "\x8Erger");
  EXPECT_EQ(sheets::FixedText(table, 1), "zwei");
  stored[0] = 200;  // a length beyond the table
  EXPECT_TRUE(sheets::FixedText(table, 0).empty());

  std::string source =
      "legend . 07\nlegend x 1F\ntext\nGr\xC3\xBC\xC3\x9F"
      "e\n";
  for (int i = 1; i < 25; ++i) source += "\n";
  source += "attributes\n..x\n";
  for (int i = 1; i < 25; ++i) source += "\n";
  core::CompressedScreen image;
  ASSERT_TRUE(tools::ReadScreen(source, &image).ok())
      << tools::ReadScreen(source, &image).message();
  ASSERT_TRUE(core::ScrambleScreenCharacters(&image, true));
  platform::HeadlessTextScreen screen;
  ASSERT_TRUE(core::ExpandScreen(image.data(), image.size(), &screen));
  EXPECT_EQ(platform::RowText(screen, 1).substr(0, 6),
            "Gr\x81\xE1"
            "e ");
  EXPECT_EQ(screen.At(3, 1).attribute, 0x1F);
  EXPECT_EQ(screen.At(4, 1).attribute, 0x07);
}

TEST(FixedTexts, CompilerNamesTheFaultsOfItsSources) {
  struct Case {
    const char* name;
    std::string source;
    const char* fault;
  };
  std::string rows(25, '\n');
  const Case kCases[] = {
      {"no legend", "text\n" + rows + "attributes\n" + rows, "keine Legende"},
      {"bad legend", "legend x 1G\ntext\n", "Zeile 1"},
      {"too few lines", "legend . 07\ntext\nabc\n", "25 Zeilen"},
      {"unknown mark", "legend . 07\ntext\n" + rows + "attributes\n.q\n" + rows, "'q'"},
      {"character outside the code page",
       "legend . 07\ntext\n\xE2\x82\xAC\n" + rows + "attributes\n" + rows, "Codepage"},
      {"line too long",
       "legend . 07\ntext\n" + std::string(81, 'a') + "\n" + rows + "attributes\n" + rows, "80"},
  };
  for (const Case& c : kCases) {
    core::CompressedScreen image;
    const base::Status result = tools::ReadScreen(c.source, &image);
    EXPECT_FALSE(result.ok()) << c.name;
    EXPECT_NE(result.message().find(c.fault), std::string::npos)
        << c.name << ": " << result.message();
  }
  std::vector<core::Text> texts;
  EXPECT_FALSE(tools::ReadTextTable(std::string(300, 'a'), &texts).ok());
}

}  // namespace
