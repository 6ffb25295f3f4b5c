#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/dos_file.h"
#include "tests/support/test_folder.h"
#include "tools/chronicle_files.h"
#include "tools/chronicle_import.h"
#include "tools/chronicle_source.h"
#include "tools/import_calendar.h"
#include "tools/import_persons.h"
#include "tools/import_sayings.h"
#include "tools/name_spelling.h"

namespace tools {
namespace {

namespace fs = std::filesystem;

TEST(ImportLines, PersonLinesOfBothLanguages) {
  struct Case {
    bool german;
    const char* text;
    LineVerdict verdict;
    const char* name;
    LifeEvent event;
    const char* place;
  };
  const Case cases[] = {
      {true, "Georg Friedrich Händel in Halle an der Saale geboren", LineVerdict::kPerson,
       "Georg Friedrich Händel", LifeEvent::kBorn, "Halle an der Saale"},
      {true, "Konrad Zuse gestorben in Hünfeld", LineVerdict::kPerson, "Konrad Zuse",
       LifeEvent::kDied, "Hünfeld"},
      {true, "(Louis) Hector Berlioz in Paris gestorben", LineVerdict::kPerson, "Hector Berlioz",
       LifeEvent::kDied, "Paris"},
      {true, "Kant geboren", LineVerdict::kPerson, "Kant", LifeEvent::kBorn, ""},
      {true, "Joseph Haydn getauft", LineVerdict::kBaptism, "", LifeEvent::kBorn, ""},
      {true, "Gründung des Rheinbundes", LineVerdict::kNotAPerson, "", LifeEvent::kBorn, ""},
      {true, "95 Thesen geboren", LineVerdict::kNameForm, "95 Thesen", LifeEvent::kBorn, ""},
      {false, "Isaac Asimov born in Petrovichi, Russian SFSR", LineVerdict::kPerson, "Isaac Asimov",
       LifeEvent::kBorn, "Petrovichi"},
      {false, "Hank Williams, country singer, dies", LineVerdict::kPerson, "Hank Williams",
       LifeEvent::kDied, ""},
      {false, "Jazz great Charlie Mingus dies at 57 in Cuernavaca, Mexico", LineVerdict::kNameForm,
       "Jazz great Charlie Mingus", LifeEvent::kDied, "Cuernavaca"},
      {false, "Sir Francis Bacon born", LineVerdict::kPerson, "Francis Bacon", LifeEvent::kBorn,
       ""},
      {false, "Apple Computer founded", LineVerdict::kNotAPerson, "", LifeEvent::kBorn, ""},
  };
  for (const Case& c : cases) {
    PersonLine person;
    LineVerdict verdict =
        c.german ? ParseGermanPersonLine(c.text, &person) : ParseEnglishPersonLine(c.text, &person);
    EXPECT_EQ(verdict, c.verdict) << c.text;
    if (verdict == LineVerdict::kBaptism || verdict == LineVerdict::kNotAPerson) continue;
    EXPECT_EQ(person.name, c.name) << c.text;
    EXPECT_EQ(person.event, c.event) << c.text;
    EXPECT_EQ(person.place, c.place) << c.text;
  }
}

TEST(ImportLines, SortableNames) {
  const std::pair<const char*, const char*> cases[] = {
      {"Johann Wolfgang von Goethe", "Goethe, Johann Wolfgang von"},
      {"Ludwig van Beethoven", "Beethoven, Ludwig van"},
      {"Felix Mendelssohn Bartholdy", "Mendelssohn Bartholdy, Felix"},
      {"Karl der Große", "Karl der Große"},
      {"Ludwig XIV", "Ludwig XIV"},
      {"Lenin", "Lenin"},
      {"J.D. Salinger", "Salinger, J.D."},
  };
  for (const auto& [reading, sortable] : cases) EXPECT_EQ(SortableName(reading), sortable);
  EXPECT_EQ(NameWords("Goethe, Johann Wolfgang von"), NameWords("Johann Wolfgang von Goethe"));
  EXPECT_EQ(NameWords("Frédéric Chopin"), NameWords("Chopin, Frederic"));
  EXPECT_EQ(OccupationFromHint(" the painter, dies").word, "Maler");
  EXPECT_EQ(OccupationFromHint(" first astronomer to map Mars").word, "Astronom");
  EXPECT_EQ(OccupationFromHint(" helped the lepers").word, "");
  EXPECT_EQ(GermanPlaceName("Vienna"), "Wien");
  EXPECT_EQ(GermanPlaceName("Petrovichi"), "Petrovichi");
}

TEST(ImportLines, NamesInOtherSpellings) {
  struct Case {
    const char* a;
    const char* b;
    bool same;
  };
  const Case cases[] = {
      {"Sergei Prokofiev", "Prokofjew, Sergei", true},
      {"Nicolaus Copernicus", "Kopernikus, Nikolaus", true},
      {"Fyodor Dostoyevsky", "Dostojewski, Fjodor", true},
      {"Pyotr Tchaikovsky", "Tschaikowski, Pjotr", true},
      {"Imanual Kant", "Kant, Immanuel", true},
      {"Marlene Dietrich", "Dietrich, Marlene", true},
      {"Kant", "Kant, Immanuel", true},
      {"Leopold Mozart", "Mozart, Wolfgang Amadeus", false},
      {"Thomas Mann", "Mann, Heinrich", false},
      {"Max Weber", "Wever, Max", false},  // words under six letters must agree in full
  };
  for (const Case& c : cases) {
    NameKeys a = KeysOfName(FamilyWord(SortableName(c.a)), NameWords(c.a));
    NameKeys b = KeysOfName(FamilyWord(c.b), NameWords(c.b));
    EXPECT_EQ(SameNameInAnySpelling(a, b), c.same) << c.a << " / " << c.b;
  }
  for (const char* place :
       {"Moscow within minutes of Stalin", "motorcycle crash near Macon", "Halle on the Saale"})
    EXPECT_TRUE(PlaceHasEnglishWords(place)) << place;
  for (const char* place :
       {"Halle an der Saale", "Den Haag", "Frankfurt am Main", "Stratford-upon-Avon"})
    EXPECT_FALSE(PlaceHasEnglishWords(place)) << place;
}

TEST(ImportLines, CalendarFileForms) {
  SkipCounts skipped;
  std::vector<DatedLine> lines = ParseCalendarText(
      "/* a comment\n * over lines */\n#include <x>\nLANG=UTF-8\n01/02\tOne, 1900\n"
      "\tcontinued\n06\tMonth only, 1844\nEaster-2\tMoveable\n13/01\tBad month\n",
      &skipped);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].text, "One, 1900 continued");
  EXPECT_EQ(lines[0].line, 5);
  EXPECT_EQ(lines[1].month, 6);
  EXPECT_EQ(lines[1].day, 0);
  EXPECT_EQ(skipped.reasons["bewegliches oder ungewöhnliches Datum"], 1);
  EXPECT_EQ(skipped.reasons["unmögliches Datum oder leerer Text"], 1);
  std::string text = "Ende des Krieges, 1648";
  int year = 0;
  ASSERT_TRUE(SplitTrailingYear(&text, &year));
  EXPECT_EQ(year, 1648);
  EXPECT_EQ(text, "Ende des Krieges");
  text = "Ohne Jahr";
  EXPECT_FALSE(SplitTrailingYear(&text, &year));
  EXPECT_EQ(AsUtf8("M\xFCnchen"), "München");  // Latin-1 files are read too
}

