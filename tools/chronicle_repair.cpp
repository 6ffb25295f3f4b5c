#include "tools/chronicle_repair.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "core/bytes.h"
#include "platform/file_lock.h"
#include "store/chronicle_set_keys.h"
#include "store/chronicle_sets.h"
#include "store/idx_journal.h"
#include "store/program_files.h"
#include "store/set_sharing.h"

namespace tools {
namespace {

namespace fs = std::filesystem;
using store::ChronicleFile;

constexpr std::size_t kMaxVariableRecord = 65520;

std::uint32_t U32At(const std::string& bytes, std::size_t at) {
  return core::ByteReader(bytes).U32At(at);
}

std::uint16_t U16At(const std::string& bytes, std::size_t at) {
  return core::ByteReader(bytes).U16At(at);
}

void PutU32At(std::string& bytes, std::size_t at, std::uint32_t value) {
  core::PutU32At(core::WritableBytes(bytes), at, value);
}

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

// A variable record read from the raw data file: its bytes and its sections.
struct RawRecord {
  store::RecordRef first = 0;
  std::string data;
  std::vector<std::uint32_t> sections;
};

// Follows the chain from first section `ref`; false when it is broken.
bool ReadChain(const std::string& file, std::size_t length, std::uint32_t records,
               std::uint32_t ref, std::vector<char>& claimed, RawRecord* out) {
  out->first = static_cast<store::RecordRef>(ref);
  out->data.clear();
  out->sections.clear();
  std::uint32_t at = ref;
  bool first = true;
  while (at != 0) {
    if (at > records || claimed[at] ||
        std::find(out->sections.begin(), out->sections.end(), at) != out->sections.end())
      return false;
    std::size_t base = std::size_t{at} * length;
    bool continuation = file[base] == 1;
    if (continuation == first) return false;
    std::size_t count = U16At(file, base + length - 6);
    std::size_t room = first ? length - 6 : length - 7;
    if (count > room || (first && count == 0)) return false;
    out->data.append(file, base + (first ? 0 : 1), count);
    out->sections.push_back(at);
    if (out->data.size() > kMaxVariableRecord) return false;
    at = U32At(file, base + length - 4);
    first = false;
  }
  return true;
}

bool RenameFile(const fs::path& from, const fs::path& to, std::string* message) {
  std::error_code error;
  fs::rename(from, to, error);
  if (error) *message = "kann " + from.string() + " nicht in " + to.string() + " umbenennen";
  return !error;
}

}  // namespace

RepairReport RepairSet(const std::string& folder, const std::string& set_name, Progress& progress) {
  RepairReport report;
  ChronicleFile set;
  if (!FindSet(set_name, &set)) {
    report.message = set_name + ": keine indizierte Chronikdatei (Kalvora1, 5, 6, 7 oder 8)";
    return report;
  }
  const std::string name = store::ChronicleFileName(set);
  // A change that never finished is settled as an open settles it, under the
  // set's write lock, before the files are read.
  platform::ScopedFileLock lock(store::SetLockPath(folder + "/", set),
                                platform::LockMode::kExclusive, store::kWriteLockWaitMs);
  if (lock.busy()) {
    report.message = name + ": ein anderes Programm ändert die Datei gerade; bitte später noch einmal";
    return report;
  }
  store::JournalOutcome journal = store::JournalOutcome::kNone;
  if (store::SettleSetJournal(folder + "/" + name, &journal) != 0) {
    report.message = name + ": das Journal " + name +
                     ".DIA einer unvollendeten Änderung ist beschädigt und bleibt, wie es ist";
    return report;
  }
  if (journal == store::JournalOutcome::kPlayedBack)
    report.notes.push_back("eine unvollendete Änderung wurde aus dem Journal rückgängig gemacht");
  if (journal == store::JournalOutcome::kDiscarded)
    report.notes.push_back("das Journal einer noch nicht begonnenen Änderung wurde entfernt");
  const fs::path data_path = store::ProgramFilePath(folder + "/", name + ".DAT");
  const fs::path index_path = store::ProgramFilePath(folder + "/", name + ".IX");
  std::ifstream in(data_path, std::ios::binary);
  if (!in.is_open()) {
    report.message = data_path.string() + ": fehlt";
    return report;
  }
  std::string file(std::istreambuf_iterator<char>(in), {});
  in.close();
  if (file.size() < 21) {
    report.message = data_path.string() + ": zu kurz für einen Kopf";
    return report;
  }
  const std::uint32_t length = U32At(file, 12);
  if (length < 21 || length > 65536 || file.size() < length) {
    report.message = data_path.string() + ": Satzlänge " + std::to_string(length) +
                     " im Kopf ist unmöglich";
    return report;
  }
  if (file.size() % length != 0) {
    report.notes.push_back("ein angebrochener Satz am Ende der Datendatei wurde weggelassen");
    file.resize(file.size() / length * length);
  }
  const std::uint32_t records = static_cast<std::uint32_t>(file.size() / length - 1);
  const std::uint32_t header_records = U32At(file, 8);
  if (header_records != records)
    report.notes.push_back("der Kopf zählte " + std::to_string(header_records) +
                           " Sätze, die Datei hat " + std::to_string(records));
  if (file[20] != 0) report.notes.push_back("die Datei war als benutzt markiert");

  // Keep every first section whose chain reads whole and decodes.
  std::vector<char> claimed(records + 1, 0);
  std::vector<RawRecord> kept;
  std::vector<std::vector<std::pair<std::string, store::RecordRef>>> keys(
      store::KeySpecsOf(set).size());
  std::vector<std::string> record_keys;
  std::size_t damaged = 0;
  progress.Start(name + ".DAT", records);
  RawRecord record;
  for (std::uint32_t ref = 1; ref <= records; ++ref) {
    if (ref % 4096 == 0) progress.Advance(ref);
    if (claimed[ref] || file[std::size_t{ref} * length] == 1) continue;
    if (!ReadChain(file, length, records, ref, claimed, &record)) continue;
    // Byte 0 of a record tells its size: the whole record for personal
    // events, the rest after it for the others. A freed record, whose first
    // bytes now link the free chain, almost never agrees with its own size.
    const std::size_t told = static_cast<unsigned char>(record.data[0]);
    const bool size_agrees =
        set == ChronicleFile::kPersonal ? told == record.data.size() : told + 1 == record.data.size();
    if (!size_agrees || !store::KeysOfRecord(set, record.data, &record_keys)) {
      ++damaged;
      continue;
    }
    for (std::uint32_t section : record.sections) claimed[section] = 1;
    for (std::size_t k = 0; k < keys.size(); ++k)
      keys[k].emplace_back(record_keys[k], record.first);
    kept.push_back(record);
  }
  progress.Finish();
  if (damaged != 0)
    report.notes.push_back(std::to_string(damaged) +
                           " Satz/Sätze ließen sich nicht entschlüsseln und wurden freigegeben (die alte Datei behält sie)");

  // New free chain of every record not kept, the highest number at its head.
  std::int32_t head = -1;
  std::uint32_t free_count = 0;
  for (std::uint32_t ref = 1; ref <= records; ++ref) {
    if (claimed[ref]) continue;
    PutU32At(file, std::size_t{ref} * length, static_cast<std::uint32_t>(head));
    head = static_cast<std::int32_t>(ref);
    ++free_count;
  }
  PutU32At(file, 0, static_cast<std::uint32_t>(head));
  PutU32At(file, 4, free_count);
  PutU32At(file, 8, records);
  PutU32At(file, 16, static_cast<std::uint32_t>(store::KeySpecsOf(set).size()));  // as the set is
  file[20] = 0;

  // Unique keys (the entry numbers of Kalvora8) keep their first record.
  std::span<const store::KeySpec> specs = store::KeySpecsOf(set);
  for (std::size_t k = 0; k < keys.size(); ++k) {
    std::sort(keys[k].begin(), keys[k].end());
    if (specs[k].duplicates) continue;
    auto last = std::unique(keys[k].begin(), keys[k].end(),
                            [](const auto& a, const auto& b) { return a.first == b.first; });
    if (last != keys[k].end())
      report.notes.push_back(std::to_string(keys[k].end() - last) + " Doppel von Schlüssel " +
                             std::to_string(k + 1) + " nicht in seinen Index aufgenommen");
    keys[k].erase(last, keys[k].end());
  }

  // Build the set afresh under a temporary name, then put the old data in.
  const std::string temporary = folder + "/" + name + "-repair";
  store::IdxCreate(temporary, static_cast<std::int32_t>(length), specs);
  if (!store::IdxOk()) {
    report.message = temporary + ": lässt sich nicht anlegen, Fehler " + std::to_string(store::IdxError());
    return report;
  }
  const fs::path new_data = store::ProgramFilePath(folder + "/", name + "-repair.DAT");
  const fs::path new_index = store::ProgramFilePath(folder + "/", name + "-repair.IX");
  {
    std::ofstream out(new_data, std::ios::binary | std::ios::trunc);
    out.write(file.data(), static_cast<std::streamsize>(file.size()));
    out.close();
    if (out.fail()) {
      report.message = "kann " + new_data.string() + " nicht schreiben";
      return report;
    }
  }
  store::IdxHandle handle = 0;
  store::IdxOpen(handle, temporary);
  if (!store::IdxOk()) {
    report.message = temporary + ": lässt sich nicht öffnen, Fehler " + std::to_string(store::IdxError());
    return report;
  }
  std::size_t total = 0;
  for (const auto& list : keys) total += list.size();
  progress.Start(name + ".IX", total);
  std::size_t done = 0;
  bool ok = true;
  for (std::size_t k = 0; k < keys.size() && ok; ++k) {
    for (const auto& [key, ref] : keys[k]) {
      store::IdxInsertKey(handle, static_cast<int>(k + 1), ref, key);
      if (!store::IdxOk()) {
        report.message = name + ": Schlüssel " + std::to_string(k + 1) + " lässt sich nicht einfügen, Fehler " +
                         std::to_string(store::IdxError());
        ok = false;
        break;
      }
      if (++done % 4096 == 0) progress.Advance(done);
    }
  }
  progress.Finish();
  store::IdxClose(handle);
  if (ok && !store::IdxOk()) {
    report.message = temporary + ": lässt sich nicht schließen, Fehler " + std::to_string(store::IdxError());
    ok = false;
  }
  std::error_code error;
  if (!ok) {
    fs::remove(new_data, error);
    fs::remove(new_index, error);
    return report;
  }

  // Old files aside, new ones in their place.
  fs::path old_data = data_path;
  old_data += ".old";
  fs::path old_index = index_path;
  old_index += ".old";
  if (!RenameFile(data_path, old_data, &report.message)) return report;
  if (fs::exists(index_path) && !RenameFile(index_path, old_index, &report.message)) {
    RenameFile(old_data, data_path, &report.message);
    return report;
  }
  if (!RenameFile(new_data, data_path, &report.message) ||
      !RenameFile(new_index, index_path, &report.message))
    return report;
  report.notes.push_back(std::to_string(kept.size()) + " Sätze im Index, " +
                         std::to_string(free_count) + " freie Sätze verkettet");
  report.notes.push_back("alte Dateien bleiben als " + old_data.filename().string() + " und " +
                         old_index.filename().string());
  report.ok = true;
  return report;
}

}  // namespace tools
