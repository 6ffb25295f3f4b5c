// The keyboard half of the ncursesw backend: terminal keys become PC keystrokes.
#include <curses.h>
#include <term.h>

#include <chrono>
#include <string>

#include "base/cp437.h"
#include "platform/key_sequences.h"
#include "platform/keystroke.h"
#include "platform/terminal_curses.h"

namespace platform::curses_backend {
namespace {

// Key codes of our own for sequences the terminal description lacks.
constexpr int kKeypadPlus = KEY_MAX + 1;
constexpr int kKeypadMinus = KEY_MAX + 2;
constexpr int kKeypadEnter = KEY_MAX + 3;
constexpr int kPollSliceMs = 100;

Keystroke Key(const char* name) {
  return NamedKeystroke(name).value_or(Keystroke{});
}

long NowMs() {
  using namespace std::chrono;
  return static_cast<long>(
      duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// A sequence the terminal may send raw; taught to the key database when it lacks
// it. Gives the code the database delivers for it (its own, when it had one).
int Teach(const char* sequence, int code) {
  int known = key_defined(sequence);
  if (known > 0) return known;
  if (known == 0) define_key(sequence, code);
  return code;
}

}  // namespace

void CursesKeyboard::LearnKeys() {
  Teach("\033[1~", KEY_HOME);
  Teach("\033[7~", KEY_HOME);
  Teach("\033[H", KEY_HOME);
  Teach("\033OH", KEY_HOME);
  Teach("\033[4~", KEY_END);
  Teach("\033[8~", KEY_END);
  Teach("\033[F", KEY_END);
  Teach("\033OF", KEY_END);
  // The keypad's application keys may have codes of the terminal description's
  // own (kpADD, kpSUB ...): whatever code comes, it means the key.
  learned_[Teach("\033Ok", kKeypadPlus)] = Keystroke{'+', scan::kKeypadPlus};
  learned_[Teach("\033Om", kKeypadMinus)] = Keystroke{'-', scan::kKeypadMinus};
  learned_[Teach("\033OM", kKeypadEnter)] = Key("Enter");
  // The modified cursor keys have no fixed codes: ask the key database by the
  // capability names of the terminal description (5 = Ctrl, 2 = Shift).
  struct Capability {
    const char* name;
    const char* key;
  };
  static constexpr Capability kCapabilities[] = {
      {"kLFT5", "C-Left"}, {"kRIT5", "C-Right"}, {"kUP5", "C-Up"},    {"kDN5", "C-Down"},
      {"kHOM5", "C-Home"}, {"kEND5", "C-End"},   {"kPRV5", "C-PgUp"}, {"kNXT5", "C-PgDn"},
      {"kDC5", "C-Del"},   {"kIC5", "C-Ins"},    {"kUP", "Up"},       {"kDN", "Down"},
      {"kLFT3", "A-Left"}, {"kRIT3", "A-Right"}, {"kHOM2", "Home"},   {"kEND2", "End"},
  };
  for (const Capability& capability : kCapabilities) {
    char* sequence = tigetstr(const_cast<char*>(capability.name));
    if (sequence == nullptr || sequence == reinterpret_cast<char*>(-1)) continue;
    int code = key_defined(sequence);
    if (code > 0) learned_[code] = Key(capability.key);
  }
}

std::optional<Keystroke> CursesKeyboard::FromKeyCode(int code) {
  if (code >= KEY_F(1) && code <= KEY_F(60)) return TerminalFunctionKeystroke(code - KEY_F(0));
  switch (code) {
    case KEY_UP:
    case KEY_SR:
      return Key("Up");
    case KEY_DOWN:
    case KEY_SF:
      return Key("Down");
    case KEY_LEFT:
    case KEY_SLEFT:
      return Key("Left");
    case KEY_RIGHT:
    case KEY_SRIGHT:
      return Key("Right");
    case KEY_HOME:
    case KEY_SHOME:
    case KEY_A1:
      return Key("Home");
    case KEY_END:
    case KEY_SEND:
    case KEY_C1:
      return Key("End");
    case KEY_PPAGE:
    case KEY_SPREVIOUS:
    case KEY_A3:
      return Key("PgUp");
    case KEY_NPAGE:
    case KEY_SNEXT:
    case KEY_C3:
      return Key("PgDn");
    case KEY_IC:
      return Key("Ins");
    case KEY_DC:
    case KEY_SDC:
      return Key("Del");
    case KEY_BTAB:
      return Key("S-Tab");
    case KEY_BACKSPACE:
      return Key("Backspace");
    case KEY_ENTER:
    case kKeypadEnter:
      return Key("Enter");
    case kKeypadPlus:
      return Keystroke{'+', scan::kKeypadPlus};
    case kKeypadMinus:
      return Keystroke{'-', scan::kKeypadMinus};
    default:
      break;
  }
  auto found = learned_.find(code);
  if (found != learned_.end()) return found->second;
  return std::nullopt;
}

// What follows an ESC that the key database did not take: a sequence it does not
// know, Alt with a key, or Esc alone.
std::optional<Keystroke> CursesKeyboard::AfterEscape() {
  nodelay(stdscr, TRUE);
  wint_t next = 0;
  int kind = get_wch(&next);
  std::optional<Keystroke> result;
  if (kind == ERR) {
    result = Key("Esc");
  } else if (kind == OK && (next == '[' || next == 'O')) {
    std::string sequence(1, static_cast<char>(next));
    long until = NowMs() + 50;
    while (!KeySequenceComplete(sequence) && sequence.size() < 16 && NowMs() < until) {
      wint_t more = 0;
      if (get_wch(&more) == OK && more < 0x80)
        sequence += static_cast<char>(more);
      else
        napms(1);
    }
    result = DecodeKeySequence(sequence);
  } else if (kind == OK && next == 27) {
    unget_wch(27);  // two Esc typed quickly are two keys
    result = Key("Esc");
  } else if (kind == OK && next < 0x80) {
    char c = static_cast<char>(next);
    bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (letter) result = LetterKeystroke(c, KeyModifier::kAlt);
  } else if (kind == KEY_CODE_YES) {
    result = FromKeyCode(static_cast<int>(next));  // Alt with a special key: the key alone
  }
  nodelay(stdscr, FALSE);
  return result;
}

std::optional<Keystroke> CursesKeyboard::FromCharacter(wchar_t c) {
  switch (c) {
    case 3:
      NoteInterrupt();
      return std::nullopt;
    case 8:
    case 127:
      return Key("Backspace");
    case 9:
      return Key("Tab");
    case 10:
    case 13:
      return Key("Enter");
    case 27:
      return AfterEscape();
    default:
      break;
  }
  if (c >= 1 && c <= 26) return LetterKeystroke(static_cast<char>('A' + c - 1), KeyModifier::kCtrl);
  if (c < 0x20) return Keystroke{static_cast<std::uint8_t>(c), 0};
  int byte = base::Cp437FromCodePoint(static_cast<char32_t>(c));
  if (byte < 0) return std::nullopt;  // not a character of the code page
  return CharKeystroke(static_cast<std::uint8_t>(byte));
}

std::optional<Keystroke> CursesKeyboard::ReadKey(int wait_ms) {
  long until = wait_ms < 0 ? -1 : NowMs() + wait_ms;
  for (;;) {
    if (interrupted()) return std::nullopt;
    long left = until < 0 ? kPollSliceMs : until - NowMs();
    if (until >= 0 && left < 0) left = 0;
    timeout(static_cast<int>(left < kPollSliceMs ? left : kPollSliceMs));
    wint_t c = 0;
    int kind = get_wch(&c);
    std::optional<Keystroke> key;
    if (kind == KEY_CODE_YES && c == KEY_RESIZE) {
      screen_->Invalidate();
      screen_->Present();
    } else if (kind == KEY_CODE_YES) {
      key = FromKeyCode(static_cast<int>(c));
    } else if (kind == OK) {
      key = FromCharacter(static_cast<wchar_t>(c));
    }
    // While the note about the window size shows, keys do nothing.
    if (key && screen_->LargeEnough()) return key;
    if (until >= 0 && NowMs() >= until) return std::nullopt;
  }
}

void CursesKeyboard::Flush() {
  flushinp();
}

bool CursesKeyboard::interrupted() const {
  return InterruptNoted();
}

}  // namespace platform::curses_backend
