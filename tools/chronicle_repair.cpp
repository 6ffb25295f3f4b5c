#include "tools/chronicle_repair.h"

#include <algorithm>
#include <cctype>
#include <span>
#include <string_view>
#include <utility>

#include "base/bytes.h"
#include "platform/dos_file.h"
#include "platform/file_lock.h"
#include "store/chronicle_set_keys.h"
#include "store/chronicle_sets.h"
#include "store/idx_format.h"
#include "store/idx_journal.h"
#include "store/program_files.h"
#include "store/set_sharing.h"
#include "store/var_records.h"

namespace tools {
namespace {

using store::ChronicleFile;
using KeyList = std::vector<std::pair<std::string, store::RecordRef>>;

bool FindSet(const std::string& name, ChronicleFile* set) {
  for (ChronicleFile candidate : store::IndexedChronicleSets()) {
    std::string known = store::ChronicleFileName(candidate);
    if (known.size() == name.size() &&
        std::equal(known.begin(), known.end(), name.begin(), [](char a, char b) {
          return std::tolower(static_cast<unsigned char>(a)) ==
                 std::tolower(static_cast<unsigned char>(b));
        })) {
      *set = candidate;
      return true;
    }
  }
  return false;
}

std::string FileNameOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The files a repair reads, writes and swaps.
struct RepairPaths {
  std::string data, index;          // the set's files
  std::string new_data, new_index;  // the rebuilt set, under a temporary name
  std::string old_data, old_index;  // where the old files are kept
  std::string temporary;            // the temporary set's name for the engine
};

RepairPaths PathsOf(const std::string& folder, const std::string& name) {
  RepairPaths paths;
  paths.data = store::ProgramFilePath(folder + "/", name + ".DAT");
  paths.index = store::ProgramFilePath(folder + "/", name + ".IX");
  paths.new_data = store::ProgramFilePath(folder + "/", name + "-repair.DAT");
  paths.new_index = store::ProgramFilePath(folder + "/", name + "-repair.IX");
  paths.temporary = folder + "/" + name + "-repair";
  return paths;
}

// --- the file layer ---

// The whole file through the file layer; a DOS error number, 0 when read.
int ReadWholeFile(platform::DosFileLayer& files, const std::string& path, std::string* bytes) {
  platform::DosHandle handle = platform::kNoDosHandle;
  if (const int e = files.Open(path, true, handle)) return e;
  std::uint64_t size = 0;
  int e = files.Size(handle, size);
  bytes->assign(e == 0 ? size : 0, '\0');
  std::size_t at = 0;
  while (e == 0 && at < bytes->size()) {
    std::size_t done = 0;
    e = files.ReadAt(handle, at, bytes->data() + at, bytes->size() - at, done);
    if (e == 0 && done == 0) e = platform::dos::kGeneralFailure;  // shorter than it said
    at += done;
  }
  files.Close(handle);
  return e;
}

// Creates path with bytes as its content, forced to disk; a DOS error number.
int WriteWholeFile(platform::DosFileLayer& files, const std::string& path, std::string_view bytes) {
  platform::DosHandle handle = platform::kNoDosHandle;
  if (const int e = files.Create(path, handle)) return e;
  std::size_t done = 0;
  int e = files.WriteAt(handle, 0, bytes.data(), bytes.size(), done);
  if (e == 0 && done != bytes.size()) e = platform::dos::kGeneralFailure;
  if (e == 0) {
    const int synced = files.Sync(handle);
    // A layer without durability still wrote the bytes.
    if (synced != platform::dos::kGeneralFailure) e = synced;
  }
  const int closed = files.Close(handle);
  return e != 0 ? e : closed;
}

base::Status Rename(platform::DosFileLayer& files, const std::string& from, const std::string& to) {
  if (files.Rename(from, to) == 0) return {};
  return base::Status::IoError("kann " + from + " nicht in " + to + " umbenennen");
}

bool Exists(platform::DosFileLayer& files, const std::string& path) {
  bool exists = false;
  return files.Exists(path, exists) == 0 && exists;
}

// --- backups ---

// The old files of each repair are kept, never replaced: an earlier repair's
// backups may be the only copy of records the user still needs. The first
// repair keeps NAME.DAT.old and NAME.IX.old, later ones NAME.DAT.old2 and so
// on, the first number neither of the pair has yet.
constexpr int kMostBackups = 99;

base::Status ChooseBackupNames(platform::DosFileLayer& files, RepairPaths& paths) {
  // A name that cannot be looked up counts as taken: it might be a backup.
  const auto taken = [&files](const std::string& path) {
    bool exists = true;
    return files.Exists(path, exists) != 0 || exists;
  };
  for (int number = 1; number <= kMostBackups; ++number) {
    const std::string suffix = number == 1 ? ".old" : ".old" + std::to_string(number);
    if (taken(paths.data + suffix) || taken(paths.index + suffix)) continue;
    paths.old_data = paths.data + suffix;
    paths.old_index = paths.index + suffix;
    return {};
  }
  return base::Status::BadArgument(paths.data + ": schon " + std::to_string(kMostBackups) +
                                   " alte Fassungen (.old bis .old" + std::to_string(kMostBackups) +
                                   ") liegen daneben; bitte nicht mehr gebrauchte löschen");
}

// --- read ---

// The data file as it lies, cut to whole records.
struct DataFile {
  std::string bytes;
  std::uint32_t length = 0;   // record length
  std::uint32_t records = 0;  // records after the header
};

base::Status ReadDataFile(platform::DosFileLayer& files, const std::string& path, DataFile* data,
                          RepairReport& report) {
  if (const int e = ReadWholeFile(files, path, &data->bytes)) {
    if (e == platform::dos::kFileNotFound || e == platform::dos::kPathNotFound)
      return base::Status::NotFound(path + ": fehlt");
    return base::Status::IoError(path + ": nicht lesbar, Fehler " + std::to_string(e));
  }
  std::string& file = data->bytes;
  if (file.size() < store::kDataHeaderBytes)
    return base::Status::Truncated(path + ": zu kurz für einen Kopf");
  const store::DataHeader header =
      store::DecodeDataHeader(reinterpret_cast<const std::uint8_t*>(file.data()));
  const auto length = static_cast<std::uint32_t>(header.record_length);
  if (length < 21 || length > 65536 || file.size() < length)
    return base::Status::BadData(path + ": Satzlänge " + std::to_string(length) +
                                 " im Kopf ist unmöglich");
  if (file.size() % length != 0) {
    report.notes.push_back("ein angebrochener Satz am Ende der Datendatei wurde weggelassen");
    file.resize(file.size() / length * length);
  }
  data->length = length;
  data->records = static_cast<std::uint32_t>(file.size() / length - 1);
  const auto header_records = static_cast<std::uint32_t>(header.allocated);
  if (header_records != data->records)
    report.notes.push_back("der Kopf zählte " + std::to_string(header_records) +
                           " Sätze, die Datei hat " + std::to_string(data->records));
  if (file[20] != 0) report.notes.push_back("die Datei war als benutzt markiert");
  return {};
}

// --- rebuild ---

struct Rebuilt {
  std::vector<KeyList> keys;  // per key, sorted, unique keys without doubles
  std::size_t kept = 0;
  std::uint32_t free_count = 0;
};

// Keeps every first section whose chain reads whole and decodes; the
// sections of the kept records are marked in `taken`.
void KeepRecords(ChronicleFile set, const std::string& name, const DataFile& data,
                 std::vector<char>& taken, Rebuilt& rebuilt, Progress& progress,
                 RepairReport& report) {
  rebuilt.keys.assign(store::KeySpecsOf(set).size(), {});
  std::vector<std::string> record_keys;
  std::size_t damaged = 0;
  progress.Start(name + ".DAT", data.records);
  store::RawVarRecord record;
  for (std::uint32_t ref = 1; ref <= data.records; ++ref) {
    if (ref % 4096 == 0) progress.Advance(ref);
    if (taken[ref] || data.bytes[std::size_t{ref} * data.length] == 1) continue;
    if (!store::ReadRawVarRecord(data.bytes, data.length, data.records, ref, taken, &record))
      continue;
    // Byte 0 of a record tells its size: the whole record for personal
    // events, the rest after it for the others. A freed record, whose first
    // bytes now link the free chain, almost never agrees with its own size.
    const std::size_t told = static_cast<unsigned char>(record.data[0]);
    const bool size_agrees = set == ChronicleFile::kPersonal ? told == record.data.size()
                                                             : told + 1 == record.data.size();
    if (!size_agrees || !store::KeysOfRecord(set, record.data, &record_keys)) {
      ++damaged;
      continue;
    }
    for (std::uint32_t section : record.sections) taken[section] = 1;
    for (std::size_t k = 0; k < rebuilt.keys.size(); ++k)
      rebuilt.keys[k].emplace_back(record_keys[k], record.first);
    ++rebuilt.kept;
  }
  progress.Finish();
  if (damaged != 0)
    report.notes.push_back(std::to_string(damaged) +
                           " Satz/Sätze ließen sich nicht entschlüsseln und wurden freigegeben "
                           "(die alte Datei behält sie)");
}

// Chains every record not taken, the highest number at the head, and writes
// a closed header as the set has it.
void ChainFreeRecords(ChronicleFile set, const std::vector<char>& taken, DataFile& data,
                      Rebuilt& rebuilt) {
  const std::span<std::uint8_t> bytes = base::WritableBytes(data.bytes);
  std::int32_t head = -1;
  for (std::uint32_t ref = 1; ref <= data.records; ++ref) {
    if (taken[ref]) continue;
    base::PutI32(bytes.data() + std::size_t{ref} * data.length, head);
    head = static_cast<std::int32_t>(ref);
    ++rebuilt.free_count;
  }
  store::DataHeader header;
  header.first_free = head;
  header.free_count = static_cast<std::int32_t>(rebuilt.free_count);
  header.allocated = static_cast<std::int32_t>(data.records);
  header.record_length = static_cast<std::int32_t>(data.length);
  header.key_count = static_cast<int>(store::KeySpecsOf(set).size());
  store::EncodeDataHeader(header, bytes.data());
}

// Unique keys (the entry numbers of Kalvora8) keep their first record.
void SortKeys(ChronicleFile set, Rebuilt& rebuilt, RepairReport& report) {
  std::span<const store::KeySpec> specs = store::KeySpecsOf(set);
  for (std::size_t k = 0; k < rebuilt.keys.size(); ++k) {
    KeyList& list = rebuilt.keys[k];
    std::sort(list.begin(), list.end());
    if (specs[k].duplicates) continue;
    auto last = std::unique(list.begin(), list.end(),
                            [](const auto& a, const auto& b) { return a.first == b.first; });
    if (last != list.end())
      report.notes.push_back(std::to_string(list.end() - last) + " Doppel von Schlüssel " +
                             std::to_string(k + 1) + " nicht in seinen Index aufgenommen");
    list.erase(last, list.end());
  }
}

// The engine's failure, its error number as the code.
base::Status EngineFailure(const std::string& what) {
  return base::Status::Failure(store::IdxError(),
                               what + ", Fehler " + std::to_string(store::IdxError()));
}

// Builds the set afresh under the temporary name: the rebuilt data file, and
// the indexes from the kept records' keys.
base::Status WriteRebuiltSet(platform::DosFileLayer& files, ChronicleFile set,
                             const std::string& name, const RepairPaths& paths,
                             const DataFile& data, const Rebuilt& rebuilt, Progress& progress) {
  store::IdxCreate(paths.temporary, static_cast<std::int32_t>(data.length), store::KeySpecsOf(set));
  if (!store::IdxOk()) return EngineFailure(paths.temporary + ": lässt sich nicht anlegen");
  if (const int e = WriteWholeFile(files, paths.new_data, data.bytes)) {
    return base::Status::IoError("kann " + paths.new_data + " nicht schreiben, Fehler " +
                                 std::to_string(e));
  }
  store::IdxHandle handle = 0;
  store::IdxOpen(handle, paths.temporary);
  if (!store::IdxOk()) return EngineFailure(paths.temporary + ": lässt sich nicht öffnen");
  std::size_t total = 0;
  for (const KeyList& list : rebuilt.keys) total += list.size();
  progress.Start(name + ".IX", total);
  std::size_t done = 0;
  base::Status status;
  for (std::size_t k = 0; k < rebuilt.keys.size() && status.ok(); ++k) {
    for (const auto& [key, ref] : rebuilt.keys[k]) {
      store::IdxInsertKey(handle, static_cast<int>(k + 1), ref, key);
      if (!store::IdxOk()) {
        status = EngineFailure(name + ": Schlüssel " + std::to_string(k + 1) +
                               " lässt sich nicht einfügen");
        break;
      }
      if (++done % 4096 == 0) progress.Advance(done);
    }
  }
  progress.Finish();
  store::IdxClose(handle);
  if (status.ok() && !store::IdxOk())
    status = EngineFailure(paths.temporary + ": lässt sich nicht schließen");
  return status;
}

// --- swap ---

// Old files aside, new ones in their place; on a failure the old ones go back.
// The renames that put the old files back are best effort: their own failure
// cannot be mended, and the first failure is the one reported.
base::Status SwapInRebuiltSet(platform::DosFileLayer& files, const RepairPaths& paths) {
  base::Status status = Rename(files, paths.data, paths.old_data);
  if (!status.ok()) return status;
  const bool had_index = Exists(files, paths.index);
  if (had_index) {
    status = Rename(files, paths.index, paths.old_index);
    if (!status.ok()) {
      static_cast<void>(Rename(files, paths.old_data, paths.data));
      return status;
    }
  }
  status = Rename(files, paths.new_data, paths.data);
  if (status.ok()) {
    status = Rename(files, paths.new_index, paths.index);
    if (status.ok()) return status;
    // the rebuilt data, removed by the caller
    static_cast<void>(Rename(files, paths.data, paths.new_data));
  }
  static_cast<void>(Rename(files, paths.old_data, paths.data));
  if (had_index) static_cast<void>(Rename(files, paths.old_index, paths.index));
  return status;
}

void RemoveRebuiltSet(platform::DosFileLayer& files, const RepairPaths& paths) {
  files.Delete(paths.new_data);
  files.Delete(paths.new_index);
}

}  // namespace

RepairReport RepairSet(const platform::Machine& machine, const std::string& folder,
                       const std::string& set_name, Progress& progress) {
  platform::DosFileLayer& files = *machine.files;
  RepairReport report;
  ChronicleFile set;
  if (!FindSet(set_name, &set)) {
    report.status = base::Status::BadArgument(
        set_name + ": keine indizierte Chronikdatei (Kalvora1, 5, 6, 7 oder 8)");
    return report;
  }
  const std::string name = store::ChronicleFileName(set);
  // A change that never finished is settled as an open settles it, under the
  // set's write lock, before the files are read.
  const auto lock = store::LockSet(files, *machine.locks, folder + "/", set,
                                   platform::LockMode::kExclusive, store::kWriteLockWaitMs);
  if (lock->busy()) {
    report.status = base::Status::IoError(
        name + ": ein anderes Programm ändert die Datei gerade; bitte später noch einmal");
    return report;
  }
  store::JournalOutcome journal = store::JournalOutcome::kNone;
  if (store::SettleSetJournal(folder + "/" + name, &journal) != 0) {
    report.status = base::Status::BadData(
        name + ": das Journal " + name +
        ".DIA einer unvollendeten Änderung ist beschädigt und bleibt, wie es ist");
    return report;
  }
  if (journal == store::JournalOutcome::kPlayedBack)
    report.notes.push_back("eine unvollendete Änderung wurde aus dem Journal rückgängig gemacht");
  if (journal == store::JournalOutcome::kDiscarded)
    report.notes.push_back("das Journal einer noch nicht begonnenen Änderung wurde entfernt");

  RepairPaths paths = PathsOf(folder, name);
  report.status = ChooseBackupNames(files, paths);
  if (!report.status.ok()) return report;
  DataFile data;
  report.status = ReadDataFile(files, paths.data, &data, report);
  if (!report.status.ok()) return report;

  Rebuilt rebuilt;
  std::vector<char> taken(data.records + 1, 0);
  KeepRecords(set, name, data, taken, rebuilt, progress, report);
  ChainFreeRecords(set, taken, data, rebuilt);
  SortKeys(set, rebuilt, report);

  report.status = WriteRebuiltSet(files, set, name, paths, data, rebuilt, progress);
  if (report.status.ok()) report.status = SwapInRebuiltSet(files, paths);
  if (!report.status.ok()) {
    RemoveRebuiltSet(files, paths);
    return report;
  }
  report.notes.push_back(std::to_string(rebuilt.kept) + " Sätze im Index, " +
                         std::to_string(rebuilt.free_count) + " freie Sätze verkettet");
  report.notes.push_back("alte Dateien bleiben als " + FileNameOf(paths.old_data) + " und " +
                         FileNameOf(paths.old_index));
  return report;
}

}  // namespace tools
