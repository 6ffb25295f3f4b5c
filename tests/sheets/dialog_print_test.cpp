// The dialogs of the sheets print through the configured printer's driver:
// the finished pages reach the spool sink.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/printer_ports.h"
#include "render/canvas.h"
#include "render/dev_page.h"
#include "render/fonts.h"
#include "render/printer_select.h"
#include "render/spool_file.h"
#include "render/spool_send.h"
#include "sheets/sheet_dialogs.h"
#include "tests/sheets/sheet_fixture.h"
#include "tests/support/screen_fixture.h"

namespace {

class DialogPrintTest : public testing_screen::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    render::FontSetDirectory(platform::SystemDosFiles(),
                             std::string(KALVORA_BINARY_DIR) + "/progdir");
    char pattern[] = "/tmp/palvendo-spool-XXXXXX";
    spool_dir = mkdtemp(pattern);
    render::SetSpoolDirectory(spool_dir);
    printer.settings = store::DefaultPrinterSettings(true);
    printer.settings[store::printer_setting::kPrinterType] = 8;
    printer.machine.ports = &recorded_ports;
    printer.machine.files = &platform::SystemDosFiles();
    printer.console = &console_;
    render::SetSpoolSinkOverride([this](const std::string& spool) {
      std::ifstream in(spool, std::ios::binary);
      output.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
      in.close();
      std::remove(spool.c_str());
      ++spools;
    });
    source.Event(1990, 5, 22,
                 "Nord- und S\x81"
                 "djemen vereinigen sich");
  }
  void TearDown() override {
    render::SetSpoolSinkOverride(nullptr);
    render::SetSpoolDirectory("");
    std::filesystem::remove_all(spool_dir);
    render::PrinterDeselect();
    render::DevReset();
    render::FontReset();
    render::CanvasReset();
    ScreenTest::TearDown();
  }
  platform::HeadlessPorts recorded_ports;
  sheets::SheetPrinter printer;
  sheets_test::MemorySource source;
  std::string output;
  int spools = 0;
  std::string spool_dir;
};

TEST_F(DialogPrintTest, EnterOnTheLastLinePrintsAndTheChoicesAreKept) {
  // Day 22.05, "Titel Folgeseiten" stepped to "Ja", Enter on line 7 prints.
  Type("2205 Enter Enter Enter Enter Enter Enter Space Enter Esc");
  sheets::PrintDailySheet(printer, source);
  EXPECT_EQ(spools, 1);
  EXPECT_EQ(output.rfind("%!PS", 0), 0u);
  EXPECT_EQ(printer.settings[store::printer_setting::kDailyTitleFollowing], 1);
  // Left with Esc: the dialog restored the screen.
  EXPECT_EQ(core::SavedScreens(console_), 0u);
}

// A keyboard that notes the message line each time the program waits for a
// key after its script has run out.
class MessageAtWait : public platform::HeadlessKeyboard {
 public:
  MessageAtWait(std::vector<platform::Keystroke> keys, int end_escapes,
                const platform::TextScreen& screen)
      : HeadlessKeyboard(std::move(keys), end_escapes), screen_(screen) {}
  std::optional<platform::Keystroke> ReadKey(int wait_ms) override {
    if (pending() == 0 && wait_ms != 0)
      seen.push_back(platform::RowText(screen_, 25).substr(1, 18));
    return HeadlessKeyboard::ReadKey(wait_ms);
  }
  std::vector<std::string> seen;

 private:
  const platform::TextScreen& screen_;
};

// The print's outcome is what the dialog shows when it waits for the next
// key: "Druck abgebrochen!" for a port that cannot be opened and for a page
// broken off with Esc, "Blatt gedruckt" for a sent page.
TEST_F(DialogPrintTest, TheOutcomeStaysShownUntilTheNextKey) {
  struct Case {
    const char* name;
    bool port_missing;
    bool esc_during_band;
    int printer_type;
    std::string shown;
  };
  const Case cases[] = {{"sent", false, false, 8, "Blatt gedruckt    "},
                        {"port missing", true, false, 8, "Druck abgebrochen!"},
                        {"broken off", false, true, 5, "Druck abgebrochen!"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    render::SetSpoolSinkOverride(nullptr);
    platform::HeadlessPorts ports;
    ports.parallel_missing[0] = c.port_missing;
    printer.settings[store::printer_setting::kPrinterType] =
        static_cast<std::uint8_t>(c.printer_type);
    printer.machine.ports = &ports;
    std::string script = "2205 Enter Enter Enter Enter Enter Enter Enter";
    if (c.esc_during_band) script += " Esc";
    MessageAtWait keys(testing_screen::Keys(script), 4, screen_);
    core::Console keys_console(screen_, keys, speaker_);
    printer.console = &keys_console;
    sheets::PrintDailySheet(printer, source);
    printer.console = &console_;
    printer.machine.ports = &recorded_ports;
    printer.machine.files = &platform::SystemDosFiles();
    ASSERT_FALSE(keys.seen.empty());
    EXPECT_EQ(keys.seen.front(), c.shown);
    EXPECT_EQ(ports.parallel_bytes[0].empty(), c.port_missing || c.esc_during_band);
  }
}

TEST_F(DialogPrintTest, BirthdayNeedsItsAgeBeforePrinting) {
  // Date typed, age left at 0: Enter on the age shows message 5 and stays there.
  Type("Anna Enter 22051960 Enter Enter Enter Esc");
  sheets::PrintBirthdaySheet(printer, source);
  EXPECT_EQ(spools, 0);
  EXPECT_TRUE(output.empty());
  output.clear();
  Type("Enter Enter Enter 40 Enter Enter Enter Enter Enter Esc");
  sheets::PrintBirthdaySheet(printer, source);
  EXPECT_EQ(spools, 1);
  EXPECT_EQ(output.rfind("%!PS", 0), 0u);
}

}  // namespace
