#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "tests/support/run_program.h"

namespace {

using test_support::BuiltProgram;
using test_support::RunProgram;

// The small chronicle of data/fixture, built once for these tests.
class PrintDayTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    char pattern[] = "/tmp/kalvora-printday-XXXXXX";
    root_ = mkdtemp(pattern);
    dir_ = root_ + "/chronicle";
    auto r = RunProgram({BuiltProgram("chronik"), "build",
                         std::string(KALVORA_SOURCE_DIR) + "/data/fixture", dir_});
    ASSERT_EQ(r.status, 0) << r.err;
  }
  static void TearDownTestSuite() { std::filesystem::remove_all(root_); }
  static test_support::ProgramResult Kalvora(std::vector<std::string> args) {
    args.insert(args.begin(), BuiltProgram("kalvora"));
    args.push_back("--dir");
    args.push_back(dir_);
    return RunProgram(args);
  }
  static std::string root_, dir_;
};
std::string PrintDayTest::root_, PrintDayTest::dir_;

TEST_F(PrintDayTest, EventsOfChristmasEveNewestFirst) {
  auto r = Kalvora({"--print-day", "24.12.1992", "--view", "3"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.rfind("Donnerstag, 24. Dezember 1992\nHeiliger Abend\n", 0), 0u) << r.out;
  std::size_t apollo = r.out.find("1968: ");
  std::size_t truce = r.out.find("1914: ");
  ASSERT_NE(apollo, std::string::npos) << r.out;
  ASSERT_NE(truce, std::string::npos);
  EXPECT_LT(apollo, truce);
  EXPECT_EQ(r.out.find("\x1b["), std::string::npos);  // no bold when not a terminal
}

TEST_F(PrintDayTest, JsonCarriesPanelAndViews) {
  auto r = Kalvora({"--print-day", "1992-12-24", "--view", "all", "--json"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.rfind("{\"date\":\"1992-12-24\",\"weekday\":\"Donnerstag\"", 0), 0u) << r.out;
  EXPECT_NE(r.out.find("\"feast\":\"Heiliger Abend\",\"legal_holiday\":false"), std::string::npos);
  for (const char* title : {"Geburtstage", "Todestage", "Weltgeschehen", "Namenspatrone",
                            "Feier- und Gedenktage", "Pers\xC3\xB6nliche Daten"})
    EXPECT_NE(r.out.find(std::string("\"title\":\"") + title + "\""), std::string::npos) << title;
}

TEST_F(PrintDayTest, CountryOverrideChangesTheFeast) {
  auto de = Kalvora({"--print-day", "1992-08-01", "--view", "5", "--json", "--country", "1"});
  auto ch = Kalvora({"--print-day", "1992-08-01", "--view", "5", "--json"});  // default: Schweiz
  ASSERT_EQ(ch.status, 0) << ch.err;
  EXPECT_NE(ch.out.find("\"feast\":\"Bundesfeier\""), std::string::npos);
  EXPECT_NE(de.out.find("\"feast\":\"\""), std::string::npos);
}

TEST_F(PrintDayTest, BadArgumentsAndMissingChronicle) {
  struct Case {
    std::vector<std::string> args;
    const char* message;  // the whole of standard error
  };
  const Case cases[] = {
      {{"--print-day"}, "kalvora: --print-day braucht ein DATUM"},
      {{"--print-day", "1992-02-30"},
       "kalvora: kein Datum (JJJJ-MM-TT oder TT.MM.JJJJ): 1992-02-30"},
      {{"--print-day", "32.13.2020"},
       "kalvora: kein Datum (JJJJ-MM-TT oder TT.MM.JJJJ): 32.13.2020"},
      // Before the calendar's first year and after the browser's last: one message.
      {{"--print-day", "1500-01-01"},
       "kalvora: Datum nicht im Bereich 01.01.1583 bis 31.12.2299: 1500-01-01"},
      {{"--print-day", "2300-01-01"},
       "kalvora: Datum nicht im Bereich 01.01.1583 bis 31.12.2299: 2300-01-01"},
      {{"--almanac", "01.01.1500", "1992-01-01"},
       "kalvora: Datum nicht im Bereich 01.01.1583 bis 31.12.2299: 01.01.1500"},
      {{"--print-day", "1992-01-01", "--view", "7"}, "kalvora: falsche Ansicht: 7 (1..6 oder all)"},
      {{"--print-day", "1992-01-01", "--page", "0"}, "kalvora: --page braucht 1, 2 oder 3"},
      {{"--print-day", "1992-01-01", "--frob"}, "kalvora: unbekannte Option: --frob"},
      {{"--frob"}, "kalvora: unbekannte Option: --frob (siehe kalvora --help)"},
  };
  for (const Case& c : cases) {
    auto r = Kalvora(c.args);
    EXPECT_EQ(r.status, 2) << c.args.back();
    EXPECT_TRUE(r.out.empty());
    EXPECT_EQ(r.err, std::string(c.message) + "\n");
  }
  auto missing = RunProgram(
      {BuiltProgram("kalvora"), "--print-day", "1992-01-01", "--dir", root_ + "/nothing-here"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("kalvora: kann "), std::string::npos) << missing.err;
}

}  // namespace

namespace {
// The line numbers (1-based) of the lines of `out` that end in a blank.
std::vector<int> LinesEndingInBlanks(const std::string& out) {
  std::vector<int> found;
  int number = 1;
  for (std::size_t at = 0; at < out.size(); ++number) {
    std::size_t end = out.find('\n', at);
    if (end == std::string::npos) end = out.size();
    if (end > at && out[end - 1] == ' ') found.push_back(number);
    at = end + 1;
  }
  return found;
}
}  // namespace

// The window pads sayings and view lines with blanks; the text output does not.
TEST_F(PrintDayTest, NoLineEndsInBlanks) {
  for (const char* date : {"1992-12-24", "1992-08-28", "1992-03-22", "1992-01-01", "1992-07-14"}) {
    auto r = Kalvora({"--today", date});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(LinesEndingInBlanks(r.out), std::vector<int>{}) << date << "\n" << r.out;
  }
}