TEST(ImportLines, SayingsAreCurated) {
  std::vector<FortuneEntry> entries =
      ParseFortunes("Erste Zeile\nzweite Zeile.\n\t\t-- Jemand, Ein Werk\n%\nOhne Autor hier.\n");
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].text, "Erste Zeile zweite Zeile.");
  EXPECT_EQ(entries[0].author, "Jemand, Ein Werk");
  struct Case {
    const char* raw;
    const char* text;
    const char* author;
  };
  const Case cases[] = {
      // the occasion after the author line stays with the author
      {"Haben Sie Zeit?\n\t\t-- Leo Muster\n(auf die Frage, was zu tun sei)", "Haben Sie Zeit?",
       "Leo Muster (auf die Frage, was zu tun sei)"},
      {"Ein Gedanke.\n--Hans Muster (Ernst und Kurzweil)", "Ein Gedanke.",
       "Hans Muster (Ernst und Kurzweil)"},
      // a dash at the end of a line is text
      {"Ein Kreis mit Radius Null --\nund das ist alles.",
       "Ein Kreis mit Radius Null -- und das ist alles.", ""},
      {"Ein Zeichen\n---\nund mehr.", "Ein Zeichen --- und mehr.", ""},
      // cross-references of a dictionary are removed, an arrow in a story stays
      {"Das, was einer -> Kilian fehlt. (s.a. ->\n  Gramm)\n\t\t-- Autor",
       "Das, was einer Kilian fehlt.", "Autor"},
      {"Er rennt -> zack, zack.", "Er rennt -> zack, zack.", ""},
  };
  for (const Case& c : cases) {
    std::vector<FortuneEntry> parsed = ParseFortunes(c.raw);
    ASSERT_EQ(parsed.size(), 1u) << c.raw;
    EXPECT_EQ(parsed[0].text, c.text) << c.raw;
    EXPECT_EQ(parsed[0].author, c.author) << c.raw;
  }
  SkipCounts skipped;
  core::Text text, author;
  ASSERT_TRUE(CurateSaying(entries[0], &text, &author, &skipped));
  EXPECT_EQ(author, "Jemand");
  EXPECT_FALSE(CurateSaying({"Ein Marsch durch die Stadt ist kein Arschloch.", ""}, &text, &author,
                            &skipped));
  EXPECT_TRUE(
      CurateSaying({"Ein Marsch durch die Stadt am Morgen.", ""}, &text, &author, &skipped));
  EXPECT_FALSE(CurateSaying({std::string(200, 'x'), ""}, &text, &author, &skipped));
  EXPECT_EQ(skipped.reasons["derbes oder unpassendes Wort"], 1);
  EXPECT_EQ(skipped.reasons["zu lang für seinen Satz"], 1);

  std::vector<std::pair<core::Text, core::Text>> many;
  for (int i = 0; i < 1000; ++i) many.emplace_back("Satz " + std::to_string(i), "");
  std::vector<SourceSaying> days = AssignDays(many, 1);
  ASSERT_EQ(days.size(), 366u);
  EXPECT_EQ(DayOfYearText(days[59].month, days[59].day), "02-29");
  EXPECT_EQ(DayOfYearText(days[365].month, days[365].day), "12-31");
  EXPECT_EQ(days[365].text, "Satz 997");  // spread over all candidates
}

