// Inside of the ncursesw terminal backend, shared by its screen and keyboard
// halves (textscreen_curses.cpp, keyboard_curses.cpp). Only those include it.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>

#include "platform/terminal.h"
#include "platform/terminal_colours.h"

namespace platform::curses_backend {

class CursesScreen : public TextScreen {
 public:
  bool colour_adapter() const override { return colour_mode != ColourMode::kMono; }
  int character_height() const override { return 16; }
  void Present() override;

  // Draws everything again on the next Present (after a resize).
  void Invalidate() { valid_ = false; }
  bool LargeEnough() const;
  void ShowTooSmallNote();

  ColourMode colour_mode = ColourMode::kMono;
  bool has_cursor_style = false;

 private:
  int PairOf(const TerminalAttribute& shown);
  CellGrid shown_{};
  bool valid_ = false;
  std::map<std::pair<int, int>, int> pairs_;  // (foreground, background) -> pair number
  int next_pair_ = 1;
  int shown_cursor_style_ = -1;
};

class CursesKeyboard : public Keyboard {
 public:
  explicit CursesKeyboard(CursesScreen* screen) : screen_(screen) {}
  std::optional<Keystroke> ReadKey(int wait_ms) override;
  void Flush() override;
  bool interrupted() const override;
  // Looks up the run-time key codes of the modified cursor keys.
  void LearnKeys();

 private:
  std::optional<Keystroke> FromKeyCode(int code);
  std::optional<Keystroke> FromCharacter(wchar_t character);
  std::optional<Keystroke> AfterEscape();
  CursesScreen* screen_;
  std::map<int, Keystroke> learned_;
};

class BellSpeaker : public Speaker {
 public:
  void Tone(int frequency_hz, int duration_ms) override;

 private:
  long last_bell_ms_ = -1000;
};

// Set from signal handlers.
void NoteInterrupt();
bool InterruptNoted();

}  // namespace platform::curses_backend
