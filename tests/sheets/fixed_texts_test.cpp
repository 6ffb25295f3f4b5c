#include "sheets/fixed_texts.h"

#include <gtest/gtest.h>

#include "base/cp437.h"
#include "core/packed_text.h"
#include "core/screen_stored.h"
#include "platform/textscreen.h"
#include "tools/fixed_texts/fixed_texts_source.h"

namespace {

TEST(FixedTexts, TheProgramsTablesReadBack) {
  EXPECT_FALSE(sheets::FixedText(sheets::fixed::kPalvendoTitle, 0).empty());
  EXPECT_LE(sheets::FixedText(sheets::fixed::kPalvendoTitle, 0).size(), 65u);
  for (int i = 0; i < 7; ++i)
    EXPECT_FALSE(sheets::FixedText(sheets::fixed::kPalvendoInfo, i).empty()) << i;
  EXPECT_LE(sheets::FixedText(sheets::fixed::kPalvendoInfo, 0).size(), 26u);
  EXPECT_TRUE(sheets::FixedText(sheets::fixed::kPalvendoInfo, 7).empty());
  // The foot line of the sheets disclaims completeness in the usual German phrase.
  EXPECT_NE(base::Cp437ToUtf8(sheets::FixedText(sheets::fixed::kPalvendoCredit, 0))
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
  ASSERT_TRUE(tools::ReadScreen(source, &image).ok()) << tools::ReadScreen(source, &image).error;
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
    tools::FixedTextResult result = tools::ReadScreen(c.source, &image);
    EXPECT_FALSE(result.ok()) << c.name;
    EXPECT_NE(result.error.find(c.fault), std::string::npos) << c.name << ": " << result.error;
  }
  std::vector<core::Text> texts;
  EXPECT_FALSE(tools::ReadTextTable(std::string(300, 'a'), &texts).ok());
}

}  // namespace
