// The queue path end to end: a private print server started by the test, with
// its own configuration and a capture backend that keeps every job's bytes.
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "drivers_fixture.h"
#include "platform/printer_ports_linux.h"

extern char** environ;

namespace drivers_test {
namespace {

bool WaitFor(const std::function<bool()>& ready, int limit_ms) {
  for (int waited = 0; waited < limit_ms; waited += 20) {
    if (ready()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return ready();
}

int RunProgram(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (::posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class CupsQueueTest : public DriversTest {
 protected:
  void SetUp() override {
    DriversTest::SetUp();
    if (::geteuid() != 0 || ::access("/usr/sbin/cupsd", X_OK) != 0 ||
        ::access("/usr/lib/cups/daemon/cups-exec", X_OK) != 0) {
      GTEST_SKIP() << "no private print server here: cupsd needs root and the cups package";
    }
    ::chmod(dir.c_str(), 0755);
    for (const char* sub :
         {"conf", "bin", "bin/backend", "bin/daemon", "spool", "cache", "state", "log", "out"})
      std::filesystem::create_directory(dir + "/" + sub);
    socket_path = dir + "/cups.sock";
    WriteFile(dir + "/conf/cupsd.conf",
              "Listen " + socket_path +
                  "\nLogLevel warn\nBrowsing Off\nWebInterface No\n"
                  "DefaultAuthType None\n<Location />\n  Order allow,deny\n  Allow all\n"
                  "</Location>\n<Location /admin>\n  Order allow,deny\n  Allow all\n</Location>\n"
                  "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n");
    WriteFile(dir + "/conf/cups-files.conf", "ServerRoot " + dir + "/conf\nServerBin " + dir +
                                                 "/bin\nDataDir /usr/share/cups\n"
                                                 "RequestRoot " +
                                                 dir + "/spool\nTempDir " + dir +
                                                 "/spool\nCacheDir " + dir + "/cache\nStateDir " +
                                                 dir + "/state\nAccessLog " + dir +
                                                 "/log/access_log\n"
                                                 "ErrorLog " +
                                                 dir + "/log/error_log\nPageLog " + dir +
                                                 "/log/page_log\n"
                                                 "SystemGroup root\nSandboxing Relaxed\n");
    // Mode 0700 makes the server run the backend as root, so it may write here.
    const std::string backend = dir + "/bin/backend/capture";
    WriteFile(backend,
              "#!/bin/sh\n"
              "if [ $# -eq 0 ]; then echo 'direct capture \"Unknown\" \"Capture\"'; exit 0; fi\n"
              "if [ $# -ge 6 ]; then cat \"$6\"; else cat; fi > '" +
                  dir +
                  "/out/job.tmp'\n"
                  "mv '" +
                  dir + "/out/job.tmp' '" + dir + "/out/job-'\"$1\"\n");
    ::chmod(backend.c_str(), 0700);
    std::filesystem::create_symlink("/usr/lib/cups/daemon/cups-exec",
                                    dir + "/bin/daemon/cups-exec");
    std::vector<std::string> args = {"/usr/sbin/cupsd",        "-f", "-c",
                                     dir + "/conf/cupsd.conf", "-s", dir + "/conf/cups-files.conf"};
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    if (::posix_spawn(&server, argv[0], nullptr, nullptr, argv.data(), environ) != 0) server = 0;
    if (!server || !WaitFor([&] { return std::filesystem::exists(socket_path); }, 3000)) {
      GTEST_SKIP() << "the private print server did not start (see " << dir << "/log)";
    }
    ::setenv("CUPS_SERVER", socket_path.c_str(), 1);
    if (RunProgram({"lpadmin", "-p", "capture", "-v", "capture:/", "-E"}) != 0)
      GTEST_SKIP() << "the private print server refused the capture queue";
  }
  void TearDown() override {
    if (server > 0) {
      ::kill(server, SIGTERM);
      int status = 0;
      ::waitpid(server, &status, 0);
    }
    ::unsetenv("CUPS_SERVER");
    DriversTest::TearDown();
  }
  std::string socket_path;
  pid_t server = 0;
};

TEST_F(CupsQueueTest, ThePageReachesTheQueueByteForByte) {
  platform::PortMap map;
  map.queue = "capture";
  platform::LinuxPorts linux_ports(map);
  platform::SetPorts(&linux_ports);
  // Every byte value, and a PostScript head that a queue must not convert.
  std::string page = "%!PS-Adobe-1.0\r\n";
  for (int round = 0; round < 40; ++round)
    for (int b = 0; b < 256; ++b) page += static_cast<char>(b);
  WriteFile(Spool(0), page);
  render::PrinterConfig config;
  config.type = 8;
  config.port = 7;
  EXPECT_TRUE(render::SendSpool(Spool(0), config)) << render::LastQueueMessage();
  EXPECT_NE(render::LastQueueMessage().find("capture-"), std::string::npos);
  std::filesystem::path job;
  ASSERT_TRUE(WaitFor(
      [&] {
        for (const auto& entry : std::filesystem::directory_iterator(dir + "/out"))
          if (entry.path().filename().string().rfind("job-", 0) == 0) job = entry.path();
        return !job.empty();
      },
      5000));
  EXPECT_EQ(ReadFile(job), page);

  // A queue that does not exist: lp says so and the send fails.
  platform::PortMap missing;
  missing.queue = "no-such-queue";
  platform::LinuxPorts other(missing);
  platform::SetPorts(&other);
  EXPECT_FALSE(render::SendSpool(Spool(0), config));
  EXPECT_FALSE(render::LastQueueMessage().empty());
  platform::SetPorts(&ports);
}

}  // namespace
}  // namespace drivers_test
