// A damaged chronicle is reported, never shown as a day or sheet with fewer
// entries: the day on the command line, the window, the sheets and the check
// all end with 1; a set left in use names the repair that helps.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "base/bytes.h"
#include "tests/support/run_program.h"

namespace {

namespace fs = std::filesystem;
using test_support::BuiltProgram;
using test_support::RunProgram;

std::int32_t GetI32(const std::vector<char>& bytes, std::size_t at) {
  return static_cast<std::int32_t>(
      base::ByteReader({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()})
          .U32At(at));
}

// The fixture chronicle with the program files, and the root page of the
// events' index claiming 200 entries (no page holds more than 62).
class DamagedChronicle : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    char pattern[] = "/tmp/kalvora-damaged-XXXXXX";
    root_ = mkdtemp(pattern);
    dir_ = root_ + "/chronicle";
    auto built = RunProgram({BuiltProgram("chronik"), "build",
                             std::string(KALVORA_SOURCE_DIR) + "/data/fixture", dir_});
    ASSERT_EQ(built.status, 0) << built.err;
    for (const auto& entry : fs::directory_iterator(std::string(KALVORA_BINARY_DIR) + "/progdir"))
      fs::copy_file(entry.path(), dir_ + "/" + entry.path().filename().string(),
                    fs::copy_options::overwrite_existing);
    fs::copy(dir_, root_ + "/whole");  // kept whole for the other damages
    const std::string index = dir_ + "/Kalvora5.IX";
    std::ifstream in(index, std::ios::binary);
    std::vector<char> ix((std::istreambuf_iterator<char>(in)), {});
    in.close();
    const std::int32_t page_bytes = GetI32(ix, 12);  // one key: a row is one page
    const std::int32_t root = GetI32(ix, 16);
    ASSERT_GT(root, 0);
    const std::size_t at = static_cast<std::size_t>(root) * static_cast<std::size_t>(page_bytes);
    ASSERT_LT(at + 1, ix.size());
    ix[at] = static_cast<char>(200);
    ix[at + 1] = 0;
    std::ofstream(index, std::ios::binary)
        .write(ix.data(), static_cast<std::streamsize>(ix.size()));
    // A second copy, whole but for the places: every length byte beyond its room.
    places_dir_ = root_ + "/places";
    fs::copy(root_ + "/whole", places_dir_);
    const std::string places = places_dir_ + "/Kalvora4.Dat";
    std::ifstream places_in(places, std::ios::binary);
    std::vector<char> records((std::istreambuf_iterator<char>(places_in)), {});
    places_in.close();
    for (std::size_t at_record = 0; at_record < records.size(); at_record += 41)
      records[at_record] = static_cast<char>(200);
    std::ofstream(places, std::ios::binary)
        .write(records.data(), static_cast<std::streamsize>(records.size()));
  }
  static void TearDownTestSuite() { fs::remove_all(root_); }
  static std::string root_, dir_, places_dir_;
};
std::string DamagedChronicle::root_, DamagedChronicle::dir_, DamagedChronicle::places_dir_;

TEST_F(DamagedChronicle, EveryReaderSaysSoAndEndsWithOne) {
  struct Case {
    const char* what;
    std::vector<std::string> argv;
    const char* says;
  };
  const std::string sheet = root_ + "/sheet.prn";
  const Case kCases[] = {
      {"the day on the command line",
       {BuiltProgram("kalvora"), "--print-day", "24.12.1992", "--view", "3", "--dir", dir_},
       "kalvora: die Chronik in"},
      {"the window",
       {BuiltProgram("kalvora"), "--headless", "--keys", "F7", "--today", "1992-12-24", "--dir",
        dir_, "/o"},
       "kalvora: die Chronik ist besch"},
      {"the daily sheet",
       {BuiltProgram("palvendo"), "--print", "daily", "--day", "24.12", "--printer", "8",
        "--output", sheet, "--dir", dir_},
       "palvendo: die Chronik in"},
      {"the check", {BuiltProgram("chronik"), "check", dir_}, "10190"},
      // A person's place whose text does not fit its record.
      {"the day with a damaged place",
       {BuiltProgram("kalvora"), "--print-day", "28.08.1990", "--view", "all", "--dir",
        places_dir_},
       "kalvora: die Chronik in"},
      {"the sheet with a damaged place",
       {BuiltProgram("palvendo"), "--print", "daily", "--day", "28.08", "--printer", "8",
        "--output", sheet, "--dir", places_dir_},
       "palvendo: die Chronik in"},
      {"the search with a damaged place",
       {BuiltProgram("kalvora"), "--search", "persons", "--name", "Goethe", "--dir", places_dir_},
       "kalvora: die Chronik in"},
      {"the window's search with a damaged place",
       {BuiltProgram("kalvora"), "--headless", "--keys", "S-F5 Goethe Enter Enter Enter Enter",
        "--dir", places_dir_, "/o"},
       "kalvora: die Chronik ist besch"},
      {"the check of the places", {BuiltProgram("chronik"), "check", places_dir_}, "Kalvora4.Dat"},
  };
  for (const Case& c : kCases) {
    const auto run = RunProgram(c.argv);
    EXPECT_EQ(run.status, 1) << c.what << "\n" << run.err;
    EXPECT_NE((run.err + run.out).find(c.says), std::string::npos) << c.what << "\n" << run.err;
    const std::string what = c.what;
    if (what.rfind("the day", 0) == 0 || what.rfind("the search", 0) == 0) {
      EXPECT_EQ(run.out, "") << c.what << ": no answer with gaps";
    }
    EXPECT_FALSE(fs::exists(sheet)) << c.what << ": no sheet with gaps";
  }
}