class ImportRun : public ::testing::Test {
 protected:
  void SetUp() override {
    out_ = testing_chronicle::FreshTestFolder("import");
    fs::remove_all(out_);
  }
  void TearDown() override { fs::remove_all(out_); }
  std::string All(const ImportReport& report) {
    std::string all;
    for (const std::string& line : report.lines) all += line + "\n";
    return all;
  }
  // Builds the imported sources; "" when the build succeeded.
  std::string Build() {
    std::vector<SourceError> errors;
    const base::Status built = BuildChronicle(platform::SystemDosFiles(), (out_ / "src").string(),
                                              (out_ / "built").string(), QuietProgress(), &errors);
    if (built.ok()) return "";
    return built.message() + (errors.empty() ? "" : errors[0].Text());
  }
  fs::path out_;
};

TEST_F(ImportRun, SmallInstalledFilesMergeWithOurs) {
  fs::path root = fs::path(KALVORA_SOURCE_DIR) / "tests" / "tools" / "import_root";
  ImportOptions options{root.string(), (root / "ours").string()};
  ImportReport report =
      ImportChronicle(platform::SystemDosFiles(), (out_ / "src").string(), options);
  ASSERT_TRUE(report.status.ok()) << report.status.message();
  std::string all = All(report);
  EXPECT_NE(
      all.find("Widerspruch, unsere Angabe gilt: Mozart, Wolfgang Amadeus gestorben 1791-12-05, "
               "calendar.musik:11 sagt 1790-12-05"),
      std::string::npos)
      << all;
  EXPECT_NE(all.find("Taufe, nicht Geburt 1"), std::string::npos) << all;
  EXPECT_NE(all.find("englisches Ereignis (nicht übernommen) 2"), std::string::npos) << all;

  ChronicleSource source;
  std::vector<SourceError> errors;
  ASSERT_TRUE(ReadChronicleSource((out_ / "src").string(), &source, &errors)) << errors[0].Text();
  std::map<std::string, const SourcePerson*> persons;
  for (const SourcePerson& p : source.persons) persons[p.name] = &p;
  EXPECT_EQ(persons.count("Mozart, Wolfgang Amadeus"), 1u);  // ours only, no second Mozart
  for (const SourcePerson& p :
       source.persons)  // not in another spelling, nor born on his death day
    EXPECT_TRUE(p.name.find("Mozart") == std::string::npos || p.name == "Mozart, Wolfgang Amadeus")
        << p.name;
  ASSERT_EQ(persons.count("Beispiel, Karl"), 1u);
  EXPECT_EQ(persons["Beispiel, Karl"]->died_place, "");  // "Halle on the Saale" is no place name
  ASSERT_EQ(persons.count("Einstein, Albert"), 1u);      // birth and death lines joined
  EXPECT_EQ(SourceDateText(persons["Einstein, Albert"]->died), "1955-04-18");
  EXPECT_EQ(persons["Einstein, Albert"]->born_place, "Ulm");
  ASSERT_EQ(persons.count("Musterfrau, Maria"), 1u);
  EXPECT_EQ(persons["Musterfrau, Maria"]->born_place, "M\x81nchen");  // German place name
  EXPECT_EQ(persons["Musterfrau, Maria"]->occupations[0], "Physiker");
  EXPECT_EQ(persons["Beispiel, Hans"]->died_place, "Rom");
  EXPECT_EQ(persons.count("Unknown, Someone"), 0u);  // no occupation word
  ASSERT_EQ(source.events.size(), 3u);               // German ones only
  EXPECT_EQ(SourceDateText(source.events[1].date), "1850-06");
  EXPECT_EQ(source.events[2].text,
            "Eine lange Meldung, die auf der n\x84"
            "chsten Zeile weitergeht");
  ASSERT_EQ(source.sayings.size(), 4u);  // two of each style pass
  EXPECT_EQ(source.sayings[2].author, "Erfundene Autorin");
  EXPECT_EQ(Build(), "");

  // Every imported row is marked with the installed line it came from.
  for (const char* file : {"persons-imported.tsv", "events-imported.tsv"}) {
    std::ifstream in(out_ / "src" / file);
    ASSERT_TRUE(in) << file;
    std::string line, previous;
    int rows = 0;
    std::getline(in, line);  // what made the file
    std::getline(in, line);  // the header
    while (std::getline(in, line)) {
      if (line[0] != '#') {
        ++rows;
        EXPECT_EQ(previous.rfind("# aus ", 0), 0u) << file << ": " << line;
      }
      previous = line;
    }
    EXPECT_GT(rows, 0) << file;
  }
  std::ifstream persons_file(out_ / "src" / "persons-imported.tsv");
  std::string persons_text((std::istreambuf_iterator<char>(persons_file)), {});
  EXPECT_NE(persons_text.find("# aus calendar.musik:8, "),
            std::string::npos)  // Einstein's two lines
      << persons_text;
}

