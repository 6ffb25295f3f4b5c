// The help viewer on the real text screen, run through the headless backends
// with the help file the build makes from the project's own texts.
#include "help/text_screen_help.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "core/colour_roles.h"
#include "core/console.h"
#include "core/screen_cursor.h"
#include "core/screen_write.h"
#include "core/window_stack.h"
#include "help/help_draw.h"
#include "help/show_help.h"
#include "platform/delay.h"
#include "platform/keyboard.h"
#include "platform/keystroke.h"
#include "platform/program_dir.h"
#include "platform/textscreen.h"

namespace help {
namespace {

platform::Keystroke Key(const char* name) {
  const std::optional<platform::Keystroke> key = platform::NamedKeystroke(name);
  EXPECT_TRUE(key.has_value()) << name;
  return key.value_or(platform::Keystroke{});
}

class TextScreenHelpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetProgramDirectory(std::string(KALVORA_BINARY_DIR) + "/progdir/");
    core::ClearScreen(console_, 0x17);
    core::WriteAt(console_, 1, 25, 0x70, "Statuszeile des Aufrufers");
  }
  void TearDown() override { platform::SetProgramDirectory(""); }
  // Runs help on topic with the keys (and waits on the delay, when given, else
  // on the fixture's) on a console of the fixture's screen; the screen is caught
  // at the last key.
  platform::CellGrid Run(int topic, std::vector<const char*> names,
                         platform::Delay* delay = nullptr) {
    std::vector<platform::Keystroke> keys;
    for (const char* name : names) keys.push_back(Key(name));
    struct Catching : platform::HeadlessKeyboard {
      Catching(std::vector<platform::Keystroke> k, const platform::TextScreen& screen,
               platform::CellGrid* grid)
          : HeadlessKeyboard(std::move(k)), screen_(screen), grid_(grid) {}
      std::optional<platform::Keystroke> ReadKey(int wait_ms) override {
        if (pending() == 1 && wait_ms != 0) *grid_ = screen_.cells();
        return HeadlessKeyboard::ReadKey(wait_ms);
      }
      const platform::TextScreen& screen_;
      platform::CellGrid* grid_;
    } keyboard(keys, screen_, &caught_);
    core::Console console(screen_, keyboard, speaker_);
    ShowSheetPrinterHelp(console, delay ? *delay : delay_, platform::SystemDosFiles(), topic);
    saved_screens_ = core::SavedScreens(console);
    return caught_;
  }
  static int FindRow(const platform::CellGrid& cells, const std::string& text) {
    for (int row = 1; row <= 25; ++row) {
      std::string line;
      for (int x = 0; x < 80; ++x) line += static_cast<char>(cells[(row - 1) * 80 + x].character);
      if (line.find(text) != std::string::npos) return row;
    }
    return 0;
  }

  platform::HeadlessTextScreen screen_;
  platform::HeadlessKeyboard keyboard_;
  platform::RecordingSpeaker speaker_;
  // The caller's console, which draws the screen help opens over.
  core::Console console_{screen_, keyboard_, speaker_};
  platform::RecordingDelay delay_;
  platform::CellGrid caught_{};
  // The windows help left saved when it returned.
  std::size_t saved_screens_ = 0;
};

TEST_F(TextScreenHelpTest, MainMenuTopicFollowAndBack) {
  const platform::CellGrid before = screen_.cells();
  const bool cursor_hidden = core::CursorHidden(console_);

  const platform::CellGrid topic = Run(1, {"Esc"});
  const int title_row = FindRow(topic, "Hauptmen\x81");
  ASSERT_NE(title_row, 0);
  EXPECT_NE(FindRow(topic, "[F1] Index"), 25) << "brackets show as blanks";
  EXPECT_EQ(FindRow(topic, " F1  Index"), 25);
  // The title row is in the help title colour of the scheme in force.
  const std::size_t title_column = [&] {
    for (int x = 0; x < 80; ++x) {
      if (topic[(title_row - 1) * 80 + x].character == 'H') return static_cast<std::size_t>(x);
    }
    return std::size_t{0};
  }();
  EXPECT_EQ(topic[(title_row - 1) * 80 + title_column].attribute,
            core::ColourOf(console_, core::Role::kHelpTitle));
  EXPECT_EQ(screen_.cells(), before);  // the caller's screen, status line included
  EXPECT_EQ(core::CursorHidden(console_), cursor_hidden);
  EXPECT_EQ(saved_screens_, 0u);

  // The first reference of the main menu topic is "Drucken": Return follows it,
  // Alt+F1 comes back.
  EXPECT_NE(FindRow(Run(1, {"Enter", "Esc"}), "Tagesblatt"), 0);
  const platform::CellGrid back = Run(1, {"Enter", "A-F1", "Esc"});
  EXPECT_NE(FindRow(back, "Im Hauptmen\x81"), 0);
  EXPECT_EQ(FindRow(back, kIndexTitle), 0);
}

TEST_F(TextScreenHelpTest, IndexFromAnyTopicAndBarMoves) {
  const platform::CellGrid index = Run(52, {"F1", "Esc"});
  EXPECT_NE(FindRow(index, kIndexTitle), 0);
  EXPECT_NE(FindRow(index, "Hauptmen\x81"), 0);
  EXPECT_EQ(FindRow(index, " Abschnitt ausw\x84hlen "), 25);
  const platform::CellGrid opened = Run(0, {"Down", "Enter", "Esc"});
  EXPECT_NE(FindRow(opened, "Bedienung der Hilfe"), 0);  // the second entry of the index
}

TEST_F(TextScreenHelpTest, MissingFileMessageStandsTwoSeconds) {
  // A folder that does not exist holds no help file.
  platform::SetProgramDirectory((std::filesystem::temp_directory_path() /
                                 ("no_help_" + std::to_string(std::random_device{}())))
                                    .string() +
                                "/");
  const platform::CellGrid before = screen_.cells();
  struct Watching : platform::RecordingDelay {
    explicit Watching(const platform::TextScreen& shown) : screen(shown) {}
    void Wait(int ms) override {
      RecordingDelay::Wait(ms);
      const platform::TextScreen& s = screen;
      for (int x = 33; x <= 80; ++x) message += static_cast<char>(s.At(x, 25).character);
    }
    const platform::TextScreen& screen;
    std::string message;
  } delay(screen_);
  Run(1, {}, &delay);
  EXPECT_EQ(delay.total_ms, 2000);
  EXPECT_EQ(delay.message.substr(0, 40), "Hilfedatei \"Palvendo.Hlp\" nicht gefunden");
  EXPECT_EQ(screen_.cells(), before);
}

}  // namespace
}  // namespace help
