#include "help/help_pack.h"

#include <gtest/gtest.h>

#include <string>

namespace help {
namespace {

const CharTable kTable = {' ', 'e', 'n', 'i', 's', 'r', 'a', 't',
                          'd', 'h', 'u', 'l', 'c', 'g', 'm'};

TEST(HelpPack, RoundTripsTextsOfEveryKind) {
  std::string every_byte;
  for (int b = 0; b < 256; ++b) every_byte.push_back(static_cast<char>(b));
  const std::string cases[] = {"",
                               "e",
                               "en",
                               "ein Text",
                               "\x01"
                               "Farbe\x01 \x05Verweis\x04\x05\x02\x05",
                               "Gr\x94\xE1"
                               "e",
                               every_byte};
  for (const std::string& text : cases) {
    const std::string packed = EncodeHelpText(kTable, text);
    EXPECT_EQ(DecodeHelpText(kTable, packed), text) << "length " << text.size();
  }
}

TEST(HelpPack, LowHalfFirstAndLastByteNeverDecoded) {
  // 'n' is code 2, 'e' code 1: the byte 0x12 holds "n" then "e".
  EXPECT_EQ(DecodeHelpText(kTable, std::string("\x12\xFF", 2)), "ne");
  // Escape 15, then 0x1 low and 0x4 high: 'A' (0x41); the lone escape after it pads.
  EXPECT_EQ(DecodeHelpText(kTable, std::string("\x1F\xF4\x00", 3)), "A");
  EXPECT_EQ(DecodeHelpText(kTable, std::string(1, '\x12')), "");
  EXPECT_EQ(DecodeHelpText(kTable, ""), "");
}

TEST(HelpPack, EscapeCutOffByTheEndIsDropped) {
  // The escape and one half of its character are all that is left.
  EXPECT_EQ(DecodeHelpText(kTable, std::string("\x11\x1F\x00", 3)), "ee");
  EXPECT_EQ(DecodeHelpText(kTable, std::string("\xF1\x00", 2)), "e");
}

TEST(HelpPack, TableTakesTheMostFrequentBytes) {
  const CharTable table = ChooseCharTable("zzzz yyy xx w");
  EXPECT_EQ(table[0], 'z');
  EXPECT_EQ(table[1], ' ');  // three blanks tie with three y; the lower byte wins
  EXPECT_EQ(table[2], 'y');
  EXPECT_EQ(table[3], 'x');
  EXPECT_EQ(table[4], 'w');
  EXPECT_EQ(table[5], ' ');  // unused entries
  const std::string text = "zzzz yyy xx w";
  EXPECT_LE(EncodeHelpText(table, text).size(), text.size() / 2 + 2);
}

}  // namespace
}  // namespace help
