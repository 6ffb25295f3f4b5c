#include "sheets/sheet_printer.h"

#include <gtest/gtest.h>

#include <new>

#include "core/runtime_error.h"
#include "core/screen_write.h"
#include "sheets/help_hook.h"
#include "tests/support/screen_fixture.h"

namespace {

class FakeChronicle : public sheets::ChronicleAccess {
 public:
  void StartEngine() override { ++starts; }
  bool Open() override {
    ++opens;
    return open_succeeds;
  }
  void Close() override { ++closes; }
  sheets::ChronicleCounts Counts() override {
    if (counts_error) throw core::RuntimeError(counts_error, "read error");
    return {1234, 56, 7, 89, 4321, 365};
  }
  void ShutDownEngine() override { ++shutdowns; }
  bool open_succeeds = true;
  int counts_error = 0;
  int starts = 0, opens = 0, closes = 0, shutdowns = 0;
};

// A scripted keyboard that keeps a copy of the screen when its keys have run out.
class SnapshotKeyboard : public platform::HeadlessKeyboard {
 public:
  std::optional<platform::Keystroke> ReadKey(int wait_ms) override {
    if (pending() == 0 && !snapshot_taken) {
      snapshot = screen->cells();
      snapshot_taken = true;
    }
    return HeadlessKeyboard::ReadKey(wait_ms);
  }
  const platform::TextScreen* screen = nullptr;
  bool snapshot_taken = false;
  platform::CellGrid snapshot{};
};

class SheetPrinterTest : public testing_screen::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    sheets::ClearHelpLog();
    printer.settings_store = &settings;
    printer.chronicle = &chronicle;
    auto count = [](int* n) { return [n] { ++*n; }; };
    printer.entries.daily_sheet = count(&daily);
    printer.entries.birth_sheet = count(&birth);
    printer.entries.birthday_sheet = count(&birthday);
    printer.entries.order_form = count(&order_form);
    printer.entries.remove_spool_files = count(&spool_removals);
  }

  // One run of the program on a console of its own over run_screen_ and the
  // keys of the script.
  int Run(std::string_view script, std::vector<std::string> parameters = {}) {
    keyboard.Push(testing_screen::Keys(script));
    keyboard.screen = run_screen_;
    core::Console console(*run_screen_, keyboard, speaker_);
    printer.console = &console;
    const int code = sheets::RunSheetPrinter(printer, parameters);
    saved_screens_ = core::SavedScreens(console);
    run_colours_ = core::ColourTableOf(console);
    printer.console = nullptr;
    return code;
  }
  std::string SnapshotText(int column, int row, int count) const {
    std::string text;
    for (int i = 0; i < count; ++i)
      text += static_cast<char>(keyboard.snapshot[(row - 1) * 80 + column - 1 + i].character);
    return text;
  }
  std::uint8_t RunColour(core::Role role) const {
    return run_colours_[static_cast<std::size_t>(role)];
  }
  std::uint8_t SnapshotAttr(int column, int row) const {
    return keyboard.snapshot[(row - 1) * 80 + column - 1].attribute;
  }

  SnapshotKeyboard keyboard;
  platform::TextScreen* run_screen_ = &screen_;
  // The windows the last run left saved, and its colour roles at the end.
  std::size_t saved_screens_ = 0;
  core::ColourTable run_colours_{};
  FakeChronicle chronicle;
  sheets::MemorySettingsStore settings;
  sheets::SheetPrinter printer;
  int daily = 0, birth = 0, birthday = 0, order_form = 0, spool_removals = 0;
};

TEST_F(SheetPrinterTest, EscFirstJumpsToEndeThenEnds) {
  EXPECT_EQ(Run("Esc Up Enter"), 0);  // Esc -> Ende, Up -> Update-Bestellung
  EXPECT_EQ(order_form, 1);
  // After the script: Esc moved nowhere (bar on 6 -> 7), Esc ended; the closing
  // screen took the third Esc.
  EXPECT_EQ(keyboard.reads_after_end(), 3);
  EXPECT_EQ(printer.menus.main_entry, 7);
  EXPECT_EQ(chronicle.closes, 1);
  EXPECT_EQ(chronicle.shutdowns, 1);
  EXPECT_EQ(settings.writes, 1);
  EXPECT_EQ(spool_removals, 1);
  EXPECT_TRUE(sheets::HelpLog().empty());
  EXPECT_EQ(Text(1, 1, 80), std::string(80, ' '));  // the screen is cleared at the end
  EXPECT_FALSE(screen_.cursor_hidden());
}

