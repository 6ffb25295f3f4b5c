#include <gtest/gtest.h>

#include <sstream>

#include "tests/support/run_program.h"

namespace {

using test_support::BuiltProgram;
using test_support::RunProgram;

std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::stringstream in(line);
  std::string field;
  while (std::getline(in, field, '\t')) fields.push_back(field);
  if (!line.empty() && line.back() == '\t') fields.push_back("");
  return fields;
}

TEST(KalvoraAlmanacTest, OneLinePerDayWithTwelveColumns) {
  auto r = RunProgram({BuiltProgram("kalvora"), "--almanac", "1992-04-16", "22.05.1992"});
  ASSERT_EQ(r.status, 0) << r.err;
  std::stringstream lines(r.out);
  std::string line;
  int count = 0;
  while (std::getline(lines, line)) {
    ASSERT_EQ(Fields(line).size(), 12u) << line;
    ++count;
  }
  EXPECT_EQ(count, 37);
  EXPECT_NE(r.out.find("1992-04-16\t5\tDonnerstag\t727669\t16\t107\t"), std::string::npos);
  EXPECT_NE(r.out.find("\tGr\xC3\xBCndonnerstag\t0\n"), std::string::npos);  // UTF-8 umlaut
  EXPECT_NE(r.out.find("1992-05-22\t6\tFreitag\t727705\t"), std::string::npos);
}

TEST(KalvoraAlmanacTest, CountryAndConfessionOptions) {
  auto r = RunProgram({BuiltProgram("kalvora"), "--almanac", "1992-12-08", "1992-12-08",
                       "--country", "2", "--confession", "0"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(Fields(r.out.substr(0, r.out.size() - 1))[10], "Mari\xC3\xA4 Empf\xC3\xA4ngnis");
  EXPECT_EQ(r.out.substr(r.out.size() - 2), "1\n");
}

TEST(KalvoraAlmanacTest, AbroadLinesWithoutColourBytes) {
  auto r = RunProgram({BuiltProgram("kalvora"), "--abroad", "1992-04-16"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.rfind("\xC3\x84gypten:\n    Fakultativer Feiertag\nKolumbien:\n", 0), 0u);
  EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 12);
}

TEST(KalvoraAlmanacTest, BadInputGivesStatusTwoAndNoOutput) {
  const std::vector<std::vector<std::string>> cases = {
      {"--almanac", "1582-12-31", "1583-01-05"},
      {"--almanac", "2299-12-31", "2300-01-01"},
      {"--almanac", "1992-02-30", "1992-03-01"},
      {"--almanac", "1992-03-02", "1992-03-01"},
      {"--almanac", "1992-03-01"},
      {"--almanac", "1992-03-01", "x"},
      {"--almanac", "1992-03-01", "1992-03-02", "--country", "3"},
      {"--almanac", "1992-03-01", "1992-03-02", "--bogus"},
      {"--abroad"},
      {"--no-such-mode"},
  };
  for (const auto& args : cases) {
    std::vector<std::string> argv = {BuiltProgram("kalvora")};
    argv.insert(argv.end(), args.begin(), args.end());
    auto r = RunProgram(argv);
    EXPECT_EQ(r.status, 2) << args.back();
    EXPECT_TRUE(r.out.empty()) << args.back();
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  }
}

TEST(KalvoraAlmanacTest, HelpAndVersion) {
  auto help = RunProgram({BuiltProgram("kalvora"), "--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("--almanac"), std::string::npos);
  auto version = RunProgram({BuiltProgram("kalvora"), "--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out.rfind("kalvora ", 0), 0u);
}

}  // namespace
