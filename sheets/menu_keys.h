// What a key does in a menu of the sheet printer: a pure step from the current
// entry and a command to the next entry and an action, shared by the main menu,
// the print menu and the colour dialog. Hot letters are compared after folding
// ASCII letters to upper case; other characters do nothing.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "core/key_commands.h"

namespace sheets {

enum class MenuAction {
  kNone,       // the bar stays or moved; read the next key
  kChoose,     // carry out the entry (Enter or its hot letter)
  kLeave,      // Esc
  kHelp,       // F1: the menu's own help topic
  kHelpIndex,  // Ctrl-F1: the help index
};

struct MenuStep {
  int entry;
  MenuAction action;
  bool operator==(const MenuStep&) const = default;
};

// Pairs of an upper-case letter and the entry (1-based) it chooses.
using MenuLetters = std::vector<std::pair<char, int>>;

// Up and Down move through entries 1..count with wrap-around.
MenuStep MenuKey(int entry, int count, const core::Command& command, const MenuLetters& letters);

}  // namespace sheets
