#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <functional>
#include <map>
#include <string>

#include "core/keys.h"
#include "platform/dos_file.h"
#include "platform/machine.h"
#include "store/idx_journal.h"
#include "store/personal_entries.h"
#include "store/var_records.h"
#include "tests/support/chronicle_fixture.h"
#include "tools/chronicle_check.h"
#include "tools/chronicle_generate.h"
#include "tools/chronicle_repair.h"

namespace tools {
namespace {

using testing_chronicle::BuiltChronicle;
namespace fs = std::filesystem;

std::string Contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every file of a against the file of the same name in b.
void ExpectSameFiles(const fs::path& a, const fs::path& b) {
  int files = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(a)) {
    ++files;
    EXPECT_EQ(Contents(entry.path()), Contents(b / entry.path().filename()))
        << entry.path().filename();
  }
  EXPECT_EQ(files, 14);
}

class ToolCommands : public BuiltChronicle {
 protected:
  std::string Build(const fs::path& src, const fs::path& out) {
    std::vector<SourceError> errors;
    store::ChronicleStop();  // the tools start the engine their own way
    const base::Status built =
        BuildChronicle(test_files_, src.string(), out.string(), QuietProgress(), &errors);
    store::ChronicleStart(nullptr, test_files_);
    return built.ok() ? "" : built.message() + (errors.empty() ? "" : errors[0].Text());
  }
  std::string Dump(const fs::path& dir, const fs::path& src) {
    store::ChronicleStop();
    const base::Status dumped =
        DumpChronicle(test_files_, dir.string(), src.string(), QuietProgress());
    store::ChronicleStart(nullptr, test_files_);
    return dumped.ok() ? "" : dumped.message();
  }
  CheckReport Check() {
    store::ChronicleStop();
    CheckReport report;
    {
      ToolEngine engine(test_files_);
      report = CheckChronicle(test_files_, Dir(), QuietProgress());
    }
    store::ChronicleStart(nullptr, test_files_);
    return report;
  }
  RepairReport Repair(const std::string& set) {
    store::ChronicleStop();
    RepairReport report;
    {
      ToolEngine engine(test_files_);
      platform::HeadlessMachine machine;
      machine.files = &test_files_;
      report = RepairSet(machine, Dir(), set, QuietProgress());
    }
    store::ChronicleStart(nullptr, test_files_);
    return report;
  }
};

TEST_F(ToolCommands, DumpThenBuildGivesTheSameBytes) {
  ASSERT_EQ(Dump(root_ / "chronicle", root_ / "dumped"), "");
  ASSERT_EQ(Build(root_ / "dumped", root_ / "rebuilt"), "");
  ExpectSameFiles(root_ / "chronicle", root_ / "rebuilt");
}

TEST_F(ToolCommands, GeneratedChronicleRoundTrips) {
  ASSERT_TRUE(WriteChronicleSource(platform::SystemDosFiles(), (root_ / "gen").string(),
                                   GenerateChronicleSource(3000, 2000, 7))
                  .ok());
  ASSERT_EQ(Build(root_ / "gen", root_ / "gen-built"), "");
  ASSERT_EQ(Dump(root_ / "gen-built", root_ / "gen-dumped"), "");
  ASSERT_EQ(Build(root_ / "gen-dumped", root_ / "gen-rebuilt"), "");
  ExpectSameFiles(root_ / "gen-built", root_ / "gen-rebuilt");
  // The same seed gives the same sources.
  ASSERT_TRUE(WriteChronicleSource(platform::SystemDosFiles(), (root_ / "gen2").string(),
                                   GenerateChronicleSource(3000, 2000, 7))
                  .ok());
  EXPECT_EQ(Contents(root_ / "gen" / "persons.tsv"), Contents(root_ / "gen2" / "persons.tsv"));
}

// A kind whose file cannot be written is named; the other kinds are still written.
TEST_F(ToolCommands, WritingSourcesNamesTheFileThatFailed) {
  const fs::path folder = root_ / "blocked";
  fs::create_directories(folder / "persons.tsv");
  const base::Status written = WriteChronicleSource(platform::SystemDosFiles(), folder.string(),
                                                    GenerateChronicleSource(30, 20, 7));
  EXPECT_FALSE(written.ok());
  EXPECT_NE(written.message().find("persons.tsv"), std::string::npos) << written.message();
  EXPECT_TRUE(fs::is_regular_file(folder / "events.tsv"));
  EXPECT_TRUE(fs::is_directory(folder / "persons.tsv"));
}

TEST_F(ToolCommands, RebuildKeepsPersonalEntriesOfTheOutputFolder) {
  platform::HeadlessMachine machine;
  store::ChronicleFiles files(machine);
  ASSERT_TRUE(files.OpenForPrinter(Dir()));
  store::StorePersonalEntry(files.set(store::ChronicleFile::kPersonal),
                            {1, core::PackedDate::Of(2020, 1, 1), "Meins", {}});
  files.Close();
  std::string personal = Contents(root_ / "chronicle" / "Kalvora8.DAT");
  ASSERT_EQ(Build(fs::path(KALVORA_SOURCE_DIR) / "data" / "fixture", root_ / "chronicle"), "");
  EXPECT_EQ(Contents(root_ / "chronicle" / "Kalvora8.DAT"), personal);
  // Half of the pair, under another case, is still the user's: no new index beside it.
  fs::remove(root_ / "chronicle" / "Kalvora8.IX");
  fs::rename(root_ / "chronicle" / "Kalvora8.DAT", root_ / "chronicle" / "KALVORA8.DAT");
  ASSERT_EQ(Build(fs::path(KALVORA_SOURCE_DIR) / "data" / "fixture", root_ / "chronicle"), "");
  EXPECT_FALSE(fs::exists(root_ / "chronicle" / "Kalvora8.IX"));
  EXPECT_FALSE(fs::exists(root_ / "chronicle" / "Kalvora8.DAT"));
  EXPECT_EQ(Contents(root_ / "chronicle" / "KALVORA8.DAT"), personal);
}

TEST_F(ToolCommands, CheckFindsBadReferencesAndKeys) {
  EXPECT_TRUE(Check().ok());
  // Fewer places than the persons point at.
  fs::resize_file(root_ / "chronicle" / "Kalvora4.Dat", 41 * 3);
  // An event whose stored day no longer matches its key.
  {
    store::IdxHandle events = 0;
    store::IdxOpen(events, Dir() + "Kalvora5");
    ASSERT_TRUE(store::IdxOk());
    store::RecordRef ref = 0;
    std::string key;
    store::IdxResetPosition(events, 1);
    store::IdxStepNext(events, 1, ref, key);
    std::string stored;
    ASSERT_TRUE(store::ReadVariableRecord(events, ref, &stored));
    store::EventRecord event;
    ASSERT_TRUE(store::DecodeEvent(stored, &event));
    event.date.day = static_cast<std::uint8_t>(event.date.day % 28 + 1);
    std::string changed = store::EncodeEvent(event);
    store::VarReplace(events, ref,
                      {reinterpret_cast<const std::uint8_t*>(changed.data()), changed.size()});
    ASSERT_TRUE(store::IdxOk());
    store::IdxClose(events);
  }
  CheckReport report = Check();
  EXPECT_FALSE(report.ok());
  std::string all;
  for (const std::string& line : report.findings) all += line + "\n";
  EXPECT_NE(all.find("Kalvora1: Satz"), std::string::npos) << all;
  EXPECT_NE(all.find("jenseits der 3 Sätze seiner Datei"), std::string::npos) << all;
  EXPECT_NE(all.find("Kalvora5: Schlüssel 1 Eintrag"), std::string::npos) << all;
}

TEST_F(ToolCommands, CheckReportsAMissingFile) {
  fs::remove(root_ / "chronicle" / "Kalvora3.Dat");
  CheckReport report = Check();
  ASSERT_FALSE(report.ok());
  EXPECT_EQ(report.findings[0], "Kalvora3.Dat: fehlt");
}

// The check reads the texts of the fixed-record files and the program files
// beside the chronicle with the programs' own decoders.
TEST_F(ToolCommands, CheckReadsTextsFontsPicturesAndHelp) {
  for (const auto& entry : fs::directory_iterator(std::string(KALVORA_BINARY_DIR) + "/progdir"))
    fs::copy_file(entry.path(), root_ / "chronicle" / entry.path().filename());
  ASSERT_TRUE(Check().ok());
  struct Case {
    const char* file;
    std::function<void(std::string& bytes)> damage;
    const char* finding;
  };
  const Case kCases[] = {
      {"Kalvora2.Dat",  // an escape cut off by the end of the text
       [](std::string& b) { b[0] = 1, b[1] = '\xF0'; }, "Kalvora2.Dat: Satz 1: Text beschädigt"},
      {"Kalvora0.Dat",  // an escaped control character
       [](std::string& b) { b[0] = 2, b[1] = '\xF0', b[2] = '\x10'; },
       "Kalvora0.Dat: Satz 1: Text beschädigt"},
      {"GOTH.CHR", [](std::string& b) { b.clear(); }, "GOTH.CHR: leer"},
      {"TRIP.CHR", [](std::string& b) { b.assign(200, 'x'); }, "TRIP.CHR: beschädigt"},
      {"Kalvora.Fnt", [](std::string& b) { b.resize(b.size() / 2); }, "Kalvora.Fnt: beschädigt"},
      {"Kalvora.Pic", [](std::string& b) { b.resize(100); }, "Kalvora.Pic: beschädigt"},
      {"Kalvora.Hlp", [](std::string& b) { b.resize(50); }, "Kalvora.Hlp: beschädigt"},
      {"Palvendo.Hlp", [](std::string& b) { b.resize(30); }, "Palvendo.Hlp: beschädigt"},
  };
  for (const Case& c : kCases) {
    const fs::path path = root_ / "chronicle" / c.file;
    const std::string good = Contents(path);
    std::string bad = good;
    c.damage(bad);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bad;
    const CheckReport report = Check();
    std::ofstream(path, std::ios::binary | std::ios::trunc) << good;
    ASSERT_EQ(report.findings.size(), 1u) << c.file;
    EXPECT_EQ(report.findings[0], c.finding);
  }
}

// A writer killed in the middle of its work leaves Kalvora8 marked in use,
// with records in its data file that its index may not know. Check says so,
// repair rebuilds the index from the data file and every entry is found again.
TEST_F(ToolCommands, CheckAndRepairASetLeftInUseByAKilledWriter) {
  constexpr std::uint32_t kEntries = 300;  // enough for several index pages
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    platform::HeadlessMachine machine;
    store::ChronicleFiles files(machine);
    if (!files.OpenForPrinter(Dir())) _exit(3);
    for (std::uint32_t n = 1; n <= kEntries; ++n)
      store::StorePersonalEntry(
          files.set(store::ChronicleFile::kPersonal),
          {n,
           core::PackedDate::Of(1900 + static_cast<int>(n % 100), 1 + n % 12, 1 + n % 28),
           "Eintrag " + std::to_string(n),
           {"eine Zeile", "", ""}});
    raise(SIGKILL);  // no close: the header and index pages are never written
    _exit(4);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "writer ended with " << WEXITSTATUS(status);

  store::IdxHandle handle = 0;
  store::IdxOpen(handle, Dir() + "Kalvora8");
  EXPECT_EQ(store::IdxError(), store::err::kNotClosed);
  CheckReport before = Check();
  ASSERT_FALSE(before.ok());
  EXPECT_NE(before.findings.back().find("nicht richtig geschlossen"), std::string::npos);

  RepairReport repair = Repair("kalvora8");
  ASSERT_TRUE(repair.status.ok()) << repair.status.message();
  EXPECT_TRUE(fs::exists(root_ / "chronicle" / "Kalvora8.DAT.old"));
  EXPECT_TRUE(fs::exists(root_ / "chronicle" / "Kalvora8.IX.old"));
  CheckReport after = Check();
  EXPECT_TRUE(after.ok()) << (after.findings.empty() ? "" : after.findings[0]);

  platform::HeadlessMachine machine;
  store::ChronicleFiles files(machine);
  ASSERT_TRUE(files.OpenForPrinter(Dir())) << files.error();
  store::IdxHandle set = files.set(store::ChronicleFile::kPersonal);
  EXPECT_EQ(store::NextEntryNumber(set), kEntries + 1);
  for (std::uint32_t n : {1u, 150u, kEntries}) {
    store::RecordRef ref = 0;
    store::PersonalRecord entry;
    ASSERT_TRUE(store::FindPersonalEntry(set, n, &ref, &entry)) << n;
    EXPECT_EQ(entry.name, "Eintrag " + std::to_string(n));
  }
  // The repaired set takes new entries as usual.
  store::StorePersonalEntry(set, {kEntries + 1, core::PackedDate::Of(2001, 2, 3), "Neu", {}});
  EXPECT_TRUE(store::IdxOk()) << store::IdxError();
}

TEST_F(ToolCommands, RepairSettlesAJournalAsAnOpenDoes) {
  {
    platform::HeadlessMachine machine;
    store::ChronicleFiles files(machine);
    ASSERT_TRUE(files.Open(Dir(), store::ChronicleFile::kPersonal)) << files.error();
    store::StorePersonalEntry(files.set(store::ChronicleFile::kPersonal),
                              {1, core::PackedDate::Of(1990, 2, 1), "Anna", {}});
  }
  const fs::path journal = root_ / "chronicle" / "Kalvora8.DIA";
  // What a writer killed while writing its journal leaves: the set untouched.
  {
    std::ofstream out(journal, std::ios::binary);
    out << "KVJ1";
  }
  RepairReport repair = Repair("Kalvora8");
  ASSERT_TRUE(repair.status.ok()) << repair.status.message();
  EXPECT_FALSE(fs::exists(journal));
  // A journal with a whole header but damaged images stays, and repair says so.
  std::string damaged(128, '\0');
  damaged.replace(64, 4, "KVJ2");
  {
    std::ofstream out(journal, std::ios::binary);
    out << damaged;
  }
  store::JournalSlot slot;
  slot.sequence = 1;
  slot.image_bytes = 10;
  std::uint8_t bytes[store::kJournalSlotBytes];
  store::EncodeJournalSlot(slot, bytes);
  {
    std::fstream out(journal, std::ios::binary | std::ios::in | std::ios::out);
    out.seekp(64);
    out.write(reinterpret_cast<const char*>(bytes), sizeof bytes);
  }
  repair = Repair("Kalvora8");
  EXPECT_FALSE(repair.status.ok());
  EXPECT_NE(repair.status.message().find("Kalvora8.DIA"), std::string::npos)
      << repair.status.message();
  EXPECT_TRUE(fs::exists(journal));
  fs::remove(journal);
  platform::HeadlessMachine machine;
  store::ChronicleFiles files(machine);
  ASSERT_TRUE(files.Open(Dir(), store::ChronicleFile::kPersonal)) << files.error();
  store::RecordRef ref = 0;
  store::PersonalRecord entry;
  EXPECT_TRUE(
      store::FindPersonalEntry(files.set(store::ChronicleFile::kPersonal), 1, &ref, &entry));
}

// Every file of the folder by name.
std::map<std::string, std::string> FolderContents(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder))
    files[entry.path().filename().string()] = Contents(entry.path());
  return files;
}

