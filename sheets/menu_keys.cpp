#include "sheets/menu_keys.h"

namespace sheets {

MenuStep MenuKey(int entry, int count, const core::Command& command, const MenuLetters& letters) {
  namespace cmd = core::cmd;
  switch (command.code) {
    case cmd::kChar: {
      char c = static_cast<char>(command.character);
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
      for (const auto& [letter, target] : letters)
        if (c == letter && command.character != 0) return {target, MenuAction::kChoose};
      return {entry, MenuAction::kNone};
    }
    case cmd::kUp:
      return {entry == 1 ? count : entry - 1, MenuAction::kNone};
    case cmd::kDown:
      return {entry == count ? 1 : entry + 1, MenuAction::kNone};
    case cmd::kEnter:
      return {entry, MenuAction::kChoose};
    case cmd::kEsc:
      return {entry, MenuAction::kLeave};
    case cmd::kF1:
      return {entry, MenuAction::kHelp};
    case cmd::kCtrlF1:
      return {entry, MenuAction::kHelpIndex};
    default:
      return {entry, MenuAction::kNone};
  }
}

}  // namespace sheets
