#include "core/edit_field.h"

#include <gtest/gtest.h>

#include "core/key_commands.h"
#include "core/screen_cursor.h"
#include "tests/support/screen_fixture.h"

namespace {

namespace cmd = core::cmd;
using core::FieldKind;

const core::ExitSet kEnterEsc = {cmd::kEnter, cmd::kEsc};

class EditFieldTest : public testing_screen::ScreenTest {
 protected:
  // Edits text with the keys of script (Enter is added), gives the result.
  std::string Edit(std::string text, FieldKind kind, int max_length, std::string_view script,
                   bool upper = false) {
    Type(script);
    Type("Enter");
    ending_ = core::EditField(console_, text, kind, max_length, 10, 5, upper, kEnterEsc);
    return text;
  }
  int ending_ = -1;
};

TEST_F(EditFieldTest, TypingRulesOfTheLineEditor) {
  struct Case {
    const char* name;
    const char* initial;
    FieldKind kind;
    int max_length;
    const char* keys;
    const char* result;
  };
  const Case kCases[] = {
      {"first key replaces a prefilled value", "Meier", FieldKind::kText, 20, "X", "X"},
      {"after a move typing overwrites in place", "Meier", FieldKind::kText, 20, "Right Right X",
       "MeXer"},
      {"Home counts as a move", "Meier", FieldKind::kText, 20, "Home X", "Xeier"},
      {"typing at the end appends", "ab", FieldKind::kText, 20, "End c", "abc"},
      {"the cursor stops at the maximal length", "", FieldKind::kText, 3, "abcdef", "abf"},
      {"Ins inserts", "acd", FieldKind::kText, 20, "Right Ins b", "abcd"},
      {"insert into a full field is refused", "abc", FieldKind::kText, 3, "Right Ins x", "abc"},
      {"insert fills the last place", "ab", FieldKind::kText, 3, "End Ins c", "abc"},
      {"Del and Backspace", "abcdef", FieldKind::kText, 20, "Right Right Del Backspace", "adef"},
      {"Backspace at the start does nothing", "ab", FieldKind::kText, 20, "Backspace", "ab"},
      {"Ctrl-End deletes to the end", "abcdef", FieldKind::kText, 20, "Right Right C-End", "ab"},
      {"Ctrl-L empties", "abc", FieldKind::kText, 20, "C-l x", "x"},
      {"Ctrl-W restores the old value", "abc", FieldKind::kText, 20, "C-l x y C-w", "abc"},
      {"trailing blanks are removed", "ab", FieldKind::kText, 20, "End Space Space", "ab"},
      {"upper-case flag", "", FieldKind::kText, 20, "\"m\xC3\xBCller\"", "M\x9ALLER"},
      {"number: l0 gives 10", "", FieldKind::kNumeric, 5, "l 0", "10"},
      {"number: comma becomes point, O zero", "", FieldKind::kNumeric, 5, "1 , O", "1.0"},
      {"number: empty ends as 0", "123", FieldKind::kNumeric, 5, "C-l", "0"},
      {"number: letters are refused", "", FieldKind::kNumeric, 5, "1 x 2", "12"},
      {"number: blank first empties", "123", FieldKind::kLong, 5, "End Home Space 7", "7"},
      {"number: blank later is refused", "", FieldKind::kLong, 5, "1 Space 2", "12"},
      {"word: minus only first", "", FieldKind::kWord, 5, "1 - 2", "12"},
      {"date field stays empty", "", FieldKind::kDate, 8, "C-l", ""},
      {"path: only drive and directory characters", "", FieldKind::kPath, 20, "C : \\ a . b",
       "C:\\ab"},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(Edit(c.initial, c.kind, c.max_length, c.keys,
                   c.kind == FieldKind::kText && std::string(c.name) == "upper-case flag"),
              c.result)
        << c.name;
    EXPECT_EQ(ending_, cmd::kEnter) << c.name;
  }
}

TEST_F(EditFieldTest, WordJumpsWithCtrlLeftAndRight) {
  // Ctrl-Right from the start lands on the next word; Ctrl-Left goes back to it.
  EXPECT_EQ(Edit("ab cd ef", FieldKind::kText, 20, "C-Right X"), "ab Xd ef");
  EXPECT_EQ(Edit("ab cd ef", FieldKind::kText, 20, "C-Right C-Right X"), "ab cd Xf");
  EXPECT_EQ(Edit("ab cd ef", FieldKind::kText, 20, "End C-Left X"), "ab cd Xf");
  EXPECT_EQ(Edit("ab cd ef", FieldKind::kText, 20, "End C-Left C-Left X"), "ab Xd ef");
  EXPECT_EQ(Edit("ab cd ef", FieldKind::kText, 20, "Right C-Left X"), "Xb cd ef");
}

TEST_F(EditFieldTest, CommandsOutsideTheExitSetBeepAndStay) {
  EXPECT_EQ(Edit("ab", FieldKind::kText, 20, "F5 Up"), "ab");
  EXPECT_EQ(speaker_.tones.size(), 4u);  // two ErrorBeeps of two tones
  EXPECT_EQ(speaker_.tones[0], (platform::ToneEvent{440, 70}));
  Type("Esc");
  std::string text = "ab";
  EXPECT_EQ(core::EditField(console_, text, FieldKind::kText, 20, 1, 1, false, kEnterEsc),
            cmd::kEsc);
  EXPECT_EQ(core::LastEditCommand(console_), cmd::kEsc);
}

TEST_F(EditFieldTest, InsTwiceGivesTheNormalCursorBack) {
  core::NormalCursor(console_);
  core::CursorLines normal = core::NormalCursorLines(console_);
  // While editing, after one Ins the cursor is the insert shape.
  int seen_start = -1;
  class Observer : public platform::HeadlessKeyboard {
   public:
    Observer(const platform::TextScreen& screen, int* seen) : screen_(screen), seen_(seen) {}
    std::optional<platform::Keystroke> ReadKey(int wait_ms) override {
      if (++reads_ == 2) *seen_ = screen_.cursor_start_line();
      return HeadlessKeyboard::ReadKey(wait_ms);
    }
    const platform::TextScreen& screen_;
    int* seen_;
    int reads_ = 0;
  } observer(screen_, &seen_start);
  observer.Push(testing_screen::Keys("Ins Ins Enter"));
  core::Console observer_console(screen_, observer, speaker_);
  std::string text = "x";
  core::EditField(observer_console, text, FieldKind::kText, 5, 1, 1, false, kEnterEsc);
  EXPECT_EQ(seen_start, core::InsertCursorLines(observer_console).start);
  EXPECT_EQ(screen_.cursor_start_line(), normal.start);
  EXPECT_EQ(screen_.cursor_end_line(), normal.end);
}

TEST_F(EditFieldTest, DrawsTheFieldAndRestoresAHiddenCursor) {
  core::HideCursor(console_);
  Type("a b");
  Type("Enter");
  std::string text;
  core::EditField(console_, text, FieldKind::kText, 5, 3, 4, false, kEnterEsc);
  EXPECT_EQ(Text(3, 4, 6), "ab    ");  // redrawn without the underscores
  EXPECT_EQ(Attr(3, 4), core::ColourOf(console_, core::Role::kFieldValue));
  EXPECT_TRUE(screen_.cursor_hidden());
}

TEST_F(EditFieldTest, CursorShapesFollowTheAdapter) {
  struct Case {
    bool colour;
    int height;
    int normal_start, normal_end, insert_start;
  };
  const Case kCases[] = {{false, 14, 11, 12, 5}, {true, 16, 13, 14, 6}, {true, 8, 6, 7, 3}};
  for (const Case& c : kCases) {
    platform::HeadlessTextScreen screen(c.colour, c.height);
    const core::Console console(screen, keyboard_, speaker_);
    EXPECT_EQ(core::NormalCursorLines(console).start, c.normal_start);
    EXPECT_EQ(core::NormalCursorLines(console).end, c.normal_end);
    EXPECT_EQ(core::InsertCursorLines(console).start, c.insert_start);
    EXPECT_EQ(core::InsertCursorLines(console).end, c.normal_end);
  }
}

TEST_F(EditFieldTest, NumbersAreReadBackAndHeldInRange) {
  std::uint16_t word = 42;
  Type("7 0 0 0 0 0 Enter");  // 700000 does not fit 16 bits
  core::EditWord(console_, word, 6, 1, 1, kEnterEsc);
  EXPECT_EQ(word, 65535);
  EXPECT_EQ(speaker_.tones.back(), (platform::ToneEvent{1397, 100}));
  EXPECT_EQ(Text(1, 1, 6), " 65535");  // right-aligned

  std::int32_t value = 5;
  Type("- 1 2 Enter");
  core::EditLong(console_, value, 6, 1, 2, kEnterEsc);
  EXPECT_EQ(value, -12);
  EXPECT_EQ(Text(1, 2, 6), "-12   ");  // left-aligned

  Type("1 . 5 Enter");  // not a whole number
  core::EditLong(console_, value, 6, 1, 3, kEnterEsc);
  EXPECT_EQ(value, 0);
}

}  // namespace