// Repair reads and writes through the file layer: a read, write or rename that
// fails at any point leaves the set's folder as it was, with the backups of an
// earlier repair, and the repair says it failed.
TEST_F(ToolCommands, AFailedRepairLeavesTheSetAndEarlierBackupsAsTheyWere) {
  {
    platform::HeadlessMachine machine;
    store::ChronicleFiles files(machine);
    ASSERT_TRUE(files.Open(Dir(), store::ChronicleFile::kPersonal)) << files.error();
    for (std::uint32_t n = 1; n <= 3; ++n)
      store::StorePersonalEntry(files.set(store::ChronicleFile::kPersonal),
                                {n,
                                 core::PackedDate::Of(1990, 2, static_cast<int>(n)),
                                 "Eintrag " + std::to_string(n),
                                 {"eine Zeile", "", ""}});
  }
  const fs::path folder = root_ / "chronicle";
  ASSERT_TRUE(Repair("Kalvora8").status.ok());  // the earlier repair and its backups
  ASSERT_TRUE(fs::exists(folder / "Kalvora8.DAT.old"));
  const std::map<std::string, std::string> before = FolderContents(folder);
  platform::FaultyDosFiles faulty(platform::SystemDosFiles());
  test_files_.Use(&faulty);
  struct BackToTheUsualLayer {
    testing_files::FilesInFront& files;
    ~BackToTheUsualLayer() { files.Use(nullptr); }
  } back_to_the_usual_layer{test_files_};
  faulty.ArmWrite(0, platform::FaultyDosFiles::Fault::kNone);
  faulty.ArmRead(0, platform::FaultyDosFiles::Fault::kNone);
  // A rehearsal on a copy counts the reads and writes of a whole repair.
  const fs::path copy = root_ / "rehearsal";
  fs::copy(folder, copy);
  store::ChronicleStop();
  {
    ToolEngine engine(test_files_);
    platform::HeadlessMachine machine;
    machine.files = &test_files_;
    EXPECT_TRUE(RepairSet(machine, copy.string(), "Kalvora8", QuietProgress()).status.ok());
  }
  store::ChronicleStart(nullptr, test_files_);
  const int writes = faulty.writes_seen();
  const int reads = faulty.reads_seen();
  ASSERT_GT(writes, 1);
  ASSERT_GT(reads, 1);
  using Fault = platform::FaultyDosFiles::Fault;
  const auto expect_failed_and_unchanged =
      [&](const char* what, int n, const std::map<std::string, std::string>& was) -> std::string {
    RepairReport report = Repair("Kalvora8");
    EXPECT_TRUE(faulty.fired()) << what << " " << n;
    EXPECT_FALSE(report.status.ok()) << what << " " << n;
    EXPECT_FALSE(report.status.message().empty()) << what << " " << n;
    EXPECT_TRUE(FolderContents(folder) == was)
        << what << " " << n << ": " << report.status.message();
    return report.status.message();
  };
  for (Fault fault : {Fault::kFail, Fault::kShorten}) {
    bool new_data_file_hit = false;  // repair's own write, not only the engine's
    for (int n = 1; n <= writes; ++n) {
      faulty.ArmWrite(n, fault);
      new_data_file_hit |= expect_failed_and_unchanged("write", n, before)
                               .find("Kalvora8-repair.DAT nicht schreiben") != std::string::npos;
    }
    EXPECT_TRUE(new_data_file_hit);
  }
  faulty.Disarm();
  // A shortened read is read on, so only a failed one must fail the repair.
  for (int n = 1; n <= reads; ++n) {
    faulty.ArmRead(n, Fault::kFail);
    expect_failed_and_unchanged("read", n, before);
  }
  faulty.Disarm();
  // Every rename of the swap too: what was already moved goes back, and
  // neither the earlier backups nor those of the repair just done are lost.
  faulty.ArmRename(0, Fault::kNone);
  ASSERT_TRUE(Repair("Kalvora8").status.ok());
  const int swap_renames = faulty.renames_seen();
  ASSERT_EQ(swap_renames, 4);  // data and index aside, the new ones in
  const std::map<std::string, std::string> repaired = FolderContents(folder);
  ASSERT_EQ(repaired.count("Kalvora8.DAT.old2"), 1U);
  for (int n = 1; n <= swap_renames; ++n) {
    faulty.ArmRename(n, Fault::kFail);
    EXPECT_NE(expect_failed_and_unchanged("rename", n, repaired).find("umbenennen"),
              std::string::npos);
  }
}

