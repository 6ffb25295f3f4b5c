#include "core/key_commands.h"

#include <optional>

#include "core/console.h"
#include "core/runtime_error.h"

namespace core {
namespace {

namespace scan = platform::scan;

constexpr int kIdleWaitMs = 50;

int ExtendedCommand(std::uint8_t code) {
  if (code >= scan::kF1 && code < scan::kF1 + 10) return cmd::kF1 + (code - scan::kF1);
  if (code >= scan::kShiftF1 && code < scan::kShiftF1 + 10)
    return cmd::kShiftF1 + (code - scan::kShiftF1);
  if (code >= scan::kCtrlF1 && code < scan::kCtrlF1 + 10)
    return cmd::kCtrlF1 + (code - scan::kCtrlF1);
  if (code >= scan::kAltF1 && code < scan::kAltF1 + 10) return cmd::kAltF1 + (code - scan::kAltF1);
  switch (code) {
    case scan::kLeft:
      return cmd::kLeft;
    case scan::kRight:
      return cmd::kRight;
    case scan::kUp:
      return cmd::kUp;
    case scan::kDown:
      return cmd::kDown;
    case scan::kPgUp:
      return cmd::kPgUp;
    case scan::kPgDn:
      return cmd::kPgDn;
    case scan::kHome:
      return cmd::kHome;
    case scan::kEnd:
      return cmd::kEnd;
    case scan::kDel:
      return cmd::kDel;
    case scan::kIns:
      return cmd::kIns;
    case scan::kTab:
      return cmd::kShiftTab;
    case scan::kCtrlEnd:
      return cmd::kCtrlEnd;
    case scan::kCtrlPgUp:
      return cmd::kCtrlPgUp;
    case scan::kCtrlPgDn:
      return cmd::kCtrlPgDn;
    case scan::kCtrlLeft:
      return cmd::kCtrlLeft;
    case scan::kCtrlRight:
      return cmd::kCtrlRight;
    case scan::kCtrlHome:
      return cmd::kCtrlHome;
    case scan::kF11:
      return cmd::kF11;
    case scan::kF12:
      return cmd::kF12;
    case scan::kAltC:
      return cmd::kAltC;
    case scan::kAltL:
      return cmd::kAltL;
    case scan::kAltM:
      return cmd::kAltM;
    default:
      return cmd::kChar;
  }
}

int ControlCommand(std::uint8_t ascii) {
  switch (ascii) {
    case 4:
      return cmd::kCtrlD;
    case 6:
      return cmd::kCtrlF;
    case 7:
      return cmd::kDel;  // Ctrl-G
    case 8:
      return cmd::kBackspace;
    case 9:
      return cmd::kTab;
    case 11:
      return cmd::kCtrlK;
    case 12:
      return cmd::kCtrlL;
    case 13:
      return cmd::kEnter;
    case 18:
      return cmd::kCtrlR;
    case 20:
      return cmd::kCtrlT;
    case 22:
      return cmd::kCtrlV;
    case 23:
      return cmd::kCtrlW;
    case 26:
      return cmd::kCtrlZ;
    case 27:
      return cmd::kEsc;
    default:
      return cmd::kChar;
  }
}

}  // namespace

Command TranslateKeystroke(platform::Keystroke key) {
  bool extended = key.ascii == 0 || (key.ascii == 0xE0 && key.scan != 0);
  if (extended) return {ExtendedCommand(key.scan), 0};
  if (key.ascii < 0x20) return {ControlCommand(key.ascii), 0};
  if (key.ascii == 0x7F) return {cmd::kChar, 0};  // Ctrl-Backspace
  return {cmd::kChar, key.ascii};
}

IdleHook SetIdleHook(Console& console, IdleHook hook) {
  IdleHook previous = std::move(console.idle_hook);
  console.idle_hook = std::move(hook);
  return previous;
}

platform::Keystroke ReadKeystroke(Console& console) {
  platform::Keyboard& keyboard = console.keyboard();
  console.screen().Present();
  for (;;) {
    if (keyboard.interrupted()) {
      if (!console.break_reported) {
        console.break_reported = true;
        throw RuntimeError(kErrorBreak, "break");
      }
      return {27, platform::scan::kEsc};
    }
    std::optional<platform::Keystroke> key =
        keyboard.ReadKey(console.idle_hook ? kIdleWaitMs : platform::kWaitForever);
    if (key) return *key;
    if (console.idle_hook) console.idle_hook();
  }
}

Command ReadCommand(Console& console) {
  return TranslateKeystroke(ReadKeystroke(console));
}

Command PollCommand(Console& console) {
  Command command;
  if (std::optional<platform::Keystroke> key = console.keyboard().ReadKey(0))
    command = TranslateKeystroke(*key);
  if (console.idle_hook) console.idle_hook();
  return command;
}

void FlushKeyboard(Console& console) {
  console.keyboard().Flush();
}

}  // namespace core
