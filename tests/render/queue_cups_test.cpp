// The queue path end to end: a private print server started by the test, with
// its own configuration and a capture backend that keeps every job's bytes.
// One queue is raw (the printer speaks our language); another stands for a
// PDF printer, so that the server converts our PostScript with the system's
// filters before the backend gets it.
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "platform/printer_ports_linux.h"
#include "render/order_form.h"
#include "tests/support/drivers_fixture.h"
#include "tests/support/run_program.h"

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
    for (const char* sub : {"conf", "conf/ppd", "bin", "bin/backend", "bin/daemon", "spool",
                            "cache", "state", "log", "out"})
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
    std::filesystem::create_symlink("/usr/lib/cups/filter", dir + "/bin/filter");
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
  // A queue for a printer that takes PDF: the server's filters make PDF of
  // whatever they can read.
  bool AddPdfQueue(const std::string& name) {
    const std::string ppd = dir + "/conf/ppd/pdf-printer.ppd";
    WriteFile(ppd,
              "*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*FileVersion: \"1.0\"\n"
              "*LanguageVersion: German\n*LanguageEncoding: ISOLatin1\n"
              "*PCFileName: \"PDFPRN.PPD\"\n*Manufacturer: \"Test\"\n*Product: \"(PDF)\"\n"
              "*ModelName: \"PDF-Drucker\"\n*ShortNickName: \"PDF-Drucker\"\n"
              "*NickName: \"PDF-Drucker\"\n*PSVersion: \"(3010.000) 0\"\n*LanguageLevel: \"3\"\n"
              "*ColorDevice: False\n*DefaultColorSpace: Gray\n*FileSystem: False\n"
              "*Throughput: \"1\"\n*LandscapeOrientation: Plus90\n*TTRasterizer: Type42\n"
              "*cupsFilter2: \"application/vnd.cups-pdf application/pdf 0 -\"\n"
              "*OpenUI *PageSize: PickOne\n*DefaultPageSize: A4\n"
              "*PageSize A4: \"<</PageSize[595 842]>>setpagedevice\"\n*CloseUI: *PageSize\n"
              "*OpenUI *PageRegion: PickOne\n*DefaultPageRegion: A4\n"
              "*PageRegion A4: \"<</PageSize[595 842]>>setpagedevice\"\n*CloseUI: *PageRegion\n"
              "*DefaultImageableArea: A4\n*ImageableArea A4: \"0 0 595 842\"\n"
              "*DefaultPaperDimension: A4\n*PaperDimension A4: \"595 842\"\n");
    return RunProgram({"lpadmin", "-p", name, "-v", "capture:/", "-P", ppd, "-E"}) == 0;
  }
  // The jobs the backend has kept so far, oldest first, waiting up to limit_ms for count.
  std::vector<std::string> Jobs(std::size_t count, int limit_ms = 20000) {
    std::vector<std::string> jobs;
    WaitFor(
        [&] {
          std::vector<std::pair<int, std::string>> found;
          for (const auto& entry : std::filesystem::directory_iterator(dir + "/out")) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("job-", 0) == 0) found.emplace_back(std::stoi(name.substr(4)), name);
          }
          std::sort(found.begin(), found.end());
          jobs.clear();
          for (const auto& [id, name] : found) jobs.push_back(ReadFile(dir + "/out/" + name));
          return jobs.size() >= count;
        },
        limit_ms);
    return jobs;
  }
  std::string socket_path;
  pid_t server = 0;
};

bool HavePdfTools() {
  return ::access("/usr/bin/pdfinfo", X_OK) == 0 && ::access("/usr/bin/pdftotext", X_OK) == 0 &&
         ::access("/usr/lib/cups/filter/gstopdf", X_OK) == 0;
}

// What pdfinfo and pdftotext make of a job the backend kept.
struct ReadBack {
  int pages = -1;
  std::string text;
};
ReadBack ReadPdfJob(const std::string& folder, const std::string& job) {
  const std::string path = folder + "/job.pdf";
  WriteFile(path, job);
  ReadBack back;
  const auto info = test_support::RunProgram({"/usr/bin/pdfinfo", path});
  const std::size_t at = info.out.find("Pages:");
  if (info.status == 0 && at != std::string::npos)
    back.pages = std::atoi(info.out.c_str() + at + 6);
  back.text = test_support::RunProgram({"/usr/bin/pdftotext", path, "-"}).out;
  return back;
}