// Each repair keeps its own backups beside those of the repairs before it.
TEST_F(ToolCommands, RepairNumbersItsBackupsAndReplacesNone) {
  const fs::path folder = root_ / "chronicle";
  const std::string data = Contents(folder / "Kalvora8.DAT");
  const std::string index = Contents(folder / "Kalvora8.IX");
  RepairReport first = Repair("Kalvora8");
  ASSERT_TRUE(first.status.ok()) << first.status.message();
  EXPECT_EQ(first.notes.back(), "alte Dateien bleiben als Kalvora8.DAT.old und Kalvora8.IX.old");
  // The user's own file of a backup's name is not replaced either: a pair
  // number is free only when both of its names are.
  { std::ofstream(folder / "Kalvora8.IX.old2") << "meins"; }
  RepairReport second = Repair("Kalvora8");
  ASSERT_TRUE(second.status.ok()) << second.status.message();
  EXPECT_EQ(second.notes.back(), "alte Dateien bleiben als Kalvora8.DAT.old3 und Kalvora8.IX.old3");
  EXPECT_EQ(Contents(folder / "Kalvora8.DAT.old"), data);
  EXPECT_EQ(Contents(folder / "Kalvora8.IX.old"), index);
  EXPECT_FALSE(fs::exists(folder / "Kalvora8.DAT.old2"));
  EXPECT_EQ(Contents(folder / "Kalvora8.IX.old2"), "meins");
  EXPECT_TRUE(fs::exists(folder / "Kalvora8.IX.old3"));
  EXPECT_TRUE(Check().ok());
}