TEST_F(ImportRun, SayingsOnlyLeavesTheDateFilesOut) {
  fs::path root = fs::path(KALVORA_SOURCE_DIR) / "tests" / "tools" / "import_root";
  ImportOptions options{root.string(), (root / "ours").string(), true};
  ImportReport report =
      ImportChronicle(platform::SystemDosFiles(), (out_ / "src").string(), options);
  ASSERT_TRUE(report.status.ok()) << report.status.message();
  ChronicleSource source;
  std::vector<SourceError> errors;
  ASSERT_TRUE(ReadChronicleSource((out_ / "src").string(), &source, &errors)) << errors[0].Text();
  ASSERT_EQ(source.persons.size(), 1u);  // ours alone
  EXPECT_EQ(source.persons[0].name, "Mozart, Wolfgang Amadeus");
  EXPECT_TRUE(source.events.empty());
  EXPECT_TRUE(source.feasts.empty());
  EXPECT_EQ(source.sayings.size(), 4u);
  EXPECT_FALSE(fs::exists(out_ / "src" / "persons-imported.tsv"));
}

// A second import into the same folder clears what the first one made, and
// only that: a file the user put there stays.
TEST_F(ImportRun, AnImportClearsOnlyWhatAnImportMade) {
  fs::path root = fs::path(KALVORA_SOURCE_DIR) / "tests" / "tools" / "import_root";
  const fs::path folder = out_ / "src";
  ImportReport report = ImportChronicle(platform::SystemDosFiles(), folder.string(),
                                        {root.string(), (root / "ours").string()});
  ASSERT_TRUE(report.status.ok()) << report.status.message();
  ASSERT_TRUE(fs::exists(folder / "persons-imported.tsv"));
  std::ofstream(folder / "mine.tsv") << "von Hand\n";
  report = ImportChronicle(platform::SystemDosFiles(), folder.string(),
                           {root.string(), (root / "ours").string(), true});
  ASSERT_TRUE(report.status.ok()) << report.status.message();
  EXPECT_FALSE(fs::exists(folder / "persons-imported.tsv"));
  EXPECT_TRUE(fs::exists(folder / "mine.tsv"));
}

