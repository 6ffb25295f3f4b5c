#include "core/window_stack.h"

#include <gtest/gtest.h>

#include <random>

#include "core/screen_stored.h"
#include "core/screen_write.h"
#include "tests/support/screen_fixture.h"

namespace {

class WindowStackTest : public testing_screen::ScreenTest {};

TEST_F(WindowStackTest, NestedWindowsRestoreInOrder) {
  core::WriteAt(console_, 1, 1, 0x07, "base");
  core::SaveScreen(console_);
  core::WriteAt(console_, 1, 1, 0x1F, "one ");
  core::SaveScreen(console_);
  core::WriteAt(console_, 1, 1, 0x2F, "two ");
  EXPECT_EQ(core::SavedScreens(console_), 2u);
  EXPECT_TRUE(core::RestoreScreen(console_));
  EXPECT_EQ(Text(1, 1, 4), "one ");
  EXPECT_EQ(Attr(1, 1), 0x1F);
  EXPECT_TRUE(core::RestoreScreen(console_));
  EXPECT_EQ(Text(1, 1, 4), "base");
  EXPECT_FALSE(core::RestoreScreen(console_));  // nothing left
}

TEST_F(WindowStackTest, FailedSaveBeepsAndKeepsTheOuterCopy) {
  core::WriteAt(console_, 1, 1, 0x07, "menu");
  ASSERT_TRUE(core::SaveScreen(console_));  // the outer dialog's copy
  core::WriteAt(console_, 1, 1, 0x07, "dlg1");
  platform::SetMemoryBudget(10);  // too little for the next copy
  EXPECT_FALSE(core::SaveScreen(console_));
  EXPECT_EQ(speaker_.tones, (std::vector<platform::ToneEvent>{{440, 70}, {329, 100}}));
  core::WriteAt(console_, 1, 1, 0x07, "dlg2");
  EXPECT_FALSE(core::RestoreScreen(console_));  // the failed save's restore changes nothing
  EXPECT_EQ(Text(1, 1, 4), "dlg2");
  EXPECT_TRUE(core::RestoreScreen(console_));  // and the outer copy is still there
  EXPECT_EQ(Text(1, 1, 4), "menu");
  EXPECT_GT(platform::LargestFreeBlock(), 10u);  // its memory went back
}

TEST_F(WindowStackTest, RunLengthCodingRoundTrips) {
  std::mt19937 random(7);
  for (int trial = 0; trial < 200; ++trial) {
    std::vector<std::uint8_t> bytes(random() % 600);
    // Mostly runs of varied lengths around the threshold of 6, some noise.
    for (std::size_t i = 0; i < bytes.size();) {
      std::size_t run = 1 + random() % 150;
      std::uint8_t value = static_cast<std::uint8_t>(random() % 3);
      for (std::size_t k = 0; k < run && i < bytes.size(); ++k, ++i)
        bytes[i] = random() % 4 ? value : static_cast<std::uint8_t>(random());
    }
    core::CompressedScreen packed;
    core::CompressRuns(bytes.data(), bytes.size(), &packed);
    std::vector<std::uint8_t> back;
    std::size_t pos = 0;
    ASSERT_TRUE(core::ExpandRuns(packed.data(), packed.size(), &pos, bytes.size(), &back));
    EXPECT_EQ(back, bytes);
    EXPECT_EQ(pos, packed.size());
  }
  // Runs of 6 or more are coded as runs of at most 133: 2000 blanks take 15 runs
  // of 2 bytes and a literal of the 5 left over.
  std::vector<std::uint8_t> blanks(2000, ' ');
  core::CompressedScreen packed;
  core::CompressRuns(blanks.data(), blanks.size(), &packed);
  EXPECT_EQ(packed.size(), 36u);
  std::vector<std::uint8_t> five(5, 'x');
  packed.clear();
  core::CompressRuns(five.data(), five.size(), &packed);
  EXPECT_EQ(packed, (core::CompressedScreen{4, 'x', 'x', 'x', 'x', 'x'}));
}

TEST_F(WindowStackTest, DamagedImagesAreRefusedAndLeaveTheScreen) {
  platform::HeadlessTextScreen source;
  core::WriteAt(console_, 1, 1, 0x07, "unchanged");
  core::CompressedScreen good = core::CompressScreen(source, 3, 4, 10, 2);
  struct Case {
    const char* name;
    core::CompressedScreen image;
  };
  core::CompressedScreen cut(good.begin(), good.end() - 1);
  core::CompressedScreen extra(good.begin(), good.end());
  extra.insert(extra.end(), std::uint8_t{0});
  const Case kCases[] = {
      {"too short for a header", {1, 1, 80}},
      {"outside the screen", {72, 1, 10, 1, 0x83, ' ', 0x83, 7}},
      {"zero width", {1, 1, 0, 1}},
      {"cut short", cut},
      {"bytes left over", extra},
      {"run overshoots", {1, 1, 5, 1, 0x80, ' ', 0x80, 7}},
      {"literal past the end", {1, 1, 5, 1, 0x7F, ' '}},
  };
  for (const Case& c : kCases) {
    EXPECT_FALSE(core::ShowStoredScreen(console_, c.image.data(), c.image.size())) << c.name;
    EXPECT_EQ(Text(1, 1, 9), "unchanged") << c.name;
  }
  EXPECT_TRUE(core::ShowStoredScreen(console_, good.data(), good.size()));
  EXPECT_EQ(Text(3, 4, 10), std::string(10, ' '));
  EXPECT_EQ(Text(1, 1, 2), "un");  // outside the image: untouched
}

TEST_F(WindowStackTest, ScrambledCharactersComeBack) {
  platform::HeadlessTextScreen source;
  for (int i = 0; i < 80 * 25; ++i)
    source.cells()[i].character = static_cast<std::uint8_t>(i % 7 ? ' ' : i);
  core::CompressedScreen image = core::CompressScreen(source, 1, 1, 80, 25);
  core::CompressedScreen scrambled = image;
  ASSERT_TRUE(core::ScrambleScreenCharacters(&scrambled, false));
  EXPECT_NE(scrambled, image);
  EXPECT_EQ(scrambled.size(), image.size());
  ASSERT_TRUE(core::ScrambleScreenCharacters(&scrambled, true));
  EXPECT_EQ(scrambled, image);
  core::CompressedScreen damaged(image.begin(), image.begin() + 10);
  EXPECT_FALSE(core::ScrambleScreenCharacters(&damaged, true));
}

}  // namespace
