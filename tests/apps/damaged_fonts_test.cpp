// A stroked font that is missing, empty or cut short in a glyph: the test
// page and a sheet drawn with it are not printed, the run says which file and
// ends with 1, and the output is never created; chronik check names the file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/run_program.h"

namespace {

namespace fs = std::filesystem;
using test_support::BuiltProgram;
using test_support::RunProgram;

// The eight fonts of the sheets' choice "Schrift", in its order.
const char* const kSheetFonts[] = {"TRIP", "SANS", "GOTH", "LCOM", "SCRI", "SIMP", "TSCR", "EURO"};

enum class Damage { kMissing, kEmpty, kCutInAGlyph };

struct DamageCase {
  const char* name;
  Damage damage;
};

const DamageCase kDamages[] = {
    {"missing", Damage::kMissing},
    {"empty", Damage::kEmpty},
    {"cut in a glyph", Damage::kCutInAGlyph},
};

class DamagedFonts : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    char pattern[] = "/tmp/kalvora-fonts-XXXXXX";
    root_ = mkdtemp(pattern);
    good_ = root_ / "good";
    auto built = RunProgram({BuiltProgram("chronik"), "build",
                             std::string(KALVORA_SOURCE_DIR) + "/data/fixture", good_.string()});
    ASSERT_EQ(built.status, 0) << built.err;
    for (const auto& entry : fs::directory_iterator(std::string(KALVORA_BINARY_DIR) + "/progdir"))
      fs::copy_file(entry.path(), good_ / entry.path().filename());
  }
  static void TearDownTestSuite() { fs::remove_all(root_); }

  // A copy of the good folder with one font damaged.
  static fs::path Damaged(const std::string& font, Damage damage) {
    const fs::path folder = root_ / (font + "-" + std::to_string(static_cast<int>(damage)));
    fs::copy(good_, folder);
    const fs::path file = folder / (font + ".CHR");
    switch (damage) {
      case Damage::kMissing:
        fs::remove(file);
        break;
      case Damage::kEmpty:
        fs::resize_file(file, 0);
        break;
      case Damage::kCutInAGlyph:
        // The header and tables stay; the last glyphs lose their strokes.
        fs::resize_file(file, fs::file_size(file) * 3 / 4);
        break;
    }
    return folder;
  }

  static fs::path root_, good_;
};
fs::path DamagedFonts::root_, DamagedFonts::good_;

struct PrintCase {
  const char* name;
  std::vector<std::string> args;  // before --output and --dir; {FONT} for the font choice
};

std::vector<PrintCase> PrintsWithFont(int choice) {
  return {
      {"the test page", {"--test-print", "--printer", "8"}},
      {"a daily sheet",
       {"--print", "daily", "--day", "28.08", "--printer", "8", "--font", std::to_string(choice)}},
  };
}

TEST_F(DamagedFonts, GoodFontsPrint) {
  for (const PrintCase& c : PrintsWithFont(0)) {
    std::vector<std::string> argv = {BuiltProgram("palvendo")};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    const fs::path out = root_ / "good.prn";
    for (const std::string& more :
         {std::string("--output"), out.string(), std::string("--dir"), good_.string()})
      argv.push_back(more);
    const auto run = RunProgram(argv);
    EXPECT_EQ(run.status, 0) << c.name << "\n" << run.err;
    EXPECT_GT(fs::file_size(out), 0u) << c.name;
    fs::remove(out);
  }
}

TEST_F(DamagedFonts, NoPageWithoutItsFontAndTheRunSaysWhich) {
  for (int choice = 0; choice < 8; ++choice) {
    const std::string font = kSheetFonts[choice];
    for (const DamageCase& d : kDamages) {
      const fs::path folder = Damaged(font, d.damage);
      for (const PrintCase& c : PrintsWithFont(choice)) {
        SCOPED_TRACE(std::string(c.name) + ", " + font + ".CHR " + d.name);
        const fs::path out = folder / "page.prn";
        std::vector<std::string> argv = {BuiltProgram("palvendo")};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        for (const std::string& more :
             {std::string("--output"), out.string(), std::string("--dir"), folder.string()})
          argv.push_back(more);
        const auto run = RunProgram(argv);
        EXPECT_EQ(run.status, 1) << run.err;
        EXPECT_NE(run.err.find("palvendo: die Schrift " + folder.string() + "/" + font + ".CHR"),
                  std::string::npos)
            << run.err;
        EXPECT_FALSE(fs::exists(out));
      }
      // The check names what it cannot read; a missing font is a line of its summary.
      if (d.damage != Damage::kMissing) {
        const auto check = RunProgram({BuiltProgram("chronik"), "check", folder.string()});
        EXPECT_EQ(check.status, 1) << font << " " << d.name;
        EXPECT_NE(check.out.find(font + ".CHR: "), std::string::npos) << check.out;
      }
      fs::remove_all(folder);
    }
  }
}

}  // namespace
