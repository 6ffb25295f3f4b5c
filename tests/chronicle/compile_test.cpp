#include <gtest/gtest.h>

#include "tests/chronicle/test_folder.h"

#include <filesystem>
#include <fstream>
#include <string>

#include "core/packed_text.h"
#include "tools/chronicle_compile.h"
#include "tools/chronicle_files.h"
#include "tools/chronicle_source.h"

namespace tools {
namespace {

namespace fs = std::filesystem;

const std::string kOccupations = "occupation\tcategories\nDichter\t10\nMaler\t12\nArzt\t3\nKoch\t8\n";
const std::string kPersonHeader =
    "name\tborn\tborn_place\tdied\tdied_place\tnationality\toccupations\tdescription\n";

class SourceFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = testing_chronicle::FreshTestFolder("compile");
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "src");
    Write("occupations.tsv", kOccupations);
  }
  void TearDown() override { fs::remove_all(dir_); }
  void Write(const std::string& name, const std::string& text) {
    std::ofstream(dir_ / "src" / name, std::ios::binary) << text;
  }
  std::string Src() const { return (dir_ / "src").string(); }
  // Reads and compiles; returns the messages joined by newlines.
  std::string Messages() {
    ChronicleSource source;
    std::vector<SourceError> errors;
    CompiledChronicle compiled;
    ReadChronicleSource(Src(), &source, &errors);
    CompileChronicle(source, &compiled, &errors);
    std::string all;
    for (const SourceError& e : errors) all += e.Text() + "\n";
    return all;
  }
  fs::path dir_;
};

TEST_F(SourceFolder, BadPersonRowsAreReportedWithFileAndLine) {
  struct Case {
    const char* row;
    const char* message;
  };
  const std::string nationalities_of_too_many = "deutscher;polnischer;dänischer";
  const Case cases[] = {
      {"Ann\t1900-13-01\t\t\t\t\tDichter\t", "born: \"1900-13-01\" ist kein Datum"},
      {"Ann\t1900-02-30\t\t\t\t\tDichter\t", "born: \"1900-02-30\""},
      {"Ann\t1900-02-29\t\t\t\t\tDichter\t", "kein Datum"},  // 1900 is no leap year
      {"Ann\t1900\t\t\t\t\tDichter;Maler;Arzt;Koch\t", "occupations: höchstens 3"},
      {"Ann\t1900\t\t\t\ta;b;c\tDichter\t", "nationality: höchstens 2 Wörter"},
      {"Ann\t1900\t\t\t\t\tSchmied\t", "\"Schmied\" steht nicht in occupations.tsv"},
      {"Ann\t1900\t\t\t\t\t\t", "occupations: mindestens einer ist nötig"},
      {"Ann\t1900\t\t\t\t\tDichter\tnennt sich #h", "enthält einen Personencode"},
      {"Ann\t1900\t\t\t\tsehr-sehr-sehr-lange\tDichter\t", "nationality: zu lang"},
      {"Ann\t1900\t\t\t\t\tDichter\tÄÖÜÄÖÜÄÖÜÄÖÜÄÖÜÄÖÜÄÖÜÄÖÜÄÖÜÄÖÜÄÖÜ", "description: zu lang"},
      {"Ann\t1900\t\t\tŁódź\t\tDichter\t", "died_place: 2 Zeichen außerhalb der Codepage 437"},
      {"\t1900\t\t\t\t\tDichter\t", "name: eine Person braucht einen Namen"},
      {"Ann\t1900\tOrt", "8 Felder erwartet, gefunden 3"},
  };
  for (const Case& c : cases) {
    Write("persons.tsv", "# comment line\n" + kPersonHeader + "Good\t1900\t\t\t\t\tDichter\t\n" +
                             c.row + "\n");
    std::string messages = Messages();
    EXPECT_NE(messages.find("persons.tsv:4: "), std::string::npos) << c.row << "\n" << messages;
    EXPECT_NE(messages.find(c.message), std::string::npos) << c.row << "\n" << messages;
    EXPECT_EQ(messages.find(":3:"), std::string::npos) << messages;
  }
}

TEST_F(SourceFolder, OtherKindsCheckTheirLimits) {
  Write("events.tsv", "date\ttext\n1900-01-01\t" + std::string(300, 'x') + "\n\tohne Datum\n");
  Write("patrons.tsv", "day\tname\tdescription\tbirth\tdeath\tlifetime\n13-01\tA\t\t\t\t\n");
  Write("feasts-a.tsv", "day\ttitle\tdescription\n12-24\t\tx\n");
  Write("sayings.tsv", "style\tday\ttext\tauthor\nHeiter\t01-01\tEins\t\nHeiter\t01-01\tZwei\t\n"
                       "Lustig\t01-02\tDrei\t\nBesinnlich\t01-03\ta@b\t\n");
  std::string messages = Messages();
  for (const char* expected :
       {"events.tsv:2: text: passt nicht in vier Zeilen zu 59 Zeichen", "events.tsv:3: date: ein Ereignis braucht ein Datum", "patrons.tsv:2: day",
        "feasts-a.tsv:2: title: ein Fest braucht einen Titel", "sayings.tsv:3: day: ein zweiter Spruch",
        "sayings.tsv:4: style", "sayings.tsv:5: text, author: \"@\""})
    EXPECT_NE(messages.find(expected), std::string::npos) << expected << "\n" << messages;
}