TEST_F(ToolCommands, RepairRefusesWhatItCannotRebuild) {
  EXPECT_FALSE(Repair("Kalvora2").status.ok());  // a fixed-record file, not a set
  fs::resize_file(root_ / "chronicle" / "Kalvora5.DAT", 10);
  RepairReport report = Repair("Kalvora5");
  EXPECT_FALSE(report.status.ok());
  EXPECT_NE(report.status.message().find("zu kurz"), std::string::npos) << report.status.message();
  EXPECT_FALSE(fs::exists(root_ / "chronicle" / "Kalvora5.DAT.old"));
}

TEST_F(ToolCommands, RepairOfASoundSetKeepsEveryRecord) {
  ASSERT_EQ(Dump(root_ / "chronicle", root_ / "before"), "");
  RepairReport report = Repair("Kalvora1");
  ASSERT_TRUE(report.status.ok()) << report.status.message();
  EXPECT_TRUE(Check().ok());
  ASSERT_EQ(Dump(root_ / "chronicle", root_ / "after"), "");
  EXPECT_EQ(Contents(root_ / "after" / "persons.tsv"), Contents(root_ / "before" / "persons.tsv"));
}

}  // namespace
}  // namespace tools

namespace tools {
namespace {

// The builder writes data files in one piece; they must hold exactly what the
// engine would have written record by record.
TEST_F(ToolCommands, DataFileInOnePieceEqualsRecordByRecord) {
  std::vector<std::string> records;
  for (std::size_t size : {1u, 26u, 27u, 52u, 53u, 100u, 255u, 3u})
    records.push_back(std::string(size, static_cast<char>('a' + size % 26)));
  const std::string name = (root_ / "bulk").string();
  const store::KeySpec keys[1] = {{4, true}};
  store::IdxCreate(name, 32, keys);
  ASSERT_TRUE(store::IdxOk());
  store::IdxHandle handle = 0;
  store::IdxOpen(handle, name);
  std::vector<store::RecordRef> added;
  for (const std::string& record : records) {
    store::RecordRef ref = 0;
    store::VarAdd(handle, ref,
                  {reinterpret_cast<const std::uint8_t*>(record.data()), record.size()});
    ASSERT_TRUE(store::IdxOk());
    added.push_back(ref);
  }
  store::IdxClose(handle);
  std::vector<std::int32_t> laid_out;
  EXPECT_EQ(store::LayOutVariableRecords(records, 32, 1, &laid_out), Contents(name + ".DAT"));
  EXPECT_EQ(laid_out, added);
}

}  // namespace
}  // namespace tools