// An installed file that is there but cannot be read is reported so, not as
// missing; the import goes on with the others.
TEST_F(ImportRun, AnUnreadableInstalledFileIsToldFromOneNotInstalled) {
  const fs::path root = out_ / "root";
  fs::create_directories(out_);
  fs::copy(fs::path(KALVORA_SOURCE_DIR) / "tests" / "tools" / "import_root", root,
           fs::copy_options::recursive);
  const fs::path musik = root / "usr/share/calendar/de_DE/calendar.musik";
  fs::remove(musik);
  fs::create_directories(musik);  // there, but no file to read
  fs::remove(root / "usr/share/gcal/lives1");
  ImportReport report = ImportChronicle(platform::SystemDosFiles(), (out_ / "src").string(),
                                        {root.string(), (root / "ours").string()});
  ASSERT_TRUE(report.status.ok()) << report.status.message();
  const std::string all = All(report);
  EXPECT_NE(all.find("calendar.musik: lässt sich nicht lesen\n"), std::string::npos) << all;
  EXPECT_NE(all.find("gcal lives1: nicht installiert\n"), std::string::npos) << all;
}

// The report is part of what an import promises: one that cannot be written
// fails the run and is named, after the sources themselves were written.
TEST_F(ImportRun, AReportThatCannotBeWrittenFailsTheImport) {
  fs::path root = fs::path(KALVORA_SOURCE_DIR) / "tests" / "tools" / "import_root";
  const fs::path folder = out_ / "src";
  fs::create_directories(folder / "import-report.txt");
  ImportReport report = ImportChronicle(platform::SystemDosFiles(), folder.string(),
                                        {root.string(), (root / "ours").string()});
  EXPECT_FALSE(report.status.ok());
  EXPECT_NE(report.status.message().find("import-report.txt"), std::string::npos)
      << report.status.message();
  EXPECT_TRUE(fs::exists(folder / "persons-imported.tsv"));
  EXPECT_TRUE(fs::is_directory(folder / "import-report.txt"));
}

TEST_F(ImportRun, InstalledDataOfThisMachineBuilds) {
  if (!fs::exists("/usr/share/calendar/de_DE/calendar.musik") ||
      !fs::exists("/usr/share/games/fortunes/de/zitate.u8"))
    GTEST_SKIP() << "packages calendar and fortunes-de are not installed";
  ImportOptions options{"/", (fs::path(KALVORA_SOURCE_DIR) / "data" / "chronicle").string()};
  ImportReport report =
      ImportChronicle(platform::SystemDosFiles(), (out_ / "src").string(), options);
  ASSERT_TRUE(report.status.ok()) << report.status.message();
  ChronicleSource source;
  std::vector<SourceError> errors;
  ReadChronicleSource((out_ / "src").string(), &source, &errors);
  EXPECT_EQ(source.sayings.size(), 732u);
  EXPECT_GT(source.persons.size(), 500u);
  EXPECT_EQ(Build(), "");
}

}  // namespace
}  // namespace tools