TEST_F(CupsQueueTest, ThePageReachesTheQueueByteForByte) {
  platform::PortMap map;
  map.queue = "capture";
  platform::LinuxPorts linux_ports(map);
  // Every byte value, and a PostScript head that a queue must not convert.
  std::string page = "%!PS-Adobe-1.0\r\n";
  for (int round = 0; round < 40; ++round)
    for (int b = 0; b < 256; ++b) page += static_cast<char>(b);
  WriteFile(Spool(0), page);
  render::PrinterConfig config;
  config.type = 5;  // PCL: the queue's printer speaks it
  config.port = 7;
  EXPECT_TRUE(render::SendSpool(console, linux_ports, test_files, Spool(0), config))
      << render::LastQueueMessage();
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
  EXPECT_FALSE(render::SendSpool(console, other, test_files, Spool(0), config));
  EXPECT_FALSE(render::LastQueueMessage().empty());
}

TEST_F(CupsQueueTest, PostScriptReachesAPdfPrinterAsAPageItCanRead) {
  if (!HavePdfTools()) GTEST_SKIP() << "poppler-utils or the print filters are not installed";
  ASSERT_TRUE(AddPdfQueue("pdf-printer"));
  platform::PortMap map;
  map.queue = "pdf-printer";
  platform::LinuxPorts linux_ports(map);
  render::PrinterConfig config;
  config.type = 8;
  config.port = 7;
  // A sheet's page, and the order form, whose PostScript does not begin with
  // the usual "%!" and is named as PostScript all the same.
  WriteFile(Spool(0),
            "%!PS-Adobe-1.0\r\n/Helvetica findfont 20 scalefont setfont\r\n"
            "60 600 moveto (Tagesblatt) show\r\nshowpage\r\n");
  EXPECT_TRUE(render::SendSpool(console, linux_ports, test_files, Spool(0), config))
      << render::LastQueueMessage();
  WriteFile(Spool(1), render::OrderFormStream(config, render::OrderFormLines()));
  EXPECT_TRUE(render::SendSpool(console, linux_ports, test_files, Spool(1), config))
      << render::LastQueueMessage();

  const std::vector<std::string> jobs = Jobs(2);
  ASSERT_EQ(jobs.size(), 2u) << ReadFile(dir + "/log/error_log");
  for (const std::string& job : jobs) EXPECT_EQ(job.rfind("%PDF", 0), 0u) << job.substr(0, 400);
  const ReadBack sheet = ReadPdfJob(dir, jobs[0]);
  EXPECT_EQ(sheet.pages, 1);
  EXPECT_NE(sheet.text.find("Tagesblatt"), std::string::npos) << sheet.text;
  const ReadBack form = ReadPdfJob(dir, jobs[1]);
  EXPECT_EQ(form.pages, 1);
  EXPECT_NE(form.text.find("4.20 / 22.05.1992"), std::string::npos) << form.text;
}

// A new user's machine: one queue, not even set as the default, and no port
// map. From the menus the user picks Postscript, prints the test page (F10 in
// "Konfiguration") and a daily sheet; both reach the queue through LPT1.
TEST_F(CupsQueueTest, ANewUserPrintsFromTheMenusToTheOnlyQueue) {
  if (!HavePdfTools()) GTEST_SKIP() << "poppler-utils or the print filters are not installed";
  ASSERT_EQ(RunProgram({"lpadmin", "-x", "capture"}), 0);
  ASSERT_TRUE(AddPdfQueue("buero"));
  const std::string data = dir + "/data";
  const auto built =
      test_support::RunProgram({test_support::BuiltProgram("chronik"), "build",
                                std::string(KALVORA_SOURCE_DIR) + "/data/chronicle", data});
  ASSERT_EQ(built.status, 0) << built.err;
  for (const auto& entry :
       std::filesystem::directory_iterator(std::string(KALVORA_BINARY_DIR) + "/progdir"))
    if (entry.path().extension() == ".CHR")
      std::filesystem::copy_file(entry.path(), data + "/" + entry.path().filename().string());
  const std::string keys =
      "Down Down Enter Space Space Space Space Space Space Space Space Esc Enter "  // Postscript
      "Enter F10 Esc "                                                              // test page
      "Up Up Enter Enter 2412 Enter Enter Enter Enter Enter Enter Enter";           // 24.12.
  const auto run = test_support::RunProgram({test_support::BuiltProgram("palvendo"), "--headless",
                                             "--with-ports", "--dir", data, "--keys", keys});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(ReadFile(data + "/Palvendo.Ports").find("LPT1 Warteschlange"), std::string::npos);

  const std::vector<std::string> jobs = Jobs(2);
  ASSERT_GE(jobs.size(), 2u) << ReadFile(dir + "/log/error_log");
  const ReadBack test_page = ReadPdfJob(dir, jobs[0]);
  EXPECT_EQ(test_page.pages, 1);
  const ReadBack daily = ReadPdfJob(dir, jobs[1]);
  EXPECT_GE(daily.pages, 1);
  // Spool files of sent pages are gone.
  for (const auto& entry : std::filesystem::directory_iterator(data))
    EXPECT_EQ(entry.path().filename().string().rfind("Queue.", 0), std::string::npos);
}

}  // namespace
}  // namespace drivers_test