TEST_F(SourceFolder, WrongHeaderIsRefused) {
  Write("persons.tsv", "name\tborn\n");
  EXPECT_NE(Messages().find("persons.tsv:1: die Kopfzeile muss lauten: name\tborn\tborn_place"),
            std::string::npos);
}

TEST_F(SourceFolder, TooManyDistinctNationalities) {
  std::string rows = kPersonHeader;
  for (int i = 0; i < 256; ++i) rows += "P\t1900\t\t\t\tn" + std::to_string(i) + "\tDichter\t\n";
  Write("persons.tsv", rows);
  std::string messages = Messages();
  EXPECT_NE(messages.find("persons.tsv:257: nationality: mehr als 255"), std::string::npos)
      << messages;
}

TEST_F(SourceFolder, TablesAreDerivedInOrderOfFirstUse) {
  Write("persons.tsv", kPersonHeader +
                           "A\t1900\tRom\t1950\tWien\tdeutscher\tMaler;Arzt\tProfessor in Rom\n"
                           "B\t1901\tWien\t\tRom\tdeutscher;polnischer\tDichter\t\n");
  ChronicleSource source;
  std::vector<SourceError> errors;
  ASSERT_TRUE(ReadChronicleSource(Src(), &source, &errors));
  CompiledChronicle compiled;
  ASSERT_TRUE(CompileChronicle(source, &compiled, &errors));
  ASSERT_EQ(compiled.places.size(), 2u);
  EXPECT_EQ(core::UnpackText(compiled.places[0]), "Rom");
  EXPECT_EQ(compiled.persons[1].born_place, 2);
  EXPECT_EQ(compiled.persons[1].died_place, 1);
  EXPECT_EQ(compiled.persons[1].nationalities[1], 2);
  EXPECT_EQ(compiled.persons[0].occupations[0], 2);  // Maler is the second occupation
  EXPECT_EQ(compiled.persons[0].occupations[1], 3);
  EXPECT_EQ(core::UnpackText(compiled.persons[0].description), "#pin Rom");
  EXPECT_TRUE(compiled.persons[1].died.empty());

  ChronicleSource back = DecompileChronicle(compiled);
  EXPECT_EQ(back.persons[0].description, "Professor in Rom");
  EXPECT_EQ(back.persons[1].nationalities, (std::vector<core::Text>{"deutscher", "polnischer"}));
}

TEST_F(SourceFolder, FailedBuildLeavesTheOutputAlone) {
  fs::create_directories(dir_ / "out");
  std::ofstream(dir_ / "out" / "Kalvora1.DAT") << "old";
  Write("persons.tsv", kPersonHeader + "A\tkein Datum\t\t\t\t\tDichter\t\n");
  std::vector<SourceError> errors;
  std::string message;
  EXPECT_FALSE(BuildChronicle(Src(), (dir_ / "out").string(), QuietProgress(), &errors, &message));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].line, 2);
  std::ifstream in(dir_ / "out" / "Kalvora1.DAT");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "old");
  EXPECT_FALSE(fs::exists(dir_ / "out.build-tmp"));
}

}  // namespace
}  // namespace tools

namespace tools {
namespace {

// A file large enough to be parsed in parts must give the same rows and the
// same line numbers as one parsed in one piece.
TEST(LargeSources, PartsKeepRowOrderAndLineNumbers) {
  std::string text = "# a comment before the header\n" + kPersonHeader;
  const int kRows = 60000;  // about 3 MB
  std::vector<int> bad_lines;
  for (int i = 0; i < kRows; ++i) {
    int line = i + 3;
    if (i % 20011 == 7 || i == kRows - 1) {
      text += "Bad\t1900-99\n";
      bad_lines.push_back(line);
    } else {
      text += "Person " + std::to_string(i) + "\t1900\t\t\t\t\tDichter\tmit einer Beschreibung\n";
    }
  }
  ASSERT_GT(text.size(), 2u << 20);
  std::vector<SourceRow> rows;
  std::vector<SourceError> errors;
  ParseTsv("big.tsv", text, PersonColumns(), &rows, &errors);
  ASSERT_EQ(errors.size(), bad_lines.size());
  for (std::size_t i = 0; i < errors.size(); ++i) EXPECT_EQ(errors[i].line, bad_lines[i]);
  ASSERT_EQ(rows.size(), kRows - bad_lines.size());
  for (std::size_t i = 1; i < rows.size(); ++i) ASSERT_LT(rows[i - 1].line, rows[i].line);
  EXPECT_EQ(rows[0].line, 3);
  EXPECT_EQ(rows[0].fields[0], "Person 0");
  EXPECT_EQ(rows.back().fields[0], "Person " + std::to_string(kRows - 2));
}

}  // namespace
}  // namespace tools
