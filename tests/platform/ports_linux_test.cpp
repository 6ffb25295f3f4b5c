#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <thread>

#include "platform/port_map.h"
#include "platform/printer_ports_linux.h"
#include "platform/serial_termios_posix.h"
#include "tests/support/drivers_fixture.h"

namespace drivers_test {
namespace {

using platform::LinuxPorts;
using platform::PortMap;

// Answers the given keys in turn and notes the second line of the "Hinweis"
// window each time a key is asked for.
class ScriptKeys : public platform::HeadlessKeyboard {
 public:
  ScriptKeys(const platform::TextScreen* shown, std::vector<std::string>* notes,
             std::vector<platform::Keystroke> keys)
      : HeadlessKeyboard(std::move(keys)), shown_(shown), notes_(notes) {}
  std::optional<platform::Keystroke> ReadKey(int wait_ms) override {
    if (wait_ms != 0 && pending() > 0) notes_->push_back(ScreenRow(*shown_, 13).substr(25, 17));
    return HeadlessKeyboard::ReadKey(wait_ms);
  }

 private:
  const platform::TextScreen* shown_;
  std::vector<std::string>* notes_;
};

class LinuxPortsTest : public DriversTest {
 protected:
  render::PrinterConfig Config(int port) {
    render::PrinterConfig config;
    config.port = port;
    return config;
  }
};

TEST_F(LinuxPortsTest, PortMapFile) {
  PortMap map;
  std::vector<std::string> problems;
  platform::ParsePortMap(
      "# my printers\n"
      "lpt2   /home/me/lpt2.prn  \r\n"
      "COM4 /dev/ttyUSB0\n"
      "QUEUE office-laser\n"
      "LPT4 /dev/null\n"
      "QUEUE -oops\n"
      "COM1\n",
      &map, &problems);
  EXPECT_EQ(map.parallel[0], "/dev/usb/lp0");
  EXPECT_EQ(map.parallel[1], "/home/me/lpt2.prn");
  EXPECT_EQ(map.serial[3], "/dev/ttyUSB0");
  EXPECT_EQ(map.serial[0], "/dev/ttyS0");
  EXPECT_EQ(map.queue, "office-laser");
  EXPECT_EQ(problems, (std::vector<std::string>{"Zeile 5: unbekannter Anschluss LPT4",
                                                "Zeile 6: kein Name einer Druckwarteschlange",
                                                "Zeile 7: kein Wert für COM1"}));
  for (const char* bad : {"", "-d", "a b", "a;rm", "x$(y)"})
    EXPECT_FALSE(platform::ValidQueueName(bad)) << bad;
  EXPECT_TRUE(platform::ValidQueueName("laser_2.floor-3@host"));
}

TEST_F(LinuxPortsTest, ParallelPortToAFifoAndToAPlainFile) {
  const std::string fifo = dir + "/lpt1";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  PortMap map;
  map.parallel[0] = fifo;
  map.parallel[1] = dir + "/lpt2.prn";
  map.parallel[2] = "/dev/no-such-printer";
  LinuxPorts linux_ports(map);

  // Without a reader the FIFO cannot be opened: the page stays.
  WriteFile(Spool(0), "first");
  EXPECT_FALSE(render::SendSpool(console, linux_ports, test_files, Spool(0), Config(0)));
  EXPECT_TRUE(std::filesystem::exists(Spool(0)));

  std::string page;
  for (int i = 0; i < 5000; ++i) page += static_cast<char>(i * 7);
  WriteFile(Spool(1), page);
  std::string received;
  std::thread reader([&] {
    const int fd = ::open(fifo.c_str(), O_RDONLY);
    char chunk[4096];
    for (ssize_t got; (got = ::read(fd, chunk, sizeof chunk)) > 0;)
      received.append(chunk, static_cast<std::size_t>(got));
    ::close(fd);
  });
  // The reader opens the FIFO; wait until it does, then send.
  bool sent = false;
  for (int tries = 0; tries < 200 && !sent; ++tries) {
    sent = render::SendSpool(console, linux_ports, test_files, Spool(1), Config(0));
    if (!sent) ::usleep(5000);
  }
  reader.join();
  EXPECT_TRUE(sent);
  EXPECT_EQ(received.size(), page.size());
  EXPECT_TRUE(received == page);
  EXPECT_FALSE(std::filesystem::exists(Spool(1)));

  // A plain file is created and appended to.
  WriteFile(Spool(2), "one");
  EXPECT_TRUE(render::SendSpool(console, linux_ports, test_files, Spool(2), Config(1)));
  WriteFile(Spool(2), "two");
  EXPECT_TRUE(render::SendSpool(console, linux_ports, test_files, Spool(2), Config(1)));
  EXPECT_EQ(ReadFile(dir + "/lpt2.prn"), "onetwo");

  // A missing device is not created.
  WriteFile(Spool(3), "x");
  EXPECT_FALSE(render::SendSpool(console, linux_ports, test_files, Spool(3), Config(2)));
  EXPECT_FALSE(std::filesystem::exists("/dev/no-such-printer"));
}

TEST_F(LinuxPortsTest, SerialLineSettings) {
  struct Case {
    std::uint8_t byte;
    tcflag_t size;
    bool two_stop, parity, odd;
    speed_t speed;
  };
  const Case cases[] = {
      {0xFE, CS7, true, true, false, B9600},
      {0xA3, CS8, false, false, false, B2400},
      {0x0B, CS8, false, true, true, B110},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.byte));
    termios tio{};
    tio.c_cflag = CRTSCTS | CS8 | PARODD;
    tio.c_iflag = IXON;
    platform::SetUpSerialTermios(platform::DecodeSerialByte(c.byte), &tio);
    EXPECT_EQ(tio.c_cflag & CSIZE, c.size);
    EXPECT_EQ((tio.c_cflag & CSTOPB) != 0, c.two_stop);
    EXPECT_EQ((tio.c_cflag & PARENB) != 0, c.parity);
    EXPECT_EQ((tio.c_cflag & PARODD) != 0, c.odd);
    EXPECT_EQ(tio.c_cflag & CRTSCTS, 0u);
    EXPECT_EQ(tio.c_iflag & IXON, 0u);
    EXPECT_NE(tio.c_cflag & CLOCAL, 0u);
    EXPECT_EQ(cfgetospeed(&tio), c.speed);
  }
}