// The sheet printer's dialog: the box says so and nothing goes to the printer.
TEST_F(DamagedChronicle, TheSheetDialogSaysSo) {
  const std::string dump = root_ + "/dialog.txt";
  const auto run = RunProgram({BuiltProgram("palvendo"), "--headless", "--keys",
                               "d t 2412 Enter Enter Enter Enter Enter Enter Enter",
                               "--screen-dump", dump, "--dir", dir_, "/nc"});
  EXPECT_EQ(run.status, 0) << run.err;
  std::ifstream in(dump);
  const std::string screen((std::istreambuf_iterator<char>(in)), {});
  EXPECT_NE(screen.find("Die Chronik ist beschädigt"), std::string::npos) << screen;
  EXPECT_NE(screen.find("Das Blatt wurde nicht"), std::string::npos) << screen;
}

// A personal set a program left marked in use: every reader names the repair
// that helps, and after it all of them work again.
TEST_F(DamagedChronicle, ASetLeftInUseNamesTheRepairThatHelps) {
  const std::string folder = root_ + "/in-use";
  fs::remove_all(folder);
  fs::copy(root_ + "/whole", folder);
  {
    std::fstream data(folder + "/Kalvora8.DAT", std::ios::in | std::ios::out | std::ios::binary);
    data.seekp(20);  // the in-use byte of the header
    data.put(1);
  }
  const std::string sheet = root_ + "/in-use.prn";
  const std::vector<std::vector<std::string>> readers = {
      {BuiltProgram("kalvora"), "--print-day", "24.12.1992", "--dir", folder},
      {BuiltProgram("palvendo"), "--print", "daily", "--day", "24.12", "--printer", "8", "--output",
       sheet, "--dir", folder},
      {BuiltProgram("chronik"), "export-ics", folder, root_ + "/in-use.ics"},
  };
  for (const auto& argv : readers) {
    const auto run = RunProgram(argv);
    EXPECT_EQ(run.status, 1) << argv[0] << "\n" << run.err;
    EXPECT_NE(run.err.find("chronik repair " + folder + " Kalvora8"), std::string::npos)
        << argv[0] << "\n"
        << run.err;
  }
  const auto repaired = RunProgram({BuiltProgram("chronik"), "repair", folder, "Kalvora8"});
  ASSERT_EQ(repaired.status, 0) << repaired.err;
  for (const auto& argv : readers) {
    const auto run = RunProgram(argv);
    EXPECT_EQ(run.status, 0) << argv[0] << "\n" << run.err;
  }
}

// A folder without a chronicle: both screen programs say so and end with 1.
TEST_F(DamagedChronicle, NoChronicleIsAFailure) {
  const std::string empty = root_ + "/empty";
  fs::create_directory(empty);
  for (const auto& entry : fs::directory_iterator(std::string(KALVORA_BINARY_DIR) + "/progdir"))
    fs::copy_file(entry.path(), empty + "/" + entry.path().filename().string());
  const std::vector<std::vector<std::string>> runs = {
      {BuiltProgram("kalvora"), "--headless", "--keys", "Esc", "--dir", empty, "/o"},
      {BuiltProgram("palvendo"), "--headless", "--keys", "Esc", "--dir", empty, "/nc"},
  };
  const char* const says[] = {"kalvora: kann ", "palvendo: kann die Chronik in "};
  for (std::size_t i = 0; i < runs.size(); ++i) {
    const auto run = RunProgram(runs[i]);
    EXPECT_EQ(run.status, 1) << runs[i][0] << "\n" << run.err;
    // Without a screen the box is seen by nobody: standard error says it too.
    EXPECT_NE(run.err.find(says[i] + empty), std::string::npos) << run.err;
  }
}

}  // namespace
