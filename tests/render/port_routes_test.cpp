// Where the ports lead on a new user's machine: the port map written on first
// use, a parallel port led to the queue, a file replaced per job, the queue's
// default found from lpstat, PDF sheets in the document folder, and the line
// that tells the user where a page goes.
#include <sys/stat.h>
#include <unistd.h>

#include <optional>

#include "platform/clock.h"
#include "platform/port_map.h"
#include "platform/printer_ports_linux.h"
#include "render/port_route_text.h"
#include "tests/support/drivers_fixture.h"

namespace drivers_test {
namespace {

using platform::PortRoute;

// A stand-in for a program of the print system: notes its arguments (one a
// line) and the file it was given, prints what it is told and ends with the
// status in dir/status (0 when that file is missing).
std::string FakeProgram(const std::string& dir, const std::string& name, const std::string& says) {
  const std::string path = dir + "/" + name;
  WriteFile(path, "#!/bin/sh\nprintf '%s\\n' \"$@\" >> '" + dir + "/" + name +
                      "-args'\nfor last; do :; done\n"
                      "[ -f \"$last\" ] && cat \"$last\" >> '" +
                      dir + "/" + name + "-got'\nprintf '" + says + "'\nexit $(cat '" + dir +
                      "/status' 2>/dev/null || echo 0)\n");
  ::chmod(path.c_str(), 0700);
  return path;
}

class PortRoutesTest : public DriversTest {
 protected:
  void SetUp() override {
    DriversTest::SetUp();
    for (const char* name : {"HOME", "TMPDIR", "LPDEST", "PRINTER"}) {
      const char* value = std::getenv(name);
      saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }
  }
  void TearDown() override {
    for (const auto& [name, value] : saved_) {
      if (value) {
        ::setenv(name.c_str(), value->c_str(), 1);
      } else {
        ::unsetenv(name.c_str());
      }
    }
    DriversTest::TearDown();
  }
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
  render::PrinterConfig Config(int type, int port) {
    render::PrinterConfig config;
    config.type = type;
    config.port = port;
    return config;
  }
};

TEST_F(PortRoutesTest, TheFirstUseWritesAMapThatLeadsSomewhere) {
  const std::string folder = dir + "/data/";
  std::filesystem::create_directory(folder);
  std::vector<std::string> problems;
  bool written = false;
  platform::PortMap map = platform::LoadOrCreatePortMap(folder, &problems, &written);
  EXPECT_TRUE(written);
  EXPECT_TRUE(problems.empty());
  std::string queue = "?";
  EXPECT_TRUE(platform::IsQueueValue(map.parallel[0], &queue));
  EXPECT_EQ(queue, "");
  EXPECT_EQ(map.parallel[1], "/dev/usb/lp0");
  EXPECT_EQ(map.parallel[2], folder + "Druck.prn");
  EXPECT_EQ(map.serial[3], "/dev/ttyS3");
  // A comment line above each port.
  const std::string text = ReadFile(folder + "Palvendo.Ports");
  for (const char* port : {"LPT1", "LPT2", "LPT3", "COM1", "COM4", "DOS Queue"})
    EXPECT_NE(text.find("# " + std::string(port) + ":"), std::string::npos) << port;

  // The user's own file is read, never written over.
  WriteFile(folder + "Palvendo.Ports", "LPT1 Warteschlange B\xc3\xbcro_Laser\nLPT2 ~/out.prn\n");
  ::setenv("HOME", dir.c_str(), 1);
  map = platform::LoadOrCreatePortMap(folder, &problems, &written);
  EXPECT_FALSE(written);
  EXPECT_TRUE(platform::IsQueueValue(map.parallel[0], &queue));
  EXPECT_EQ(queue, "B\xc3\xbcro_Laser");
  EXPECT_EQ(map.parallel[1], dir + "/out.prn");
  EXPECT_EQ(ReadFile(folder + "Palvendo.Ports").substr(0, 4), "LPT1");

  // A name taken by something else (here a dangling link) is left alone; the
  // defaults serve from memory.
  const std::string other = dir + "/other/";
  std::filesystem::create_directory(other);
  std::filesystem::create_symlink(dir + "/nowhere", other + "Palvendo.Ports");
  map = platform::LoadOrCreatePortMap(other, &problems, &written);
  EXPECT_FALSE(written);
  EXPECT_FALSE(std::filesystem::exists(dir + "/nowhere"));
  EXPECT_EQ(map.parallel[2], other + "Druck.prn");

  // A queue name that could be taken for an option is refused.
  problems.clear();
  platform::ParsePortMap("LPT1 Warteschlange -oraw\n", &map, &problems);
  EXPECT_EQ(problems, std::vector<std::string>{"Zeile 1: kein Name einer Druckwarteschlange"});
}

TEST_F(PortRoutesTest, AParallelPortLedToTheQueueHandsOnEachPageInItsFormat) {
  platform::PortMap map;
  map.parallel[0] = "Warteschlange";
  map.parallel[1] = "Warteschlange Etage_2";
  platform::LinuxPorts linux_ports(map, dir + "/");
  linux_ports.queue_program = FakeProgram(dir, "lp", "request id is x-1");
  linux_ports.lpstat_program = FakeProgram(dir, "lpstat", "system default destination: Buero\\n");
  ::unsetenv("LPDEST");
  ::unsetenv("PRINTER");
  const std::string job_folder = dir + "/tmp";
  std::filesystem::create_directory(job_folder);
  ::setenv("TMPDIR", job_folder.c_str(), 1);

  struct Case {
    int type, port;
    std::string destination, format, page, received;
  };
  const std::string kPs = "document-format=application/postscript";
  const Case cases[] = {
      // PostScript for the queue to convert; its converters want "%!" first.
      {8, 0, "-dBuero", kPs, "%!PS-Adobe-1.0 page", "%!PS-Adobe-1.0 page"},
      {8, 0, "-dBuero", kPs, "gsave form", "%!PS\r\ngsave form"},
      {5, 0, "-dBuero", "raw", "PCL page", "PCL page"},  // the printer's language as it is
      {0, 1, "-dEtage_2", "raw", "gsave", "gsave"},      // a queue by name
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.destination + " " + c.format);
    std::filesystem::remove(dir + "/lp-args");
    std::filesystem::remove(dir + "/lp-got");
    const render::PrinterConfig config = Config(c.type, c.port);
    linux_ports.BeginJob(render::QueueFormatOf(config));
    WriteFile(Spool(0), c.page);
    EXPECT_TRUE(render::SendSpool(console, linux_ports, test_files, Spool(0), config));
    const std::string args = ReadFile(dir + "/lp-args");
    EXPECT_EQ(args.substr(0, args.find("\n--\n")), c.destination + "\n-o\n" + c.format);
    EXPECT_EQ(ReadFile(dir + "/lp-got"), c.received);
    EXPECT_FALSE(std::filesystem::exists(Spool(0)));
  }
  // The job files were our own and are gone.
  EXPECT_TRUE(std::filesystem::is_empty(job_folder));

