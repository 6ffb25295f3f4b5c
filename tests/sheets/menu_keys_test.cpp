#include "sheets/menu_keys.h"

#include <gtest/gtest.h>

namespace {

namespace cmd = core::cmd;
using sheets::MenuAction;
using sheets::MenuStep;

TEST(MenuKey, MovesWrapsChoosesAndAsksForHelp) {
  const sheets::MenuLetters letters = {{'T', 1}, {'G', 2}, {'E', 3}};
  struct Case {
    int entry;
    core::Command command;
    MenuStep step;
  };
  const Case kCases[] = {
      {1, {cmd::kUp, 0}, {3, MenuAction::kNone}},
      {3, {cmd::kDown, 0}, {1, MenuAction::kNone}},
      {2, {cmd::kDown, 0}, {3, MenuAction::kNone}},
      {2, {cmd::kEnter, 0}, {2, MenuAction::kChoose}},
      {1, {cmd::kChar, 'e'}, {3, MenuAction::kChoose}},
      {1, {cmd::kChar, 'G'}, {2, MenuAction::kChoose}},
      {2, {cmd::kChar, 'x'}, {2, MenuAction::kNone}},
      {2, {cmd::kChar, 0}, {2, MenuAction::kNone}},
      {2, {cmd::kEsc, 0}, {2, MenuAction::kLeave}},
      {2, {cmd::kF1, 0}, {2, MenuAction::kHelp}},
      {2, {cmd::kCtrlF1, 0}, {2, MenuAction::kHelpIndex}},
      {2, {cmd::kPgDn, 0}, {2, MenuAction::kNone}},
  };
  for (const Case& c : kCases)
    EXPECT_EQ(sheets::MenuKey(c.entry, 3, c.command, letters), c.step)
        << "entry " << c.entry << " command " << c.command.code << " char "
        << int(c.command.character);
}

}  // namespace