TEST_F(LinuxPortsTest, SerialPortCarriesBytesThroughAPseudoTerminal) {
  const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  ASSERT_EQ(::grantpt(master), 0);
  ASSERT_EQ(::unlockpt(master), 0);
  PortMap map;
  map.serial[1] = ::ptsname(master);
  // While no one holds the other side open, reading the master fails at once;
  // a held descriptor lets the reader wait for the port's bytes instead.
  const int held = ::open(map.serial[1].c_str(), O_RDWR | O_NOCTTY);
  ASSERT_GE(held, 0);
  LinuxPorts linux_ports(map);
  // 9600 baud, 8 bits, 1 stop bit, no parity: a pty keeps these.
  ASSERT_TRUE(linux_ports.OpenSerial(1, 0xE3));
  EXPECT_EQ(linux_ports.ActiveSerialLine(), (platform::SerialLine{9600, 8, 1, 'N'}));
  linux_ports.CloseSerial();

  std::string page;
  for (int i = 0; i < 3000; ++i) page += static_cast<char>(i % 251);
  WriteFile(Spool(0), page);
  std::string received;
  std::thread reader([&] {
    char chunk[1024];
    while (received.size() < page.size()) {
      const ssize_t got = ::read(master, chunk, sizeof chunk);
      if (got <= 0) break;
      received.append(chunk, static_cast<std::size_t>(got));
    }
  });
  render::PrinterConfig config = Config(4);
  config.word_length = 1, config.baud = 7;
  EXPECT_TRUE(render::SendSpool(console, linux_ports, test_files, Spool(0), config));
  reader.join();
  ::close(held);
  ::close(master);
  EXPECT_EQ(received.size(), page.size());
  EXPECT_TRUE(received == page);
}

