#include "core/key_commands.h"

#include <gtest/gtest.h>

#include "core/runtime_error.h"
#include "tests/support/screen_fixture.h"

namespace {

namespace cmd = core::cmd;
using platform::Keystroke;

struct KeyCase {
  const char* script;  // one key of a key script
  int command;
  std::uint8_t character;
};

// Every key of the command table, as the key scripts (and the terminal backend) deliver it.
const KeyCase kKeys[] = {
    {"Left", cmd::kLeft, 0},
    {"Right", cmd::kRight, 0},
    {"Up", cmd::kUp, 0},
    {"Down", cmd::kDown, 0},
    {"PgUp", cmd::kPgUp, 0},
    {"PgDn", cmd::kPgDn, 0},
    {"Home", cmd::kHome, 0},
    {"Del", cmd::kDel, 0},
    {"C-g", cmd::kDel, 0},
    {"Ins", cmd::kIns, 0},
    {"Enter", cmd::kEnter, 0},
    {"Backspace", cmd::kBackspace, 0},
    {"End", cmd::kEnd, 0},
    {"Tab", cmd::kTab, 0},
    {"S-Tab", cmd::kShiftTab, 0},
    {"Esc", cmd::kEsc, 0},
    {"C-End", cmd::kCtrlEnd, 0},
    {"C-PgUp", cmd::kCtrlPgUp, 0},
    {"C-PgDn", cmd::kCtrlPgDn, 0},
    {"A-c", cmd::kAltC, 0},
    {"A-l", cmd::kAltL, 0},
    {"A-m", cmd::kAltM, 0},
    {"F1", cmd::kF1, 0},
    {"F10", cmd::kF1 + 9, 0},
    {"F11", cmd::kF11, 0},
    {"F12", cmd::kF12, 0},
    {"S-F1", cmd::kShiftF1, 0},
    {"S-F10", cmd::kShiftF1 + 9, 0},
    {"A-F1", cmd::kAltF1, 0},
    {"A-F10", cmd::kAltF1 + 9, 0},
    {"C-F1", cmd::kCtrlF1, 0},
    {"C-F10", cmd::kCtrlF1 + 9, 0},
    {"C-d", cmd::kCtrlD, 0},
    {"C-f", cmd::kCtrlF, 0},
    {"C-k", cmd::kCtrlK, 0},
    {"C-l", cmd::kCtrlL, 0},
    {"C-r", cmd::kCtrlR, 0},
    {"C-t", cmd::kCtrlT, 0},
    {"C-v", cmd::kCtrlV, 0},
    {"C-w", cmd::kCtrlW, 0},
    {"C-z", cmd::kCtrlZ, 0},
    {"C-Left", cmd::kCtrlLeft, 0},
    {"C-Right", cmd::kCtrlRight, 0},
    {"C-Home", cmd::kCtrlHome, 0},
    // Characters, and keys without a command: code 0, and no character for the latter.
    {"a", cmd::kChar, 'a'},
    {"Space", cmd::kChar, ' '},
    {"\"\xC3\xA4\"", cmd::kChar, 0x84},
    {"C-a", cmd::kChar, 0},
    {"C-x", cmd::kChar, 0},
    {"S-F11", cmd::kChar, 0},
    {"A-x", cmd::kChar, 0},
    {"C-Backspace", cmd::kChar, 0},
};

TEST(TranslateKeystroke, EveryKeyOfTheCommandTable) {
  for (const KeyCase& c : kKeys) {
    auto events =
        platform::ParseKeyScript(c.script, [](char32_t cp) { return cp == 0xE4 ? 0x84 : -1; });
    ASSERT_TRUE(events.ok() && events->size() == 1) << c.script << " " << events.message();
    core::Command command = core::TranslateKeystroke(events->front().key);
    EXPECT_EQ(command, (core::Command{c.command, c.character})) << c.script;
  }
}

TEST(TranslateKeystroke, EnhancedKeyboardPrefixCountsAsExtended) {
  // The separate cursor keys of the enhanced keyboard report ASCII E0h.
  EXPECT_EQ(core::TranslateKeystroke({0xE0, platform::scan::kLeft}).code, cmd::kLeft);
  EXPECT_EQ(core::TranslateKeystroke({0xE0, platform::scan::kDel}).code, cmd::kDel);
  // Typed with Alt and the keypad, the same byte is the character alpha.
  EXPECT_EQ(core::TranslateKeystroke({0xE0, 0}), (core::Command{cmd::kChar, 0xE0}));
}

// A keyboard that has no key for a number of waits, then one key.
class SlowKeyboard : public platform::Keyboard {
 public:
  std::optional<Keystroke> ReadKey(int wait_ms) override {
    ++reads;
    if (wait_ms == 0 || empty_waits-- > 0) return std::nullopt;
    return Keystroke{'x', 0x2D};
  }
  void Flush() override {}
  int empty_waits = 3;
  int reads = 0;
};

class KeyReaderTest : public testing_screen::ScreenTest {};

TEST_F(KeyReaderTest, IdleHookRunsWhileWaitingAndPollNeverWaits) {
  SlowKeyboard keyboard;
  core::Console keyboard_console(screen_, keyboard, speaker_);
  int idle_calls = 0;
  core::SetIdleHook(keyboard_console, [&] { ++idle_calls; });
  EXPECT_EQ(core::ReadCommand(keyboard_console), (core::Command{cmd::kChar, 'x'}));
  EXPECT_EQ(idle_calls, 3);

  keyboard.empty_waits = 100;
  idle_calls = 0;
  EXPECT_EQ(core::PollCommand(keyboard_console), (core::Command{cmd::kChar, 0}));
  EXPECT_EQ(idle_calls, 1);
  EXPECT_EQ(keyboard.reads, 5);  // four reads before, one look now
}

TEST_F(KeyReaderTest, BreakRaisesRuntimeError255OnceThenGivesEsc) {
  platform::HeadlessKeyboard exhausted({}, 0);
  core::Console exhausted_console(screen_, exhausted, speaker_);
  EXPECT_EQ(core::ReadCommand(exhausted_console).code,
            cmd::kEsc);  // the script's end answers Esc ...
  try {
    core::ReadCommand(exhausted_console);  // ... until the keyboard reports a break
    FAIL() << "no run-time error";
  } catch (const core::RuntimeError& error) {
    EXPECT_EQ(error.code(), core::kErrorBreak);
  }
  EXPECT_EQ(core::ReadCommand(exhausted_console).code,
            cmd::kEsc);  // the exit path can still read its Esc
}

TEST_F(KeyReaderTest, FlushDropsTypedAheadKeys) {
  Type("a b c");
  core::FlushKeyboard(console_);
  EXPECT_EQ(keyboard_.pending(), 0u);
}

}  // namespace
