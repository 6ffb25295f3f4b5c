#include "platform/printer_ports.h"
#include "render/printer_types.h"
#include "tests/support/drivers_fixture.h"

namespace drivers_test {
namespace {

using render::PrinterConfig;

class SpoolTest : public DriversTest {};

TEST_F(SpoolTest, SpoolNamesTakeTheFirstFreeNumber) {
  EXPECT_EQ(render::SpoolName(test_files), Spool(0));
  WriteFile(Spool(0), "a");
  WriteFile(Spool(1), "b");
  EXPECT_EQ(render::SpoolName(test_files), Spool(2));
}

// Another program spooling into the same folder: its files are neither
// reused nor deleted; only what this program created goes at its end.
TEST_F(SpoolTest, SpoolFilesOfAnotherProgramAreLeftAlone) {
  render::SpoolWriter mine;
  ASSERT_TRUE(mine.Create(test_files, render::SpoolName(test_files)));
  mine.SendBytes("ours");
  ASSERT_TRUE(mine.Close());
  for (int i = 1; i < 10; ++i) WriteFile(Spool(i), "theirs");
  EXPECT_EQ(render::SpoolName(test_files), Spool(0));  // all ten taken: our own is reused
  render::RemoveSpoolFiles(test_files);
  EXPECT_FALSE(std::filesystem::exists(Spool(0)));
  for (int i = 1; i < 10; ++i) EXPECT_EQ(ReadFile(Spool(i)), "theirs") << i;

  WriteFile(Spool(0), "theirs too");
  EXPECT_EQ(render::SpoolName(test_files), "");  // nothing of ours to reuse
  render::SpoolWriter none;
  EXPECT_FALSE(none.Create(test_files, render::SpoolName(test_files)));
  // A file of ours deleted after sending is no longer ours: a later file of
  // that name belongs to whoever made it.
  std::filesystem::remove(Spool(5));
  ASSERT_TRUE(mine.Create(test_files, render::SpoolName(test_files)));
  ASSERT_TRUE(mine.Close());
  render::DeleteSpoolFile(test_files, Spool(5));
  WriteFile(Spool(5), "theirs again");
  render::RemoveSpoolFiles(test_files);
  EXPECT_EQ(ReadFile(Spool(5)), "theirs again");
}

TEST_F(SpoolTest, SerialParameterByte) {
  PrinterConfig config;
  config.word_length = 0, config.stop_bits = 1, config.parity = 2, config.baud = 7;
  EXPECT_EQ(render::SerialParameterByte(config), 0xFE);
  EXPECT_EQ(platform::DecodeSerialByte(0xFE), (platform::SerialLine{9600, 7, 2, 'E'}));
  config.word_length = 1, config.stop_bits = 0, config.parity = 1, config.baud = 0;
  EXPECT_EQ(render::SerialParameterByte(config), 0x0B);
  EXPECT_EQ(platform::DecodeSerialByte(0x0B), (platform::SerialLine{110, 8, 1, 'O'}));
}

TEST_F(SpoolTest, ComFourCarriesTheFileAndShowsWhereItGoes) {
  const std::string bytes(3000, '\x1b');
  WriteFile(Spool(0), bytes);
  PrinterConfig config;
  config.type = 6;
  config.port = 6;
  config.baud = 7, config.parity = 2, config.stop_bits = 1;
  EXPECT_TRUE(render::SendSpool(console, ports, test_files, Spool(0), config));
  EXPECT_EQ(std::string(ports.serial_bytes[3].begin(), ports.serial_bytes[3].end()), bytes);
  EXPECT_EQ(ports.serial_parameters[3], 0xFE);
  EXPECT_FALSE(std::filesystem::exists(Spool(0)));
  EXPECT_EQ(Row(25).substr(1, 14), "Blatt gedruckt");
  // The port name was on the status line while sending; the key help is clear now.
  EXPECT_EQ(Row(25).substr(31, 48), std::string(48, ' '));
}

TEST_F(SpoolTest, TheOutputMessageNamesPrinterAndPort) {
  WriteFile(Spool(0), "x");
  PrinterConfig config;
  config.type = 6;
  config.port = 6;
  std::string shown;
  render::SetSendProgressHook([&](int) {
    if (shown.empty()) shown = Row(25).substr(31);
  });
  render::SendSpool(console, ports, test_files, Spool(0), config);
  EXPECT_EQ(shown.substr(0, 32), " Ausgabe auf HP Deskjet (COM 4) ");
}

TEST_F(SpoolTest, ProgressIsShownPerBlockInPercent) {
  WriteFile(Spool(0), std::string(2048, 'x'));
  std::vector<int> shown;
  std::vector<std::string> cells;
  render::SetSendProgressHook([&](int percent) {
    shown.push_back(percent);
    cells.push_back(Row(25).substr(25, 4));
  });
  PrinterConfig config;
  EXPECT_TRUE(render::SendSpool(console, ports, test_files, Spool(0), config));
  EXPECT_EQ(shown, (std::vector<int>{0, 50, 100}));
  EXPECT_EQ(cells, (std::vector<std::string>{"  0%", " 50%", "100%"}));
  EXPECT_EQ(render::SendPercent(1, 3), 33);
  EXPECT_EQ(render::SendPercent(2, 3), 67);
  EXPECT_EQ(render::SendPercent(0, 0), 100);
}

TEST_F(SpoolTest, APrinterThatIsNotReadyIsAskedAbout) {
  WriteFile(Spool(0), "abc");
  // Out of paper on the first byte, offline on the second; Return retries both.
  ports.parallel_statuses = {0x30, 0x00};
  std::vector<std::string> notes;
  class Recording : public platform::HeadlessKeyboard {
   public:
    Recording(const platform::TextScreen* shown, std::vector<std::string>* notes)
        : shown_(shown), notes_(notes) {}
    std::optional<platform::Keystroke> ReadKey(int wait_ms) override {
      if (wait_ms != 0) notes_->push_back(ScreenRow(*shown_, 13).substr(25, 18));
      return platform::Keystroke{13, 0x1C};
    }

   private:
    const platform::TextScreen* shown_;
    std::vector<std::string>* notes_;
  } keys(&screen, &notes);
  core::Console keys_console(screen, keys, speaker);
  PrinterConfig config;
  config.port = 1;
  EXPECT_TRUE(render::SendSpool(keys_console, ports, test_files, Spool(0), config));
  EXPECT_EQ(std::string(ports.parallel_bytes[1].begin(), ports.parallel_bytes[1].end()), "abc");
  ASSERT_EQ(notes.size(), 2u);
  EXPECT_EQ(notes[0], "hat kein Papier.  ");
  EXPECT_EQ(notes[1], "ist nicht Online. ");
}

TEST_F(SpoolTest, EscBreaksOffAndTheFileIsGone) {
  WriteFile(Spool(0), "abc");
  ports.parallel_statuses = {0x00};
  keyboard.Push(platform::Keystroke{27, 0x01});
  PrinterConfig config;
  EXPECT_FALSE(render::SendSpool(console, ports, test_files, Spool(0), config));
  EXPECT_TRUE(render::SendFailed());
  EXPECT_EQ(Row(25).substr(1, 18), "Druck abgebrochen!");
  EXPECT_TRUE(ports.parallel_bytes[0].empty());
  EXPECT_FALSE(std::filesystem::exists(Spool(0)));
}

TEST_F(SpoolTest, APortThatCannotBeOpenedKeepsTheFile) {
  for (int port : {2, 4}) {
    SCOPED_TRACE(port);
    WriteFile(Spool(0), "page");
    ports.parallel_missing[2] = true;
    ports.serial_missing[1] = true;
    PrinterConfig config;
    config.port = port;
    EXPECT_FALSE(render::SendSpool(console, ports, test_files, Spool(0), config));
    EXPECT_EQ(Row(25).substr(1, 18), "Druck abgebrochen!");
    EXPECT_EQ(ReadFile(Spool(0)), "page");
  }
  // A spool file that is not there (an aborted page).
  PrinterConfig config;
  EXPECT_FALSE(render::SendSpool(console, ports, test_files, Spool(5), config));
}

TEST_F(SpoolTest, TheQueueGetsTheFullPathAndTheFileStays) {
  WriteFile(Spool(3), "queued");
  PrinterConfig config;
  config.port = 7;
  EXPECT_TRUE(render::SendSpool(console, ports, test_files, Spool(3), config));
  ASSERT_EQ(ports.queue_paths.size(), 1u);
  EXPECT_EQ(ports.queue_paths[0], std::filesystem::absolute(Spool(3)).string());
  EXPECT_TRUE(std::filesystem::exists(Spool(3)));
  ports.queue_fails = true;
  EXPECT_FALSE(render::SendSpool(console, ports, test_files, Spool(3), config));
  EXPECT_EQ(render::LastQueueMessage(), "die Warteschlange hat den Auftrag abgelehnt");
  EXPECT_FALSE(render::SendSpool(console, ports, test_files, Spool(4),
                                 config));  // no such file: nothing submitted
  EXPECT_EQ(ports.queue_paths.size(), 1u);
}

TEST_F(SpoolTest, TypeAndPortNames) {
  EXPECT_EQ(render::TypeDialogName(2), "Epson FX / LX");
  EXPECT_EQ(render::TypeOutputName(2), "Epson FX/LX");
  EXPECT_EQ(render::TypeOutputName(5), "HP Laserjet II");
  EXPECT_EQ(render::PortName(7), "DOS Queue");
  EXPECT_EQ(render::PortName(9), "LPT 1");
  store::PrinterSettings damaged{};
  damaged[store::printer_setting::kPrinterType] = 200;
  damaged[store::printer_setting::kParity] = 9;
  damaged[store::printer_setting::kPort] = 8;
  const PrinterConfig config = render::PrinterConfigOf(damaged);
  EXPECT_EQ(config.type, 0);
  EXPECT_EQ(config.parity, 2);
  EXPECT_EQ(config.port, 0);
}

}  // namespace
}  // namespace drivers_test