// A stand-in for lp that notes its arguments and the file it got.
std::string FakeLp(const std::string& dir, int status, const std::string& says) {
  const std::string path = dir + "/fake-lp";
  WriteFile(path, "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + dir +
                      "/lp-args'\n"
                      "for last; do :; done\ncp \"$last\" '" +
                      dir +
                      "/lp-got'\n"
                      "echo '" +
                      says + "'\nexit " + std::to_string(status) + "\n");
  ::chmod(path.c_str(), 0700);
  return path;
}

TEST_F(LinuxPortsTest, QueueRunsLpWithoutAShell) {
  PortMap map;
  LinuxPorts linux_ports(map);
  linux_ports.queue_program = FakeLp(dir, 0, "request id is laser-7 (1 file(s))");
  linux_ports.lpstat_program = dir + "/no-lpstat";  // this machine's own queues stay out
  ::setenv("LPDEST", "laser", 1);
  WriteFile(Spool(0), "raw page");
  EXPECT_TRUE(render::SendSpool(console, linux_ports, test_files, Spool(0), Config(7)));
  EXPECT_EQ(render::LastQueueMessage(), "request id is laser-7 (1 file(s))");
  const std::string full = std::filesystem::absolute(Spool(0)).string();
  EXPECT_EQ(ReadFile(dir + "/lp-args"), "-dlaser\n-o\nraw\n--\n" + full + "\n");
  EXPECT_EQ(ReadFile(dir + "/lp-got"), "raw page");
  EXPECT_TRUE(std::filesystem::exists(Spool(0)));  // the queue's file stays

  // A destination that is not a plain name is never passed on.
  ::setenv("LPDEST", "-o evil", 1);
  ::unsetenv("PRINTER");
  EXPECT_EQ(linux_ports.QueueDestination(), "");
  ::unsetenv("LPDEST");

  linux_ports.queue_program = FakeLp(dir, 1, "lp: No default destination.");
  EXPECT_FALSE(render::SendSpool(console, linux_ports, test_files, Spool(0), Config(7)));
  EXPECT_EQ(render::LastQueueMessage(), "lp: No default destination.");
  EXPECT_EQ(Row(25).substr(1, 18), "Druck abgebrochen!");

  linux_ports.queue_program = dir + "/no-such-program";
  EXPECT_FALSE(render::SendSpool(console, linux_ports, test_files, Spool(0), Config(7)));
}

}  // namespace
}  // namespace drivers_test

namespace drivers_test {
namespace {

TEST_F(LinuxPortsTest, ADeviceThatRefusesTheBytesIsReportedOffline) {
  if (::access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
  platform::PortMap map;
  map.parallel[2] = "/dev/full";  // every write fails
  platform::LinuxPorts linux_ports(map);
  std::vector<std::string> notes;
  ScriptKeys keys(&screen, &notes, {platform::Keystroke{13, 0x1C}, platform::Keystroke{27, 0x01}});
  core::Console keys_console(screen, keys, speaker);
  WriteFile(Spool(0), "page");
  EXPECT_FALSE(render::SendSpool(keys_console, linux_ports, test_files, Spool(0), Config(2)));
  // Asked twice (Return tried again, Esc broke off), both times "not online".
  EXPECT_EQ(notes, (std::vector<std::string>{"ist nicht Online.", "ist nicht Online."}));
  EXPECT_EQ(Row(25).substr(1, 18), "Druck abgebrochen!");
}

}  // namespace
}  // namespace drivers_test
