#include "core/screen_frames.h"
#include "core/window_stack.h"
#include "render/dev_page.h"
#include "render/test_print.h"
#include "sheets/help_hook.h"
#include "sheets/printer_config_dialog.h"
#include "tests/support/drivers_fixture.h"
#include "tests/support/run_program.h"

namespace drivers_test {
namespace {

using sheets::SettingsRecord;
namespace at = store::printer_setting;

SettingsRecord Record(int type, int port) {
  SettingsRecord record = store::DefaultPrinterSettings(true);
  record[at::kPrinterType] = static_cast<std::uint8_t>(type);
  record[at::kPort] = static_cast<std::uint8_t>(port);
  return record;
}

const platform::Keystroke kSpace{' ', 0x39}, kDown{0, 0x50}, kUp{0, 0x48}, kEnter{13, 0x1C},
    kEsc{27, 0x01}, kF1{0, 0x3B}, kF10{0, 0x44};

TEST(ConfigFieldsTest, MovesPassOverFieldsThatDoNotApply) {
  struct Case {
    int type, port, from, direction, to;
  };
  const Case cases[] = {
      {0, 1, 2, +1, 7},  // LPT 2, dot matrix: Down lands on "Unidirektional"
      {5, 1, 2, +1, 8},  // laser: on "Auflösung"
      {8, 1, 2, +1, 1},  // PostScript: back on "Drucker-Typ"
      {8, 3, 2, +1, 3},  // COM 1: the serial fields appear
      {8, 3, 6, +1, 1}, {7, 6, 6, +1, 8},
      {0, 0, 1, -1, 7},  // Up from the first field wraps to the last that applies
      {8, 7, 1, -1, 2}, {4, 4, 7, -1, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("type " + std::to_string(c.type) + " port " + std::to_string(c.port) + " from " +
                 std::to_string(c.from));
    EXPECT_EQ(sheets::NextConfigField(c.from, c.direction, Record(c.type, c.port)), c.to);
  }
  // A PDF file has no port and no printer settings: only the type field is left.
  SettingsRecord pdf = Record(8, 3);
  pdf.pdf_output = true;
  for (int field = 2; field <= sheets::kConfigFields; ++field)
    EXPECT_FALSE(sheets::ConfigFieldApplies(field, pdf)) << field;
  EXPECT_EQ(sheets::NextConfigField(1, +1, pdf), 1);
}

TEST(ConfigFieldsTest, SpaceStepsChoicesAndWraps) {
  // Postscript -> "PDF-Datei" (the stored type stays Postscript) -> IBM Proprinter.
  SettingsRecord record = Record(8, 0);
  sheets::StepConfigChoice(1, &record);
  EXPECT_TRUE(record.pdf_output);
  EXPECT_EQ(record[at::kPrinterType], 8);
  EXPECT_EQ(sheets::ConfigChoiceText(1, sheets::ConfigChoice(1, record)), "PDF-Datei");
  sheets::StepConfigChoice(1, &record);
  EXPECT_FALSE(record.pdf_output);
  EXPECT_EQ(record[at::kPrinterType], 0);
  EXPECT_EQ(sheets::ConfigChoiceText(1, 0), "IBM Proprinter");
  // "Ja" is stored 1, "Nein" 0.
  EXPECT_EQ(sheets::ConfigChoiceText(7, sheets::ConfigChoice(7, record)), "Ja");
  sheets::StepConfigChoice(7, &record);
  EXPECT_EQ(record[at::kUnidirectional], 0);
  EXPECT_EQ(sheets::ConfigChoiceText(7, sheets::ConfigChoice(7, record)), "Nein");
  sheets::StepConfigChoice(7, &record);
  EXPECT_EQ(record[at::kUnidirectional], 1);
  record[at::kParity] = 2;
  sheets::StepConfigChoice(5, &record);
  EXPECT_EQ(record[at::kParity], 0);
  record[at::kBaudRate] = 200;  // damaged: shown as the first choice
  EXPECT_EQ(sheets::ConfigChoice(6, record), 0);
}

TEST(ConfigFieldsTest, Confirmation) {
  using core::Command;
  struct Case {
    std::vector<Command> keys;
    bool done;
    int item;
  };
  const Command esc{core::cmd::kEsc}, down{core::cmd::kDown}, enter{core::cmd::kEnter};
  const Command v{core::cmd::kChar, 'v'}, o{core::cmd::kChar, 'O'};
  const Case cases[] = {
      {{enter}, true, 1},       {{esc, esc}, true, 2},    {{esc}, false, 2},
      {{down, enter}, true, 2}, {{down, down}, false, 1}, {{v}, true, 2},
      {{down, o}, true, 1},
  };
  for (const Case& c : cases) {
    sheets::ConfirmState state;
    for (const Command& key : c.keys) state = sheets::ConfirmKey(state, key);
    EXPECT_EQ(state.done, c.done);
    EXPECT_EQ(state.item, c.item);
  }
  EXPECT_TRUE(sheets::ConfirmKey({}, Command{core::cmd::kF1}).help);
}

class ConfigDialogTest : public DriversTest {
 protected:
  // Runs the dialog over live with the keys; gives the test prints asked for.
  std::vector<SettingsRecord> Run(SettingsRecord& live, std::vector<platform::Keystroke> keys) {
    keyboard.Push(keys);
    std::vector<SettingsRecord> prints;
    sheets::ConfigurePrinter(console, ports, live,
                             [&](const SettingsRecord& r) { prints.push_back(r); });
    return prints;
  }
};

TEST_F(ConfigDialogTest, LeavingWithoutChangesAsksNothing) {
  SettingsRecord live = Record(0, 0);
  const SettingsRecord before = live;
  // Esc leaves at once; were a question asked, the next key (Space) would be read by it.
  Run(live, {kDown, kUp, kEsc, kSpace});
  EXPECT_EQ(live.bytes, before.bytes);
  EXPECT_EQ(keyboard.pending(), 1u);
  EXPECT_EQ(core::SavedScreens(console), 0u);
}

TEST_F(ConfigDialogTest, ChangesAreKeptOnlyWhenConfirmed) {
  SettingsRecord live = Record(8, 0);
  Run(live, {kSpace, kEsc, kEnter});  // Postscript -> PDF-Datei, "Ok, speichern"
  EXPECT_TRUE(live.pdf_output);
  EXPECT_EQ(live[at::kPrinterType], 8);
  Run(live, {kSpace, kEsc, kEnter});  // -> IBM Proprinter
  EXPECT_FALSE(live.pdf_output);
  EXPECT_EQ(live[at::kPrinterType], 0);
  Run(live, {kDown, kSpace, kEsc, kEsc, kEsc});  // LPT 2, then Esc twice discards
  EXPECT_EQ(live[at::kPort], 0);
}

// Keys with looks at the screen between them; Esc once the script has run out.
class ScriptKeyboard : public platform::Keyboard {
 public:
  using Step = std::function<void()>;
  void Key(platform::Keystroke key) { steps_.push_back({key, nullptr}); }
  void Look(Step look) { steps_.push_back({{}, std::move(look)}); }
  std::optional<platform::Keystroke> ReadKey(int) override {
    while (!steps_.empty()) {
      auto [key, look] = steps_.front();
      steps_.erase(steps_.begin());
      if (!look) return key;
      look();
    }
    return kEsc;
  }
  void Flush() override {}
  bool interrupted() const override { return false; }

 private:
  std::vector<std::pair<platform::Keystroke, Step>> steps_;
};

TEST_F(ConfigDialogTest, DependentFieldsAppearAtOnceAndF10PrintsTheOldSettings) {
  SettingsRecord live = Record(0, 2);
  ScriptKeyboard keys;
  std::string before, after;
  keys.Key(kDown);
  keys.Key(kSpace);  // port LPT 3 -> COM 1
  keys.Look([&] { before = ScreenRow(screen, 12); });
  keys.Key(kDown);  // ends the port field: the serial fields appear
  keys.Look([&] { after = ScreenRow(screen, 12); });
  keys.Key(kF1);   // help on the word length
  keys.Key(kF10);  // test print
  keys.Key(kEsc);
  keys.Key(kEsc);  // "Verwerfen" after one Esc, confirmed by the second
  core::Console keys_console(screen, keys, speaker);
  sheets::ClearHelpLog();
  std::vector<SettingsRecord> prints;
  sheets::ConfigurePrinter(keys_console, ports, live,
                           [&](const SettingsRecord& r) { prints.push_back(r); });
  EXPECT_EQ(before.substr(18, 10), std::string(10, ' '));
  EXPECT_EQ(after.substr(18, 10), " Wortl\x84nge");
  EXPECT_EQ(after.substr(38, 6), "7 Bits");
  EXPECT_EQ(sheets::HelpLog(), (std::vector<int>{631}));
  ASSERT_EQ(prints.size(), 1u);
  EXPECT_EQ(prints[0][at::kPort], 2);  // the settings in force before the dialog
  EXPECT_EQ(live[at::kPort], 2);       // discarded
  EXPECT_EQ(core::SavedScreens(keys_console), 0u);
}

TEST_F(ConfigDialogTest, TheLineAboveTheStatusLineSaysWhereThePageGoes) {
  SettingsRecord live = Record(8, 0);
  ports.parallel_missing[1] = true;
  ports.document_folder = "/srv/blaetter/";
  ScriptKeyboard keys;
  std::vector<std::string> shown;
  const auto look = [&] {
    std::string row = ScreenRow(screen, 24);
    shown.push_back(row.substr(0, row.find_last_not_of(' ') + 1));
  };
  keys.Look(look);
  keys.Key(kDown);
  keys.Key(kSpace);  // LPT 2, whose printer is not there
  keys.Look(look);
  keys.Key(kUp);
  keys.Key(kSpace);  // Postscript -> PDF-Datei
  keys.Look(look);
  keys.Key(kEsc);
  keys.Key(kEsc);
  keys.Key(kEsc);
  core::Console keys_console(screen, keys, speaker);
  sheets::ConfigurePrinter(keys_console, ports, live, nullptr);
  const std::string arrow = " \xC4\xC4\x10 ";
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0], " LPT1" + arrow + "Ger\x84t /dev/usb/lp0");
  EXPECT_EQ(shown[1], " LPT2" + arrow + "Ger\x84t /dev/usb/lp1 (fehlt)");
  EXPECT_EQ(shown[2], " PDF-Datei" + arrow + "Ordner /srv/blaetter/ (fehlt)");
  EXPECT_FALSE(live.pdf_output);  // discarded
}

}  // namespace
}  // namespace drivers_test