  // A queue that refuses the job: the user is asked as for a printer that is
  // not online; Return tries again, and this time the queue takes it.
  WriteFile(dir + "/status", "1");
  std::filesystem::remove(dir + "/lp-got");
  struct TakeOnRetry : platform::HeadlessKeyboard {
    using HeadlessKeyboard::HeadlessKeyboard;
    std::string status_file;
    std::optional<platform::Keystroke> ReadKey(int wait_ms) override {
      std::filesystem::remove(status_file);
      return HeadlessKeyboard::ReadKey(wait_ms);
    }
  } keys({platform::Keystroke{13, 0x1C}});
  keys.status_file = dir + "/status";
  core::Console keys_console(screen, keys, speaker);
  WriteFile(Spool(0), "again");
  EXPECT_TRUE(render::SendSpool(keys_console, linux_ports, test_files, Spool(0), Config(5, 0)));
  EXPECT_EQ(ReadFile(dir + "/lp-got"), "againagain");  // offered twice, taken once
}

TEST_F(PortRoutesTest, AFileIsReplacedByEachJobAndKeepsAllPagesOfOne) {
  platform::PortMap map;
  map.parallel[2] = dir + "/Druck.prn";
  WriteFile(map.parallel[2], "an old print");
  platform::LinuxPorts linux_ports(map, dir + "/");
  for (const char* job : {"A", "B"}) {
    linux_ports.BeginJob(platform::QueueFormat::kPrinterLanguage);
    for (int page = 1; page <= 2; ++page) {
      WriteFile(Spool(0), std::string(job) + std::to_string(page));
      EXPECT_TRUE(render::SendSpool(console, linux_ports, test_files, Spool(0), Config(5, 2)));
    }
    EXPECT_EQ(ReadFile(map.parallel[2]), std::string(job) + "1" + job + "2");
  }
}

TEST_F(PortRoutesTest, TheQueueIsTheSystemDefaultOrTheOnlyOne) {
  platform::LinuxPorts linux_ports(platform::PortMap{});
  ::unsetenv("LPDEST");
  ::unsetenv("PRINTER");
  struct Case {
    std::string said;
    int status;
    std::string queue;
  };
  const Case cases[] = {
      {"system default destination: B\xc3\xbcro_Laser\\n", 0, "B\xc3\xbcro_Laser"},
      {"no system default destination\\n", 0, ""},                  // and -e names none
      {"no system default destination\\nLaser\\n", 0, "Laser"},     // one queue: that one
      {"no system default destination\\nLaser\\nTinte\\n", 0, ""},  // two: no guess
      {"lpstat: Bad file descriptor\\n", 1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.said);
    WriteFile(dir + "/status", std::to_string(c.status));
    // The fake answers both questions alike; lines that are no queue name are passed over.
    linux_ports.lpstat_program = FakeProgram(dir, "lpstat", c.said);
    std::string expected = c.queue;
    EXPECT_EQ(linux_ports.QueueDestination(), expected);
  }
  ::setenv("LPDEST", "Vorrang", 1);
  EXPECT_EQ(linux_ports.QueueDestination(), "Vorrang");
  ::unsetenv("LPDEST");
}

TEST_F(PortRoutesTest, TheUserIsToldWhereAPageGoes) {
  ::setenv("HOME", dir.c_str(), 1);
  std::filesystem::create_directory(dir + "/kalvora");
  struct Case {
    int port;
    PortRoute route;
    std::string line;
  };
  const Case cases[] = {
      {0,
       {PortRoute::Kind::kQueue, "B\xc3\xbcro_Laser", true},
       "LPT1 \u2500\u2500\u25ba Warteschlange B\xc3\xbcro_Laser"},
      {7,
       {PortRoute::Kind::kQueue, "", false},
       "DOS Queue \u2500\u2500\u25ba Warteschlange (keine eingerichtet)"},
      {2,
       {PortRoute::Kind::kFile, dir + "/kalvora/Druck.prn", true},
       "LPT3 \u2500\u2500\u25ba Datei ~/kalvora/Druck.prn"},
      {2,
       {PortRoute::Kind::kFile, dir + "/weg/Druck.prn", false},
       "LPT3 \u2500\u2500\u25ba Datei ~/weg/Druck.prn (Ordner fehlt)"},
      {1,
       {PortRoute::Kind::kDevice, "/dev/no-such-printer", false},
       "LPT2 \u2500\u2500\u25ba Ger\u00e4t /dev/no-such-printer (fehlt)"},
      {6,
       {PortRoute::Kind::kDevice, "/dev/ttyS3", true},
       "COM4 \u2500\u2500\u25ba Ger\u00e4t /dev/ttyS3"},
  };
  for (const Case& c : cases) EXPECT_EQ(render::RouteLine(c.port, c.route), c.line);

  // The routes the Linux ports find for a map.
  platform::PortMap map;
  map.parallel[1] = dir + "/kalvora/Druck.prn";
  map.parallel[2] = dir + "/weg/Druck.prn";
  const platform::LinuxPorts linux_ports(map, dir + "/data/");
  EXPECT_EQ(linux_ports.RouteOf(1).kind, PortRoute::Kind::kFile);
  EXPECT_TRUE(linux_ports.RouteOf(1).available);
  EXPECT_FALSE(linux_ports.RouteOf(2).available);
  EXPECT_EQ(linux_ports.RouteOf(0).kind, PortRoute::Kind::kDevice);  // /dev/usb/lp0
  // PDF sheets go to LPT3's folder when it leads to a file, else to the data folder.
  EXPECT_EQ(linux_ports.DocumentFolder(), dir + "/weg/");
  map.parallel[2] = "Warteschlange";
  EXPECT_EQ(platform::LinuxPorts(map, dir + "/data/").DocumentFolder(), dir + "/data/");
}

TEST_F(PortRoutesTest, APdfSheetIsANewFileInTheDocumentFolder) {
  ports.document_folder = dir + "/";
  platform::CivilDate day{2026, 12, 24};
  platform::FixSystemDate(&day);
  render::PrinterConfig config = Config(8, 0);
  config.pdf = true;
  WriteFile(dir + "/Blatt-2026-12-24.pdf", "kept");
  for (const char* expected : {"Blatt-2026-12-24-2.pdf", "Blatt-2026-12-24-3.pdf"}) {
    WriteFile(Spool(0), "%PDF-1.5 page");
    EXPECT_TRUE(render::SendSpool(console, ports, test_files, Spool(0), config));
    EXPECT_EQ(render::LastDocumentPath(), dir + "/" + expected);
    EXPECT_EQ(ReadFile(dir + "/" + expected), "%PDF-1.5 page");
    EXPECT_NE(Row(25).find(expected), std::string::npos) << Row(25);
    EXPECT_FALSE(std::filesystem::exists(Spool(0)));
  }
  EXPECT_EQ(ReadFile(dir + "/Blatt-2026-12-24.pdf"), "kept");
  EXPECT_TRUE(ports.queue_paths.empty());
  EXPECT_TRUE(ports.parallel_bytes[0].empty());

  // A folder that cannot take the file: the send fails and says so.
  ports.document_folder = dir + "/missing/";
  WriteFile(Spool(0), "%PDF-1.5 page");
  EXPECT_FALSE(render::SendSpool(console, ports, test_files, Spool(0), config));
  EXPECT_EQ(Row(25).substr(1, 18), "Druck abgebrochen!");
  platform::FixSystemDate(nullptr);
}

}  // namespace
}  // namespace drivers_test