TEST_F(SheetPrinterTest, HotKeysOfBothMenus) {
  // E in the print menu is the birthday sheet; E in the main menu is Ende.
  EXPECT_EQ(Run("d e t G Esc e"), 0);
  EXPECT_EQ(birthday, 1);
  EXPECT_EQ(daily, 1);
  EXPECT_EQ(birth, 1);
  EXPECT_EQ(keyboard.reads_after_end(), 1);  // only the closing screen's Esc
}

TEST_F(SheetPrinterTest, BarWrapsAndMenusRememberTheirEntry) {
  Run("Up Down Enter Down Enter Esc Enter Enter Esc Up Enter");
  // Up on Drucken -> Ende, Down on Ende -> Drucken; the print menu reopened on
  // its second entry both times.
  EXPECT_EQ(birth, 2);
  EXPECT_EQ(daily, 0);
  EXPECT_EQ(printer.menus.print_entry, 2);
  EXPECT_EQ(keyboard.reads_after_end(), 1);
}

TEST_F(SheetPrinterTest, HelpKeysOfTheMenus) {
  Run("F1 C-F1 d F1 C-F1 Esc e");
  EXPECT_EQ(sheets::HelpLog(), (std::vector<int>{1, 0, 4, 0}));
}

TEST_F(SheetPrinterTest, MainMenuLooksAsItShould) {
  Run("Down");
  EXPECT_EQ(SnapshotText(32, 11, 7), "Drucken");
  EXPECT_EQ(SnapshotText(32, 14, 14), "Farben \x84ndern ");
  EXPECT_EQ(SnapshotText(32, 17, 4), "Ende");
  EXPECT_EQ(SnapshotAttr(32, 11), RunColour(core::Role::kHotKey));
  EXPECT_EQ(SnapshotAttr(33, 11), RunColour(core::Role::kMenuText));
  for (int column = 31; column < 50; ++column)  // the bar on entry 2
    EXPECT_EQ(SnapshotAttr(column, 12), RunColour(core::Role::kMenuBar));
  EXPECT_EQ(SnapshotAttr(50, 12), RunColour(core::Role::kMenuFrame));
  EXPECT_EQ(SnapshotText(30 + (21 - 9) / 2, 9, 9), "Hauptmen\x81");  // centred
  EXPECT_EQ(SnapshotText(68, 1, 12), "Version 4.20");
  EXPECT_NE(SnapshotText(2, 1, 8), "        ");  // the title line has its text
}

TEST_F(SheetPrinterTest, InformationScreenShowsTheSixCounts) {
  Run("i F1 C-F1 x");
  EXPECT_EQ(sheets::HelpLog(), (std::vector<int>{8, 0}));
  const char* kCounts[] = {"1234", "  56", "   7", "  89", "4321", " 365"};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(SnapshotText(30, 12 + i, 4), kCounts[i]);
    EXPECT_EQ(SnapshotAttr(30, 12 + i), RunColour(core::Role::kFieldValue));
    EXPECT_NE(SnapshotText(35, 12 + i, 3), "   ");  // a label beside each count
  }
  EXPECT_NE(SnapshotText(28, 11, 5), "     ");  // the heading
  EXPECT_EQ(SnapshotText(38, 9, 4), "Info");
  EXPECT_EQ(SnapshotText(32, 25, 48), std::string(48, ' '));  // no key help
}

TEST_F(SheetPrinterTest, ColourChangeRedrawsOnlyWhenTheSchemeChanged) {
  // The personal-data placeholder is replaced by a hook that marks the desktop.
  printer.entries.personal_data = [this] { core::WriteAt(*printer.console, 1, 2, 0x4F, "X"); };
  Run("p f c");  // "Color" is already in force
  EXPECT_EQ(SnapshotText(1, 2, 1), "X");

  keyboard.snapshot_taken = false;
  Run("p f m");
  EXPECT_EQ(SnapshotText(1, 2, 1), "\xB0");
  EXPECT_EQ(SnapshotAttr(1, 2), store::ColourSchemeBytes(store::ColourScheme::kMonochrom)[0]);
  EXPECT_EQ(settings.stored[0], store::ColourSchemeBytes(store::ColourScheme::kMonochrom)[0]);
}

