// The key reader: BIOS keystrokes (platform/keyboard.h) become the programs'
// command codes. A character key gives command 0 with its character; a control
// character or extended key without a command gives 0 with no character, which
// every caller ignores. An ASCII code of 0xE0 with a scan code (the separate
// cursor keys of the enhanced keyboard) counts as 0.
//
// The reader works on a console (core/console.h): its keyboard, its screen (shown
// before each wait) and its idle hook and break flag. While ReadCommand waits it
// calls the idle hook, if one is set. When the keyboard reports that the user broke off (Ctrl-C,
// SIGINT, SIGTERM), the reader raises the run-time error 255 once; afterwards it delivers Esc, so
// that the exit path can run to its end.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/keyboard.h"

namespace core {

class Console;

namespace cmd {
constexpr int kChar = 0, kLeft = 1, kRight = 2, kUp = 3, kDown = 4, kPgUp = 5, kPgDn = 6;
constexpr int kHome = 7, kDel = 8, kIns = 9, kEnter = 10, kBackspace = 11, kEnd = 12;
constexpr int kTab = 13, kShiftTab = 14, kEsc = 15, kCtrlEnd = 17, kCtrlPgUp = 18;
constexpr int kCtrlPgDn = 19, kAltC = 20, kAltL = 21, kAltM = 22;
constexpr int kF1 = 23;  // F1-F10: 23-32
constexpr int kF11 = 33, kF12 = 34;
constexpr int kShiftF1 = 35;  // Shift-F1 - Shift-F10: 35-44
constexpr int kAltF1 = 45;    // Alt-F1 - Alt-F10: 45-54
constexpr int kCtrlF1 = 55;   // Ctrl-F1 - Ctrl-F10: 55-64
constexpr int kCtrlD = 65, kCtrlF = 66, kCtrlK = 67, kCtrlL = 68, kCtrlR = 69, kCtrlT = 70;
constexpr int kCtrlV = 71, kCtrlW = 72, kCtrlZ = 73, kCtrlLeft = 74, kCtrlRight = 75;
constexpr int kCtrlHome = 76;
}  // namespace cmd

struct Command {
  int code = cmd::kChar;
  std::uint8_t character = 0;  // for code 0; 0 when the key gives nothing
  bool operator==(const Command&) const = default;
};

Command TranslateKeystroke(platform::Keystroke key);

using IdleHook = std::function<void()>;
// Sets the console's hook (an empty function clears it) and gives back the one
// it replaces.
IdleHook SetIdleHook(Console& console, IdleHook hook);

// The next keystroke from the console's keyboard, calling the idle hook while
// waiting (see above for a break).
platform::Keystroke ReadKeystroke(Console& console);
Command ReadCommand(Console& console);
// If a key is ready, reads and translates it (else a command 0 with no
// character); then always calls the idle hook. Never waits.
Command PollCommand(Console& console);
void FlushKeyboard(Console& console);

}  // namespace core
