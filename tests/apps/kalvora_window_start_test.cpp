// Starting the browser window as a user would: without a display, without its
// module, on a chosen date; and the batch program never needs the window's
// libraries.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/support/run_program.h"

namespace {

using test_support::BuiltProgram;
using test_support::RunProgram;

std::vector<std::string> WithEnvironment(std::vector<std::string> env,
                                         const std::vector<std::string>& args) {
  env.insert(env.begin(), "/usr/bin/env");
  env.push_back(BuiltProgram("kalvora"));
  env.insert(env.end(), args.begin(), args.end());
  return env;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(KalvoraWindowStartTest, WithoutADisplayItSaysSoAndEndsWithOne) {
  const std::vector<std::string> no_display = {"-u", "DISPLAY",        "-u", "WAYLAND_DISPLAY",
                                               "-u", "SDL_VIDEODRIVER"};
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{},
                                             {"/m", "/o"},
                                             {"--date", "24.12.1992"},
                                             {"--today", "1992-12-24", "/o"},
                                             {"--demo"}}) {
    auto r = RunProgram(WithEnvironment(no_display, args));
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find("kalvora: Kein Grafikbildschirm vorhanden"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("kalvora --today"), std::string::npos) << r.err;
  }
}

// A display is named but none answers there (a stale DISPLAY after a remote
// login): the window is not opened unseen elsewhere, the program says so and
// ends with 1 at once.
TEST(KalvoraWindowStartTest, ADisplayThatDoesNotAnswerEndsWithOne) {
  char pattern[] = "/tmp/kalvora-nodisplay-XXXXXX";
  const std::string dir = mkdtemp(pattern);
  for (const std::vector<std::string>& env : std::vector<std::vector<std::string>>{
           {"-u", "SDL_VIDEODRIVER", "-u", "WAYLAND_DISPLAY", "DISPLAY=:987"},
           {"-u", "SDL_VIDEODRIVER", "-u", "DISPLAY", "WAYLAND_DISPLAY=kalvora-none"}}) {
    std::vector<std::string> argv = WithEnvironment(env, {"/o", "--dir", dir});
    argv.insert(argv.begin(), {"/usr/bin/timeout", "10"});
    auto r = RunProgram(argv);
    EXPECT_EQ(r.status, 1) << env.back() << "\n" << r.err;
    EXPECT_NE(r.err.find("kann kein Fenster geöffnet werden"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("kalvora --today"), std::string::npos) << r.err;
  }
  std::filesystem::remove_all(dir);
}

TEST(KalvoraWindowStartTest, AMissingWindowModuleIsNamed) {
  auto r = RunProgram(
      WithEnvironment({"DISPLAY=:0", "KALVORA_WINDOW_MODULE=/nonexistent/kalvora-window.so"}, {}));
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("kalvora: Das Fenstermodul kann nicht geladen werden"), std::string::npos)
      << r.err;
  EXPECT_NE(r.err.find("/nonexistent/kalvora-window.so"), std::string::npos) << r.err;
}

TEST(KalvoraWindowStartTest, TheBatchProgramNeedsNoWindowLibraries) {
  auto r = RunProgram({"/usr/bin/ldd", BuiltProgram("kalvora")});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.find("SDL"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("libasound"), std::string::npos) << r.out;
}

// --date opens the window on the date: the same picture as with today fixed to it.
TEST(KalvoraWindowStartTest, DateOpensTheWindowOnThatDay) {
  char pattern[] = "/tmp/kalvora-date-XXXXXX";
  const std::string root = mkdtemp(pattern);
  const std::string dir = root + "/chronicle";
  auto built = RunProgram(
      {BuiltProgram("chronik"), "build", std::string(KALVORA_SOURCE_DIR) + "/data/fixture", dir});
  ASSERT_EQ(built.status, 0) << built.err;
  auto shot = [&](const std::vector<std::string>& date_args, const std::string& name) {
    std::vector<std::string> argv = {BuiltProgram("kalvora")};
    argv.insert(argv.end(), date_args.begin(), date_args.end());
    for (const char* a : {"--headless", "/o", "--keys", "F7", "--dir"}) argv.push_back(a);
    argv.push_back(dir);
    argv.push_back("--screenshot");
    argv.push_back(root + "/" + name);
    auto r = RunProgram(argv);
    EXPECT_EQ(r.status, 0) << r.err;
    return ReadFile(root + "/" + name);
  };
  const std::string by_date = shot({"--date", "24.12.1992"}, "date.png");
  const std::string by_today = shot({"--today", "1992-12-24"}, "today.png");
  const std::string other = shot({"--date", "1992-12-25"}, "other.png");
  EXPECT_FALSE(by_date.empty());
  EXPECT_EQ(by_date, by_today);
  EXPECT_NE(by_date, other);
  for (const char* bad : {"31.02.1992", "1582-12-31", "morgen"}) {
    auto r = RunProgram({BuiltProgram("kalvora"), "--date", bad, "--headless"});
    EXPECT_EQ(r.status, 2) << bad;
    EXPECT_EQ(r.err.rfind("kalvora: ", 0), 0u) << r.err;
    EXPECT_NE(r.err.find(bad), std::string::npos) << r.err;
  }
  std::filesystem::remove_all(root);
}

}  // namespace