namespace tools {
namespace {

// A writer that deletes an entry and then adds one (which takes the freed
// sections) before it is killed: repair must keep the new entry whole and
// must not bring back the deleted one from its stale first section.
TEST_F(ToolCommands, RepairAfterDeleteAndAddInTheKilledSession) {
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    platform::HeadlessMachine machine;
    store::ChronicleFiles files(machine);
    if (!files.OpenForPrinter(Dir())) _exit(3);
    store::IdxHandle set = files.set(store::ChronicleFile::kPersonal);
    for (std::uint32_t n = 1; n <= 20; ++n)
      store::StorePersonalEntry(set, {n,
                                      core::PackedDate::Of(2000, 1, static_cast<int>(n)),
                                      "Eintrag " + std::to_string(n),
                                      {std::string(50, 'a'), std::string(50, 'b'), ""}});
    store::DeletePersonalEntry(set, 5);
    store::DeletePersonalEntry(set, 6);
    // Takes only some of the freed sections; the stale first sections of the
    // deleted entries stay free.
    store::StorePersonalEntry(
        set,
        {21, core::PackedDate::Of(2001, 2, 2), "Nachgetragen", {std::string(20, 'c'), "d", ""}});
    raise(SIGKILL);
    _exit(4);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  RepairReport repair = Repair("Kalvora8");
  ASSERT_TRUE(repair.status.ok()) << repair.status.message();
  EXPECT_TRUE(Check().ok());
  platform::HeadlessMachine machine;
  store::ChronicleFiles files(machine);
  ASSERT_TRUE(files.OpenForPrinter(Dir()));
  store::IdxHandle set = files.set(store::ChronicleFile::kPersonal);
  store::RecordRef ref = 0;
  store::PersonalRecord entry;
  ASSERT_TRUE(store::FindPersonalEntry(set, 21, &ref, &entry));
  EXPECT_EQ(entry.lines[0], std::string(20, 'c'));
  EXPECT_EQ(entry.lines[1], "d");
  EXPECT_FALSE(store::FindPersonalEntry(set, 5, &ref, &entry));
  EXPECT_FALSE(store::FindPersonalEntry(set, 6, &ref, &entry));
  EXPECT_EQ(store::IdxKeyCount(set, 2), 19);  // no entry came back under another number
}

}  // namespace
}  // namespace tools
