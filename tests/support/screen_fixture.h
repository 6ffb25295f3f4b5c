// A headless text screen, keyboard and speaker for one test with the console on
// them, and helpers to type keys and read cells. The memory budget, which the
// whole program shares, is put back after the test.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "base/cp437.h"
#include "core/colour_roles.h"
#include "core/console.h"
#include "core/key_commands.h"
#include "core/window_stack.h"
#include "platform/key_script.h"
#include "platform/keyboard.h"
#include "platform/memory_budget.h"
#include "platform/speaker.h"
#include "platform/textscreen.h"

namespace testing_screen {

// Keystrokes of a key script (platform/key_script.h); fails the test on a bad script.
inline std::vector<platform::Keystroke> Keys(std::string_view script) {
  auto events =
      platform::ParseKeyScript(script, [](char32_t c) { return base::Cp437FromCodePoint(c); });
  EXPECT_TRUE(events.ok()) << events.message();
  std::vector<platform::Keystroke> keys;
  if (events.ok())
    for (const auto& event : *events) keys.push_back(event.key);
  return keys;
}

class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::SetMemoryBudget(platform::kDefaultMemoryBudgetBytes); }
  void TearDown() override {
    core::ClearWindowStack(console_);
    platform::SetMemoryBudget(platform::kDefaultMemoryBudgetBytes);
  }

  void Type(std::string_view script) { keyboard_.Push(Keys(script)); }
  // The characters of a row from column, count cells, as code page 437.
  std::string Text(int column, int row, int count) const {
    return platform::RowText(screen_, row).substr(column - 1, count);
  }
  std::uint8_t Attr(int column, int row) const { return screen_.At(column, row).attribute; }

  platform::HeadlessTextScreen screen_;
  platform::HeadlessKeyboard keyboard_;
  platform::RecordingSpeaker speaker_;
  core::Console console_{screen_, keyboard_, speaker_};
};

}  // namespace testing_screen
