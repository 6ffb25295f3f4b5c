// The three programs on one chronicle at the same time, as users run them:
// the sheet printer stores entries through its form, chronik imports one
// event at a time, and the browser prints the days. Afterwards every entry
// a program reported stored is among the personal events.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/run_program.h"

namespace {

using test_support::BuiltProgram;
using test_support::RunProgram;

constexpr auto kRunTime = std::chrono::seconds(12);

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// A day of 1990 for entry n, as the form types it and as iCalendar writes it.
std::string FormDate(int n) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d%02d1990", 1 + n % 28, 1 + n % 12);
  return text;
}
std::string IcsDate(int n) {
  char text[16];
  std::snprintf(text, sizeof text, "1990%02d%02d", 1 + n % 12, 1 + n % 28);
  return text;
}

TEST(SharedPersonalEvents, NothingReportedStoredIsLostWhileAllThreeProgramsRun) {
  char pattern[] = "/tmp/kalvora-shared-XXXXXX";
  const std::string root = mkdtemp(pattern);
  const std::string dir = root + "/chronicle";
  auto built = RunProgram(
      {BuiltProgram("chronik"), "build", std::string(KALVORA_SOURCE_DIR) + "/data/fixture", dir});
  ASSERT_EQ(built.status, 0) << built.err;

  const auto end = std::chrono::steady_clock::now() + kRunTime;
  std::set<std::string> stored_by_form, imported;
  std::atomic<int> form_failures{0}, import_failures{0}, read_failures{0}, reads{0};
  std::string first_read_failure;  // the browser thread's alone until it is joined

  std::thread form([&] {
    for (int n = 0; std::chrono::steady_clock::now() < end; ++n) {
      const std::string name = "Formular " + std::to_string(n);
      const std::string dump = root + "/screen.txt";
      auto r =
          RunProgram({BuiltProgram("palvendo"), "--headless", "--dir", dir, "--keys",
                      "p F2 " + FormDate(n) + " Enter \"" + name + "\" Enter Enter Enter Enter",
                      "--screen-dump", dump});
      const std::string screen = Slurp(dump);
      if (r.status == 0 && (screen.find("Eintrag gespeichert") != std::string::npos ||
                            screen.find("Nummer vergeben") != std::string::npos)) {
        stored_by_form.insert(name);
      } else {
        ++form_failures;
      }
    }
  });
  std::thread import([&] {
    for (int n = 0; std::chrono::steady_clock::now() < end; ++n) {
      const std::string name = "Import " + std::to_string(n);
      const std::string ics = root + "/one.ics";
      std::ofstream(ics) << "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\n"
                         << "DTSTART;VALUE=DATE:" << IcsDate(n)
                         << "\r\nRRULE:FREQ=YEARLY\r\nSUMMARY:" << name
                         << "\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
      auto r = RunProgram({BuiltProgram("chronik"), "import-ics", ics, dir});
      if (r.status == 0 && r.out.find("1 Ereignis übernommen") != std::string::npos) {
        imported.insert(name);
      } else {
        ++import_failures;
      }
    }
  });
  std::thread browser([&] {
    for (int n = 0; std::chrono::steady_clock::now() < end; ++n) {
      auto r = RunProgram({BuiltProgram("kalvora"), "--print-day",
                           FormDate(n).substr(0, 2) + "." + FormDate(n).substr(2, 2) + ".1990",
                           "--view", "6", "--dir", dir});
      ++reads;
      if (r.status != 0 && read_failures++ == 0) first_read_failure = r.err;
    }
  });
  form.join();
  import.join();
  browser.join();

  auto exported = RunProgram({BuiltProgram("chronik"), "export-ics", dir, root + "/all.ics"});
  ASSERT_EQ(exported.status, 0) << exported.err;
  const std::string all = Slurp(root + "/all.ics");
  int lost = 0;
  for (const std::set<std::string>* names : {&stored_by_form, &imported}) {
    for (const std::string& name : *names) {
      if (all.find("SUMMARY:" + name + "\r\n") == std::string::npos) {
        ADD_FAILURE() << name << " was reported stored and is gone";
        if (++lost > 10) break;
      }
    }
  }
  std::printf("stored by the form %zu, imported %zu, days read %d\n", stored_by_form.size(),
              imported.size(), reads.load());
  // Each program got through; a store may wait for the lock but not fail.
  EXPECT_GT(stored_by_form.size(), 20u);
  EXPECT_GT(imported.size(), 20u);
  EXPECT_GT(reads.load(), 20);
  EXPECT_EQ(form_failures.load(), 0);
  EXPECT_EQ(import_failures.load(), 0);
  EXPECT_EQ(read_failures.load(), 0) << first_read_failure;
  auto check = RunProgram({BuiltProgram("chronik"), "check", dir});
  EXPECT_EQ(check.status, 0) << check.out << check.err;
  std::filesystem::remove_all(root);
}

}  // namespace