namespace drivers_test {
namespace {

TEST_F(ConfigDialogTest, ATestPageWithoutMemoryShowsTheMemoryMessage) {
  platform::SetMemoryBudget(64);
  ScriptKeyboard keys;
  std::vector<std::string> rows;
  keys.Look([&] {
    for (int row = 9; row <= 14; ++row) rows.push_back(ScreenRow(screen, row).substr(24, 30));
  });
  keys.Key(kEsc);
  core::Console keys_console(screen, keys, speaker);
  render::PrinterConfig config;
  config.type = 5;
  EXPECT_FALSE(render::TestPrint(keys_console, machine, config));
  ASSERT_EQ(rows.size(), 6u);
  EXPECT_NE(rows[0].find("Fehler!"), std::string::npos);
  EXPECT_EQ(rows[2].substr(0, 28), "Der vorhandene Speicherplatz");
  EXPECT_EQ(rows[5].substr(0, 29), "n\x94tigen residenten Programme.");
  EXPECT_EQ(core::SavedScreens(keys_console), 0u);
  EXPECT_EQ(render::RasterDriver(), nullptr);  // deselected
  EXPECT_FALSE(std::filesystem::exists(Spool(0)));
}

// After the test page the message line holds its outcome, never the band
// count or the spinner of the page being made.
TEST_F(ConfigDialogTest, TheTestPageLeavesItsOutcomeOnTheMessageLine) {
  render::DevSetActivity([this] { core::Spinner(console); });
  struct Case {
    const char* name;
    bool esc_during_band;
    bool fonts_there;
    std::string shown;
  };
  const std::string no_fonts = MakeTempDir();
  for (const Case& c : {Case{"sent", false, true, "Blatt gedruckt"},
                        Case{"broken off", true, true, "Druck abgebrochen!"},
                        Case{"without its fonts", false, false, ""}}) {
    SCOPED_TRACE(c.name);
    render::FontSetDirectory(platform::SystemDosFiles(),
                             c.fonts_there ? KALVORA_BINARY_DIR "/progdir" : no_fonts);
    platform::HeadlessKeyboard keys;
    // Esc breaks the page off, or closes the box that names the missing font.
    if (c.esc_during_band || !c.fonts_there) keys.Push(platform::Keystroke{27, 0x01});
    core::Console keys_console(screen, keys, speaker);
    render::DevSetKeyPoll(render::KeyboardKeyPoll(keys));
    render::PrinterConfig config;
    config.type = 5;
    config.port = 1;
    EXPECT_EQ(render::TestPrint(keys_console, machine, config),
              !c.esc_during_band && c.fonts_there);
    EXPECT_EQ(keys.pending(), 0u);
    render::DevSetKeyPoll(nullptr);
    std::string shown = ScreenRow(screen, 25).substr(1, 28);
    EXPECT_EQ(shown, c.shown + std::string(28 - c.shown.size(), ' '));
  }
  render::FontSetDirectory(platform::SystemDosFiles(), KALVORA_BINARY_DIR "/progdir");
  std::filesystem::remove_all(no_fonts);
  render::DevSetActivity(nullptr);
}

TEST(MainMenuTest, KonfigurationOpensTheDialog) {
  const std::string dump = MakeTempDir() + "/screen.txt";
  const auto r = test_support::RunProgram(
      {test_support::BuiltProgram("palvendo"), "--headless", "--without-chronicle", "--keys",
       "Down Down Enter Down Space Down", "--screen-dump", dump});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string screen = ReadFile(dump);
  EXPECT_NE(screen.find("Konfiguration"), std::string::npos);
  EXPECT_NE(screen.find("Drucker-Port        LPT 2"), std::string::npos);
  EXPECT_NE(screen.find("Unidirektional      Ja"), std::string::npos);
  std::filesystem::remove_all(std::filesystem::path(dump).parent_path());
}

}  // namespace
}  // namespace drivers_test
