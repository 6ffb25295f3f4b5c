// Key scripts: the --keys argument that drives a program without a keyboard.
//
// A script is a list of words separated by blanks:
//   Enter Esc Tab BTab Backspace Space Up Down Left Right Home End PgUp PgDn Ins Del
//   F1 ... F12                        named keys
//   S-KEY  C-KEY  A-KEY (or M-KEY)    Shift, Ctrl or Alt with a named key, a letter
//                                     or a digit: S-F5, A-F10, C-PgUp, C-Left, C-w, A-c
//   click:X,Y  rclick:X,Y             a left or right mouse click at pixel X, Y
//   'some text'                       the characters between the quotes, blanks too
//   anything else                     its characters typed one after the other
// Characters beyond ASCII are passed to the caller's converter, which gives the
// code page byte or -1 for a character the programs cannot type.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/keyboard.h"

namespace platform {

struct ScriptEvent {
  enum class Kind { kKey, kClick, kRightClick };
  Kind kind = Kind::kKey;
  Keystroke key;  // for kKey
  int x = 0;      // for clicks
  int y = 0;
};

struct KeyScript {
  std::vector<ScriptEvent> events;
  std::string error;  // empty when the whole script was understood
  bool ok() const { return error.empty(); }
  std::vector<Keystroke> Keystrokes() const;  // the key events only
};

using CodePageConverter = std::function<int(char32_t)>;

// Reads a script. On a word it does not understand it stops, keeps the events
// before it and names the word in error.
KeyScript ParseKeyScript(std::string_view script, const CodePageConverter& to_byte = {});

// The keystroke of a named key with an optional modifier word, e.g. "C-PgUp";
// false when there is no such key.
bool NamedKeystroke(std::string_view word, Keystroke* key);

}  // namespace platform
