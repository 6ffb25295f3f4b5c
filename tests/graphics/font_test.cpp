// The fonts the build makes: sizes, the dagger, bold derived from thin; the
// file and console-font decoders refuse damaged input.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "graphics/font_set.h"
#include "tools/graphics/font_build.h"
#include "tools/graphics/psf_font.h"

namespace browser {
namespace {

std::vector<std::uint8_t> BuiltFontFile() {
  std::ifstream in(std::string(KALVORA_BINARY_DIR) + "/progdir/Kalvora.Fnt", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool Blank(const graphics::BitmapFont& font, std::uint8_t byte) {
  for (int r = 0; r < font.height_px; ++r)
    if (font.Glyph(byte)[r] != 0) return false;
  return true;
}

TEST(BuiltFonts, HaveTheCellSizesAndEveryLetter) {
  graphics::FontSet set;
  ASSERT_TRUE(graphics::DecodeFontSet(BuiltFontFile(), &set).ok());
  for (int n = 1; n <= 3; ++n) {
    const graphics::BitmapFont& font = set.Font(n);
    EXPECT_EQ(font.height_px, n == 1 ? 12 : 10);
    EXPECT_EQ(font.advance_px, n == 1 ? 8 : 7);
    EXPECT_TRUE(Blank(font, ' '));
    for (const char* letters : {"ABCXYZabcxyz0189", "\x84\x94\x81\x8E\x99\x9A\xE1"})  // äöüÄÖÜß
      for (const char* c = letters; *c; ++c)
        EXPECT_FALSE(Blank(font, static_cast<std::uint8_t>(*c))) << n << " " << int(*c & 0xFF);
    EXPECT_FALSE(Blank(font, 0xE8)) << "dagger in font " << n;
    // Distinct letters look distinct.
    EXPECT_FALSE(std::equal(font.Glyph('O'), font.Glyph('O') + font.height_px, font.Glyph('Q')));
  }
}

TEST(BuiltFonts, DaggerHasAStemAndACrossBar) {
  graphics::FontSet set;
  ASSERT_TRUE(graphics::DecodeFontSet(BuiltFontFile(), &set).ok());
  for (int n = 1; n <= 3; ++n) {
    const graphics::BitmapFont& font = set.Font(n);
    int rows_set = 0, widest = 0;
    for (int r = 0; r < font.height_px; ++r) {
      const int bits = __builtin_popcount(font.Glyph(0xE8)[r]);
      rows_set += bits > 0;
      widest = std::max(widest, bits);
    }
    EXPECT_GE(rows_set, 6) << n;  // a tall stem
    EXPECT_GE(widest, 3) << n;    // and a bar across it
  }
}

TEST(BuiltFonts, BoldIsTheThinFontWidened) {
  graphics::FontSet set;
  ASSERT_TRUE(graphics::DecodeFontSet(BuiltFontFile(), &set).ok());
  for (int byte = 0; byte < 256; ++byte) {
    if (byte >= 0xB0 && byte <= 0xB2) continue;  // shades keep their pattern
    if (byte >= 0xDB && byte <= 0xDF) continue;  // so do blocks
    for (int r = 0; r < 10; ++r)
      ASSERT_EQ(set.Font(2).Glyph(static_cast<std::uint8_t>(byte))[r],
                tools::Embolden(set.Font(3).Glyph(static_cast<std::uint8_t>(byte))[r]))
          << byte << " row " << r;
  }
}

TEST(Embolden, WidensStrokesButKeepsOnePixelGaps) {
  struct Case {
    std::uint8_t thin, bold;
  } cases[] = {
      {0b10000000, 0b11000000}, {0b00100000, 0b00110000}, {0b10001000, 0b11001100},
      {0b10101000, 0b10101100},  // "m": the gaps stay
      {0b11011000, 0b11011100}, {0b00000001, 0b00000001}, {0, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(tools::Embolden(c.thin), c.bold) << int(c.thin);
}

TEST(FontFile, OnlyTheExactSizeIsTaken) {
  graphics::FontSet set;
  const auto file = BuiltFontFile();
  EXPECT_FALSE(
      graphics::DecodeFontSet(std::vector<std::uint8_t>(file.begin(), file.end() - 1), &set).ok());
  EXPECT_FALSE(graphics::DecodeFontSet(std::vector<std::uint8_t>{}, &set).ok());
  auto longer = file;
  longer.push_back(0);
  EXPECT_FALSE(graphics::DecodeFontSet(longer, &set).ok());
  EXPECT_TRUE(graphics::DecodeFontSet(file, &set).ok());
  EXPECT_EQ(graphics::EncodeFontSet(set), file);
}

std::vector<std::uint8_t> SmallPsf1() {
  std::vector<std::uint8_t> f = {0x36, 0x04, 0x02, 4};  // 256 glyphs of 4 rows, with a table
  for (int g = 0; g < 256; ++g)
    for (int r = 0; r < 4; ++r) f.push_back(static_cast<std::uint8_t>(g));
  for (int g = 0; g < 256; ++g) {
    f.push_back(static_cast<std::uint8_t>(g));
    f.push_back(0);
    f.push_back(0xFF);
    f.push_back(0xFF);
  }
  return f;
}

TEST(PsfFont, ReadsGlyphsAndTableAndRefusesDamage) {
  const auto font = tools::DecodePsf(SmallPsf1());
  ASSERT_TRUE(font.ok()) << font.message();
  EXPECT_EQ(font->height, 4);
  EXPECT_EQ(font->glyph_of.at(U'A'), 0x41);
  EXPECT_EQ(font->Row8(0x41, 3), 0x41);
  struct Case {
    std::size_t keep;
    const char* message;
  } cuts[] = {{0, "keine PSF-Schrift"},
              {3, "keine PSF-Schrift"},
              {4, "über das Dateiende"},
              {500, "über das Dateiende"}};
  for (const Case& c : cuts) {
    auto cut = SmallPsf1();
    cut.resize(c.keep);
    const auto decoded = tools::DecodePsf(cut);
    EXPECT_FALSE(decoded.ok()) << c.keep;
    EXPECT_NE(decoded.message().find(c.message), std::string::npos) << decoded.message();
  }
  auto no_height = SmallPsf1();
  no_height[3] = 0;
  EXPECT_FALSE(tools::DecodePsf(no_height).ok());
  auto psf2 =
      std::vector<std::uint8_t>{0x72, 0xB5, 0x4A, 0x86, 0, 0, 0, 0, 32, 0, 0, 0, 1, 0, 0, 0,
                                0xFF, 0xFF, 0xFF, 0x0F, 1, 0, 0, 0, 1,  0, 0, 0, 8, 0, 0, 0};
  EXPECT_FALSE(tools::DecodePsf(psf2).ok());  // a glyph count far beyond the file
}

}  // namespace
}  // namespace browser