TEST_F(SheetPrinterTest, SettingsAreReadAtStartAndDefaultByAdapter) {
  settings.has_record = true;
  settings.stored = store::DefaultPrinterSettings(true);
  store::ApplyColourScheme(store::ColourScheme::kLaptops, &settings.stored);
  Run("");
  EXPECT_EQ(SnapshotAttr(1, 2), store::ColourSchemeBytes(store::ColourScheme::kLaptops)[0]);

  // First start on a monochrome adapter: the "Monochrom" scheme, 2400 baud.
  platform::HeadlessTextScreen mono(false);
  run_screen_ = &mono;
  sheets::MemorySettingsStore fresh;
  printer.settings_store = &fresh;
  Run("");
  EXPECT_EQ(fresh.stored[0], store::ColourSchemeBytes(store::ColourScheme::kMonochrom)[0]);
  EXPECT_EQ(fresh.stored[store::printer_setting::kBaudRate], 5);
}

TEST_F(SheetPrinterTest, MissingChronicleShowsTopic95AndEndsInOrder) {
  chronicle.open_succeeds = false;
  EXPECT_EQ(Run(""), 1);
  EXPECT_EQ(sheets::HelpLog(), (std::vector<int>{95}));
  EXPECT_EQ(keyboard.reads_after_end(), 1);  // no menu: only the closing screen
  EXPECT_NE(SnapshotText(1, 10, 80).find("P A L V E N D O"), std::string::npos);
  EXPECT_EQ(settings.writes, 1);
  EXPECT_EQ(chronicle.shutdowns, 1);
}

// The closing screen never claims settings were saved when they were not, and
// the run ends with a failure.
TEST_F(SheetPrinterTest, UnsavedSettingsAreShownOnTheClosingScreen) {
  EXPECT_EQ(Run("Esc Esc"), 0);  // a normal end first
  EXPECT_NE(SnapshotText(16, 13, 50).find("Die Einstellungen sind gespeichert."),
            std::string::npos);
  keyboard.snapshot_taken = false;
  settings.fail_writes = true;
  EXPECT_EQ(Run("Esc Esc"), 1);
  const std::string line = SnapshotText(16, 13, 50);
  EXPECT_NE(line.find("Einstellungen nicht gespeichert!"), std::string::npos) << line;
  EXPECT_EQ(line.find("sind gespeichert"), std::string::npos) << line;
}

TEST_F(SheetPrinterTest, RuntimeErrorsEndThroughTheExitPath) {
  struct Case {
    const char* name;
    std::function<void()> fault;
    int exit_code;
    std::vector<int> help;
  };
  const Case kCases[] = {
      {"read error", [] { throw core::RuntimeError(100, "read"); }, 100, {96}},
      {"out of memory", [] { throw std::bad_alloc(); }, 203, {97}},
      {"critical error", [] { throw core::RuntimeError(152, "drive"); }, 152, {98}},
      {"file not open", [] { throw core::RuntimeError(103, "closed"); }, 103, {95}},
      {"no class of its own", [] { throw core::RuntimeError(2, "not found"); }, 2, {}},
  };
  for (const Case& c : kCases) {
    sheets::ClearHelpLog();
    settings.fail_writes = true;  // a settings file that cannot be written is ignored
    int writes_before = settings.writes;
    printer.entries.order_form = c.fault;
    EXPECT_EQ(Run("u"), c.exit_code) << c.name;
    EXPECT_EQ(sheets::HelpLog(), c.help) << c.name;
    EXPECT_EQ(settings.writes, writes_before + 1) << c.name;
    EXPECT_EQ(saved_screens_, 0u) << c.name;
  }
}

TEST_F(SheetPrinterTest, BreakEndsWithCode255) {
  platform::HeadlessKeyboard breaking({}, 0);
  core::Console console(screen_, breaking, speaker_);
  printer.console = &console;
  EXPECT_EQ(sheets::RunSheetPrinter(printer, {}), core::kErrorBreak);
  EXPECT_TRUE(sheets::HelpLog().empty());
  EXPECT_EQ(settings.writes, 1);
}

TEST(NoCreditSwitch, OnlyAsFirstParameterInAnyCase) {
  EXPECT_TRUE(sheets::NoCreditSwitch({"/NC"}));
  EXPECT_TRUE(sheets::NoCreditSwitch({"/nc"}));
  EXPECT_TRUE(sheets::NoCreditSwitch({"/Nc", "x"}));
  EXPECT_FALSE(sheets::NoCreditSwitch({"x", "/NC"}));
  EXPECT_FALSE(sheets::NoCreditSwitch({"/NCX"}));
  EXPECT_FALSE(sheets::NoCreditSwitch({}));
}

}  // namespace
