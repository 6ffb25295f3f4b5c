// A damaged chronicle is reported, never shown as a day with fewer entries:
// the day on the command line, the window and the check all end with 1.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "tests/support/run_program.h"

namespace {

namespace fs = std::filesystem;
using test_support::BuiltProgram;
using test_support::RunProgram;

std::int32_t GetI32(const std::vector<char>& bytes, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<std::uint8_t>(bytes[at + i]);
  return static_cast<std::int32_t>(v);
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
  }
  static void TearDownTestSuite() { fs::remove_all(root_); }
  static std::string root_, dir_;
};
std::string DamagedChronicle::root_, DamagedChronicle::dir_;

TEST_F(DamagedChronicle, EveryReaderSaysSoAndEndsWithOne) {
  struct Case {
    const char* what;
    std::vector<std::string> argv;
    const char* says;
  };
  const Case kCases[] = {
      {"the day on the command line",
       {BuiltProgram("kalvora"), "--print-day", "24.12.1992", "--view", "3", "--dir", dir_},
       "kalvora: die Chronik in"},
      {"the window",
       {BuiltProgram("kalvora"), "--headless", "--keys", "F7", "--today", "1992-12-24", "--dir",
        dir_, "/o"},
       "kalvora: die Chronik ist besch"},
      {"the check", {BuiltProgram("chronik"), "check", dir_}, "10190"},
  };
  for (const Case& c : kCases) {
    const auto run = RunProgram(c.argv);
    EXPECT_EQ(run.status, 1) << c.what << "\n" << run.err;
    EXPECT_NE((run.err + run.out).find(c.says), std::string::npos) << c.what << "\n" << run.err;
    if (std::string(c.what) == "the day on the command line") {
      EXPECT_EQ(run.out, "") << "no day with gaps";
    }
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
  for (const auto& argv : runs) {
    const auto run = RunProgram(argv);
    EXPECT_EQ(run.status, 1) << argv[0] << "\n" << run.err;
  }
}

}  // namespace
