// The text console of one run: the screen the text interface draws on, the
// keyboard it reads and the speaker it beeps with, and what the interface keeps
// between calls during that run (the colour roles, the saved windows, the
// desktop's title, the spinner, the idle hook, the last editing command).
//
// apps/ builds the console of a run from its machine and hands it down; every
// function of the text interface (screen_write.h, screen_frames.h,
// window_stack.h, screen_cursor.h, key_commands.h, edit_field.h,
// colour_roles.h) works on the console it is given, so two consoles never see
// each other's state.
//
// A console only points at its screen, keyboard and speaker: whoever builds it
// keeps them alive while the console is in use.
#pragma once

#include <optional>
#include <vector>

#include "core/colour_roles.h"
#include "core/key_commands.h"
#include "core/text.h"
#include "core/window_stack.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/speaker.h"
#include "platform/textscreen.h"

namespace core {

class Console {
 public:
  Console(platform::TextScreen& screen, platform::Keyboard& keyboard, platform::Speaker& speaker);
  // The screen, keyboard and speaker of the machine.
  explicit Console(const platform::Machine& machine);
  // Gives the memory of windows still saved back to the memory budget.
  ~Console();
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  platform::TextScreen& screen() const { return *screen_; }
  platform::Keyboard& keyboard() const { return *keyboard_; }
  platform::Speaker& speaker() const { return *speaker_; }

  // The state of the run, kept by the functions of the headers named above.
  ColourTable colours = kStartColours;
  // Saved windows, newest last; an empty one is the place-holder of a failed save.
  std::vector<std::optional<CompressedScreen>> saved_windows;
  Text desktop_title;
  int spinner_step = 0;
  IdleHook idle_hook;
  bool break_reported = false;
  int last_edit_command = cmd::kEsc;

 private:
  platform::TextScreen* screen_;
  platform::Keyboard* keyboard_;
  platform::Speaker* speaker_;
};

}  // namespace core
