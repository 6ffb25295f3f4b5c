// The console of a run: what the text interface keeps belongs to one console,
// and a console that ends gives back the memory of the windows it still holds.
#include "core/console.h"

#include <gtest/gtest.h>

#include "core/colour_roles.h"
#include "core/screen_frames.h"
#include "core/screen_write.h"
#include "core/window_stack.h"
#include "platform/memory_budget.h"

namespace {

class ConsoleTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::SetMemoryBudget(platform::kDefaultMemoryBudgetBytes); }
  void TearDown() override { platform::SetMemoryBudget(platform::kDefaultMemoryBudgetBytes); }

  platform::HeadlessTextScreen screen_;
  platform::HeadlessKeyboard keyboard_;
  platform::RecordingSpeaker speaker_;
};

TEST_F(ConsoleTest, TwoConsolesKeepTheirOwnStateOverOneScreen) {
  core::Console first(screen_, keyboard_, speaker_);
  core::Console second(screen_, keyboard_, speaker_);
  ASSERT_TRUE(core::SaveScreen(first));
  core::ColourTable table = core::kStartColours;
  table[static_cast<std::size_t>(core::Role::kStatusLine)] = 0x4E;
  core::SetColourTable(first, table);
  core::SetDesktopTitle(first, "Erster Lauf");

  EXPECT_EQ(core::SavedScreens(second), 0u);
  EXPECT_FALSE(core::RestoreScreen(second));
  EXPECT_EQ(core::ColourOf(second, core::Role::kStatusLine),
            core::kStartColours[static_cast<std::size_t>(core::Role::kStatusLine)]);
  core::DrawDesktop(second);
  EXPECT_EQ(platform::RowText(screen_, 1).substr(1, 11), std::string(11, ' '));
  core::DrawDesktop(first);
  EXPECT_EQ(platform::RowText(screen_, 1).substr(1, 11), "Erster Lauf");
  EXPECT_EQ(screen_.At(1, 25).attribute, 0x4E);
  EXPECT_EQ(core::SavedScreens(first), 1u);
}

TEST_F(ConsoleTest, TheMachinesServicesAndTheSavedWindowsMemory) {
  platform::HeadlessMachine machine;
  const std::size_t free_before = platform::LargestFreeBlock();
  {
    core::Console console(machine);
    EXPECT_EQ(&console.screen(), machine.screen);
    EXPECT_EQ(&console.keyboard(), machine.keyboard);
    EXPECT_EQ(&console.speaker(), machine.speaker);
    ASSERT_TRUE(core::SaveScreen(console));
    ASSERT_TRUE(core::SaveScreen(console));
    EXPECT_LT(platform::LargestFreeBlock(), free_before);
  }  // ended with two windows still saved
  EXPECT_EQ(platform::LargestFreeBlock(), free_before);
}

}  // namespace
