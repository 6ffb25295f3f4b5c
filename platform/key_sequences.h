// Terminal key sequences that a terminal description may not list: the xterm
// forms with a modifier parameter (ESC [ 1 ; 5 D for Ctrl+Left, ESC [ 5 ; 5 ~ for
// Ctrl+PgUp, ESC [ 1 ; 2 P for Shift+F1 ...), the plain CSI and SS3 forms, and
// the keypad's application keys. The terminal backend passes what follows an
// ESC that its key database did not recognise; the result is the PC keystroke,
// or none for a sequence without one (it is then dropped).
//
// Also the keystrokes of the numbered function keys of the terminal database:
// 1-12 plain, 13-24 with Shift, 25-36 with Ctrl, 49-60 with Alt (37-48, Ctrl
// with Shift, count as Ctrl).
#pragma once

#include <optional>
#include <string_view>

#include "platform/keystroke.h"

namespace platform {

// sequence: the bytes after ESC, e.g. "[1;5D" or "Ok".
std::optional<Keystroke> DecodeKeySequence(std::string_view sequence);
// True when sequence (after ESC) is a complete CSI or SS3 sequence: it ends in
// its final byte.
bool KeySequenceComplete(std::string_view sequence);

std::optional<Keystroke> TerminalFunctionKeystroke(int number);

// The modifier of an xterm modifier parameter: 2 Shift, 3 Alt, 5 Ctrl, and sums.
// Gives "" (none), "S-", "A-" or "C-"; Ctrl wins over Alt, Alt over Shift.
std::string_view ModifierPrefix(int parameter);

}  // namespace platform
