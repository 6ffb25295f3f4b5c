// The settings and window colours dialogs, the help display, the information
// screen and the exit screen, driven through the browser on the headless machine.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "browser/browser_dialogs.h"
#include "browser/info_screens.h"
#include "core/packed_text.h"
#include "platform/machine.h"
#include "platform/printer_ports_linux.h"
#include "platform/speaker.h"
#include "store/params_browser.h"
#include "tests/browser/browser_harness.h"

namespace {

namespace bs = store::browser_setting;
using browser::StandardDialogs;
using browser_test::RunBrowser;

// The fixture chronicle with a settings record of its own.
std::string ChronicleWithSettings(const store::BrowserSettings& settings) {
  const std::string dir =
      browser_test::BuildChronicleOf(std::string(KALVORA_SOURCE_DIR) + "/data/fixture");
  EXPECT_TRUE(store::WriteBrowserSettings(platform::SystemDosFiles(), dir, settings).ok());
  return dir;
}

std::string Repeat(const std::string& key, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += " " + key;
  return out;
}

TEST(SettingsDialogTest, SpaceChangesEnterKeepsEscRestores) {
  StandardDialogs d1;
  // Country Schweiz -> Deutschland; Down, Down: the style; Down skips the
  // heading to the first category; Right goes 9 items on.
  auto kept = RunBrowser("1992-05-22", "F10 Space Down Space Down Space Down Right Space Enter",
                         {true, false, ""}, &d1);
  const auto& s = kept.app->settings();
  EXPECT_EQ(s[bs::kCountry], 1);
  EXPECT_EQ(s[bs::kConfession], 0);  // default 1, toggled
  EXPECT_EQ(s[bs::kSayingStyle], 1);
  EXPECT_EQ(s[bs::kCategories + 0], 1);
  EXPECT_EQ(s[bs::kCategories + 9], 0);

  StandardDialogs d2;
  auto restored = RunBrowser("1992-05-22", "F10 Space Space Down Space Up Up Space Esc",
                             {true, false, ""}, &d2);
  EXPECT_EQ(restored.app->settings().bytes, store::DefaultBrowserSettings().bytes);

  // A right click on a value selects and changes it; a click on Esc closes.
  StandardDialogs d3;
  auto clicked = RunBrowser("1992-05-22", "F10 rclick:300,93 Enter", {true, false, ""}, &d3);
  EXPECT_EQ(clicked.app->settings()[bs::kConfession], 0);
  // A right click away from the values changes the current one, as Space does.
  StandardDialogs d4;
  auto anywhere = RunBrowser("1992-05-22", "F10 rclick:100,200 Enter", {true, false, ""}, &d4);
  EXPECT_EQ(anywhere.app->settings()[bs::kCountry], 1);
}

TEST(SettingsDialogTest, CountryChangeRedrawsTheFeast) {
  // On 3 October 1992 Germany has its feast, Switzerland none.
  store::BrowserSettings swiss = store::DefaultBrowserSettings();
  store::BrowserSettings german = swiss;
  german[bs::kCountry] = 1;
  StandardDialogs d1, d2;
  auto changed = RunBrowser("1992-10-03", "F10 Space Enter", {true, false, ""}, &d1,
                            ChronicleWithSettings(swiss));
  auto from_start =
      RunBrowser("1992-10-03", "", {true, false, ""}, &d2, ChronicleWithSettings(german));
  auto unchanged = RunBrowser("1992-10-03", "F10 Space Esc", {true, false, ""}, &d1,
                              ChronicleWithSettings(swiss));
  int differ_german = 0, differ_swiss = 0;
  for (int y = 0; y < 350; ++y)
    for (int x = 0; x < 160; ++x) {
      differ_german += changed.Pixel(x, y) != from_start.Pixel(x, y);
      differ_swiss += changed.Pixel(x, y) != unchanged.Pixel(x, y);
    }
  EXPECT_EQ(differ_german, 0);
  EXPECT_GT(differ_swiss, 0);
}

TEST(ColoursDialogTest, NextColourWrapsAndEscRestores) {
  // Background of mode 1 starts at 9: 6 steps to 15, the 7th gives 2.
  StandardDialogs d1;
  auto background =
      RunBrowser("1992-05-22", "A-F10" + Repeat("Space", 7) + " Enter", {true, false, ""}, &d1);
  EXPECT_EQ(background.app->settings()[bs::kBackgroundColours], 2);
  // Text starts at 0: 15 steps to 15, the 16th gives 0; Left wraps to the frame.
  StandardDialogs d2;
  auto text = RunBrowser("1992-05-22", "A-F10 Right" + Repeat("Space", 15) + " Enter",
                         {true, false, ""}, &d2);
  EXPECT_EQ(text.app->settings()[bs::kTextColours], 15);
  StandardDialogs d3;
  auto wrapped = RunBrowser("1992-05-22",
                            "A-F10 Right" + Repeat("Space", 16) + " Left Left Space Up Space Enter",
                            {true, false, ""}, &d3);
  EXPECT_EQ(wrapped.app->settings()[bs::kTextColours], 0);
  EXPECT_EQ(wrapped.app->settings()[bs::kFrameColours + 0], 1);  // Left from 1 wraps to 5
  EXPECT_EQ(wrapped.app->settings()[bs::kFrameColours + 5], 1);  // Up from row 1 wraps to 6
  // Esc after changes in several rows puts every colour back.
  StandardDialogs d4;
  auto restored = RunBrowser("1992-05-22", "A-F10 Space Down Space Right Space Down Down Space Esc",
                             {true, false, ""}, &d4);
  EXPECT_EQ(restored.app->settings().bytes, store::DefaultBrowserSettings().bytes);
}

// A help file of `records` records, each line saying its number.
void WriteHelpFile(const std::string& dir, int records) {
  std::ofstream out(dir + "Kalvora.Hlp", std::ios::binary);
  for (int n = 1; n <= records; ++n) {
    const std::string packed = core::PackText("Zeile " + std::to_string(n));
    std::string record(73, '\0');
    record[0] = static_cast<char>(packed.size());
    record.replace(1, packed.size(), packed);
    out << record;
  }
}

TEST(HelpDisplayTest, PagesAndAMissingFile) {
  const std::string dir =
      browser_test::BuildChronicleOf(std::string(KALVORA_SOURCE_DIR) + "/data/fixture");
  WriteHelpFile(dir, 60);
  struct Case {
    const char* keys;
    std::size_t last_page;
  };
  const Case cases[] = {{"F1 Esc", 1},
                        {"F1 PgDn Esc", 2},
                        {"F1 PgDn Down Esc", 2},
                        {"F1 Down PgUp Up Esc", 1},
                        {"F1 click:500,20 Esc", 2},
                        {"F1 click:500,20 rclick:500,20 Esc", 1}};
  for (const Case& c : cases) {
    StandardDialogs d;
    RunBrowser("1992-05-22", c.keys, {true, false, ""}, &d, dir);
    EXPECT_EQ(d.help_pages(), 2u) << c.keys;  // lines 51-60 are never shown
    EXPECT_EQ(d.help_last_page(), c.last_page) << c.keys;
  }
  // Without the file F1 returns at once; the nationalities are open again, so
  // a search by nationality still finds its persons.
  StandardDialogs missing;
  RunBrowser("1992-05-22", "F1 S-F5 A-F8 sterreich Enter Enter", {true, false, ""}, &missing);
  EXPECT_EQ(missing.help_pages(), 0u);
  EXPECT_EQ(missing.hits_shown(), 1);
}

TEST(InformationScreenTest, CountsOfTheChronicle) {
  const std::string dir =
      browser_test::BuildChronicleOf(std::string(KALVORA_SOURCE_DIR) + "/data/fixture");
  ASSERT_TRUE(store::ChronicleStart(nullptr, platform::SystemDosFiles()));
  {
    platform::HeadlessMachine machine;
    store::ChronicleFiles files(machine);
    ASSERT_TRUE(files.OpenForBrowser(dir));
    const std::array<long, 8> counts = browser::ChronicleCounts(files);
    EXPECT_EQ(counts[0], 10);      // persons
    EXPECT_EQ(counts[2], 7);       // occupations
    EXPECT_EQ(counts[4], 6);       // events
    EXPECT_EQ(counts[5], 5);       // name patrons
    EXPECT_EQ(counts[6], 2 + 46);  // feasts and the rules abroad
    EXPECT_EQ(counts[7], 0);       // personal events
  }
  store::ChronicleStop();
  StandardDialogs d;
  auto run = RunBrowser("1992-05-22", "S-F10 F7 Esc F7", {true, false, ""}, &d);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.app->view_mode(), 3);  // F7 inside the screen did nothing; the second counts
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(ExitScreenTest, FormReachesLpt1AndSlashOSkipsTheScreen) {
  char pattern[] = "/tmp/kalvora-lpt-XXXXXX";
  const std::string root = mkdtemp(pattern);
  platform::PortMap map;
  map.parallel[0] = root + "/lpt1.txt";
  platform::LinuxPorts ports(map);
  std::vector<platform::ToneEvent> tones;
  {
    StandardDialogs d;
    auto run = RunBrowser("1992-05-22", "Esc F10 Esc", {false, false, ""}, &d, "", &ports);
    tones = run.machine->recording_speaker.tones;
  }
  const std::string printed = ReadFile(map.parallel[0]);
  EXPECT_NE(printed.find("4.20 / 22.05.1992"), std::string::npos);
  EXPECT_EQ(printed.find("#Version"), std::string::npos);
  std::size_t lines = 0;
  for (std::size_t at = printed.find("\r\n"); at != std::string::npos;
       at = printed.find("\r\n", at + 2))
    ++lines;
  EXPECT_EQ(lines, 54u);
  const std::vector<platform::ToneEvent> success = {{523, 80}, {659, 80}, {784, 90}};
  EXPECT_EQ(tones, success);

  // With /o the program ends without the screen: F10 prints nothing.
  std::filesystem::remove(map.parallel[0]);
  {
    StandardDialogs d;
    RunBrowser("1992-05-22", "Esc F10 Esc", {true, false, ""}, &d, "", &ports);
  }
  EXPECT_FALSE(std::filesystem::exists(map.parallel[0]));
  std::filesystem::remove_all(root);
}

}  // namespace
