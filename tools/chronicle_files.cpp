#include "tools/chronicle_files.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <span>
#include <string_view>
#include <system_error>
#include <utility>

#include "platform/memory_budget.h"
#include "platform/output_file.h"
#include "store/chronicle_keys.h"
#include "store/chronicle_set_keys.h"
#include "store/chronicle_sets.h"
#include "store/page_cache.h"
#include "store/program_files.h"
#include "store/var_records.h"
#include "tools/built_folder.h"
#include "tools/bulk_data_file.h"
#include "tools/source_tsv.h"

namespace tools {
namespace {

namespace fs = std::filesystem;
using store::ChronicleFile;

// The tools insert keys in key order, which touches only the pages along the
// right edge of each tree, and walk the trees in order: 128 page buffers
// serve them as well as thousands would (a chronicle of 2 million persons
// builds as fast as with 512), and the memory they take stays small whatever
// the size of the chronicle. The memory is the reserve
// the engine keeps free beside exactly that many buffers.
constexpr std::uint16_t kToolBufferCount = 128;
constexpr std::size_t kToolMemoryBytes =
    store::kSystemReserveBytes +
    std::size_t{kToolBufferCount} * (store::kPageBufferBytes + store::kCacheNodeBytes) + 1024;

// The engine's failure, its error number as the code.
base::Status EngineFailure(const std::string& what) {
  return base::Status::Failure(store::IdxError(),
                               what + ": Fehler " + std::to_string(store::IdxError()));
}

base::Status CannotWrite(const std::string& path) {
  return base::Status::IoError("kann " + path + " nicht schreiben");
}

base::Status WriteFixedFile(const std::string& path, const std::vector<std::string>& records) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  for (const std::string& record : records)
    out.write(record.data(), static_cast<std::streamsize>(record.size()));
  out.close();
  if (out.fail()) return CannotWrite(path);
  return {};
}

// Chronicle keys are at most 4 bytes: each (key, reference) pair sorts as
// one number, key bytes first, then the reference.
std::uint64_t KeyPair(std::string_view key, store::RecordRef ref) {
  std::uint64_t packed = 0;
  for (std::size_t b = 0; b < 4; ++b)
    packed = packed << 8 | (b < key.size() ? static_cast<unsigned char>(key[b]) : 0u);
  return packed << 32 | static_cast<std::uint32_t>(ref);
}

// Inserts the pairs of every key of the set (created, its data file written)
// in key order; keys[k] holds the pairs of key k + 1 and is emptied.
base::Status InsertKeys(const std::string& name, std::span<const store::KeySpec> specs,
                        std::vector<std::vector<std::uint64_t>>* keys, std::size_t records,
                        Progress& progress) {
  store::IdxHandle handle = 0;
  store::IdxOpen(handle, name);
  if (!store::IdxOk()) return EngineFailure(name + ": öffnen");
  progress.Start(name.substr(name.rfind('/') + 1), records * specs.size());
  std::size_t done = 0;
  base::Status status;
  for (std::size_t k = 0; k < keys->size() && status.ok(); ++k) {
    std::vector<std::uint64_t>& pairs = (*keys)[k];
    std::sort(pairs.begin(), pairs.end());
    const std::size_t key_length = static_cast<std::size_t>(specs[k].length);
    std::string key(key_length, '\0');
    for (std::uint64_t pair : pairs) {
      for (std::size_t b = 0; b < key_length; ++b)
        key[b] = static_cast<char>((pair >> (56 - 8 * b)) & 0xFF);
      store::IdxInsertKey(handle, static_cast<int>(k + 1),
                          static_cast<store::RecordRef>(pair & 0xFFFFFFFFu), key);
      if (!store::IdxOk()) {
        status = EngineFailure(name + ": Schlüssel einfügen");
        break;
      }
      if (++done % 1024 == 0) progress.Advance(done);
    }
    std::vector<std::uint64_t>().swap(pairs);
  }
  progress.Finish();
  store::IdxClose(handle);
  if (status.ok() && !store::IdxOk()) status = EngineFailure(name + ": schließen");
  return status;
}

// Creates the set, writes its data file in one piece (records in order) and
// inserts every key in key order.
// keys_of(i, keys) gives the keys of record i, in key order.
using KeysOf = std::function<void(std::size_t, std::vector<std::string>*)>;

base::Status WriteSet(const std::string& folder, ChronicleFile set,
                      const std::vector<std::string>& stored, const KeysOf& keys_of,
                      Progress& progress) {
  const std::string name = folder + "/" + store::ChronicleFileName(set);
  std::span<const store::KeySpec> specs = store::KeySpecsOf(set);
  store::IdxCreate(name, store::kChronicleRecordLength, specs);
  if (!store::IdxOk()) return EngineFailure(name + ": anlegen");

  // The data file is written as the records come, a quarter megabyte at a
  // time, never laid out whole in memory.
  std::vector<store::RecordRef> refs;
  refs.reserve(stored.size());
  const std::string data_path =
      store::ProgramFilePath(folder + "/", std::string(store::ChronicleFileName(set)) + ".DAT");
  VariableRecordWriter writer(store::kChronicleRecordLength,
                              static_cast<std::uint32_t>(specs.size()));
  if (!writer.Open(data_path)) return CannotWrite(data_path);
  for (const std::string& record : stored) refs.push_back(writer.Add(record));
  if (!writer.Close()) return CannotWrite(data_path);

  std::vector<std::vector<std::uint64_t>> keys(specs.size());
  std::vector<std::string> record_keys;
  for (std::size_t i = 0; i < stored.size(); ++i) {
    keys_of(i, &record_keys);
    for (std::size_t k = 0; k < specs.size() && k < record_keys.size(); ++k)
      keys[k].push_back(KeyPair(record_keys[k], refs[i]));
  }
  return InsertKeys(name, specs, &keys, stored.size(), progress);
}

template <typename Record, typename Encode>
std::vector<std::string> EncodeAll(const std::vector<Record>& records, Encode encode) {
  std::vector<std::string> stored;
  stored.reserve(records.size());
  for (const Record& record : records) stored.push_back(encode(record));
  return stored;
}

base::Status ReadFixedFile(const std::string& path, std::size_t record_size,
                           std::vector<std::string>* records) {
  records->clear();
  std::ifstream in(path, std::ios::binary);
  if (!in.is_open()) return base::Status::NotFound(path + ": fehlt");
  std::string record(record_size, '\0');
  while (in.read(record.data(), static_cast<std::streamsize>(record_size)))
    records->push_back(record);
  if (in.gcount() != 0)
    return base::Status::BadData(path + ": Größe ist keine ganze Zahl von Sätzen");
  return {};
}

// Records of a set in the order they were added: the references of key 1 sorted.
base::Status ReadSet(const std::string& folder, ChronicleFile set, std::vector<std::string>* stored,
                     Progress& progress) {
  stored->clear();
  const std::string name = folder + "/" + store::ChronicleFileName(set);
  store::IdxHandle handle = 0;
  store::IdxOpen(handle, name);
  if (!store::IdxOk()) return EngineFailure(name + ": öffnen");
  store::VarFit(handle);
  std::vector<store::RecordRef> refs;
  store::IdxResetPosition(handle, 1);
  std::string key;
  store::RecordRef ref = 0;
  for (store::IdxStepNext(handle, 1, ref, key); store::IdxOk();
       store::IdxStepNext(handle, 1, ref, key))
    refs.push_back(ref);
  base::Status status;
  if (store::IdxError() != store::err::kNoNextKey) status = EngineFailure(name + ": Index lesen");
  std::sort(refs.begin(), refs.end());
  progress.Start(store::ChronicleFileName(set), refs.size());
  for (std::size_t i = 0; i < refs.size() && status.ok(); ++i) {
    std::string record;
    if (!store::ReadVariableRecord(handle, refs[i], &record)) {
      status = EngineFailure(name + ": Satz " + std::to_string(refs[i]));
      break;
    }
    stored->push_back(std::move(record));
    if (i % 1024 == 0) progress.Advance(i);
  }
  progress.Finish();
  store::IdxClose(handle);
  return status;
}

template <typename Record, typename Decode>
base::Status DecodeAll(const std::vector<std::string>& stored, std::vector<Record>* records,
                       Decode decode, const std::string& what) {
  for (std::size_t i = 0; i < stored.size(); ++i) {
    Record record;
    if (!decode(stored[i], &record))
      return base::Status::BadData(what + ": Satz " + std::to_string(i + 1) + " ist beschädigt");
    records->push_back(std::move(record));
  }
  return {};
}

// "Kalvora8.DAT", "KALVORA8.IX", ... in any case.
bool IsPersonalFile(const std::string& name) {
  static const std::string kPrefix = "kalvora8.";
  if (name.size() <= kPrefix.size()) return false;
  for (std::size_t i = 0; i < kPrefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(name[i])) != kPrefix[i]) return false;
  return true;
}

}  // namespace

ToolEngine::ToolEngine(platform::DosFileLayer& files)
    : budget_before_bytes_(platform::LargestFreeBlock()) {
  platform::SetMemoryBudget(kToolMemoryBytes);
  // The tools keep their buffers in main memory.
  store::IdxStart(store::kSystemReserveBytes, kToolBufferCount, nullptr, files);
  ok_ = store::IdxOk();
  error_ = store::IdxError();
  if (ok_) store::VarStart(store::kChronicleRecordLength);
}

ToolEngine::~ToolEngine() {
  if (ok_) {
    store::VarStop();
    store::IdxStop();
  }
  platform::SetMemoryBudget(budget_before_bytes_);
}

namespace {

// The four fixed-record files: sayings and the derived tables.
base::Status WriteTables(const CompiledChronicle& c, const std::string& folder) {
  std::vector<std::string> records;
  for (const core::Text& saying : c.sayings)
    records.push_back(store::FixedRecordOf(saying, store::kSayingRecordSize));
  base::Status status = WriteFixedFile(folder + "/" + store::kSayingsFile, records);
  if (!status.ok()) return status;
  records.clear();
  for (const core::Text& word : c.nationalities)
    records.push_back(store::FixedRecordOf(word, store::kNationalityRecordSize));
  status = WriteFixedFile(folder + "/" + store::kNationalitiesFile, records);
  if (!status.ok()) return status;
  records.clear();
  for (const store::OccupationEntry& entry : c.occupations)
    records.push_back(store::EncodeOccupation(entry));
  status = WriteFixedFile(folder + "/" + store::kOccupationsFile, records);
  if (!status.ok()) return status;
  records.clear();
  for (const core::Text& place : c.places)
    records.push_back(store::FixedRecordOf(place, store::kPlaceRecordSize));
  return WriteFixedFile(folder + "/" + store::kPlacesFile, records);
}

// The sets; the persons only when with_persons (a build that read them in
// slices has written them already).
base::Status WriteSets(const CompiledChronicle& c, const std::string& folder, bool with_persons,
                       Progress& progress) {
  // The keys come from the records themselves (the same as store::KeysOfRecord
  // gives for their stored form, without decoding them again).
  auto month_day = [](std::uint8_t month, std::uint8_t day) {
    return std::string{static_cast<char>(month), static_cast<char>(day)};
  };
  KeysOf person_keys = [&](std::size_t i, std::vector<std::string>* keys) {
    *keys = {store::DayKey(c.persons[i].born), store::DayKey(c.persons[i].died)};
  };
  KeysOf event_keys = [&](std::size_t i, std::vector<std::string>* keys) {
    *keys = {store::DayKey(c.events[i].date)};
  };
  KeysOf patron_keys = [&](std::size_t i, std::vector<std::string>* keys) {
    *keys = {month_day(c.patrons[i].month, c.patrons[i].day)};
  };
  KeysOf feast_keys = [&](std::size_t i, std::vector<std::string>* keys) {
    *keys = {month_day(c.feasts[i].month, c.feasts[i].day)};
  };
  KeysOf none = [](std::size_t, std::vector<std::string>* keys) { keys->clear(); };
  base::Status status;
  if (with_persons)
    status = WriteSet(folder, ChronicleFile::kPersons, EncodeAll(c.persons, store::EncodePerson),
                      person_keys, progress);
  if (status.ok())
    status = WriteSet(folder, ChronicleFile::kEvents, EncodeAll(c.events, store::EncodeEvent),
                      event_keys, progress);
  if (status.ok())
    status = WriteSet(folder, ChronicleFile::kPatrons, EncodeAll(c.patrons, store::EncodePatron),
                      patron_keys, progress);
  if (status.ok())
    status = WriteSet(folder, ChronicleFile::kFeasts, EncodeAll(c.feasts, store::EncodeFeast),
                      feast_keys, progress);
  if (status.ok()) status = WriteSet(folder, ChronicleFile::kPersonal, {}, none, progress);
  return status;
}

// The persons of a build, read, compiled and written a slice at a time, so
// that what is held for each person is the pair of its two keys: the rows of
// the source files in parts of a few megabytes, each part's persons compiled
// and their records written to the data file as they come.
class PersonStream {
 public:
  PersonStream(const std::string& folder, const std::map<core::Text, std::uint16_t>& occupations,
               CompiledChronicle* tables)
      : name_(folder + "/" + store::ChronicleFileName(ChronicleFile::kPersons)),
        data_path_(store::ProgramFilePath(
            folder + "/", std::string(store::ChronicleFileName(ChronicleFile::kPersons)) + ".DAT")),
        specs_(store::KeySpecsOf(ChronicleFile::kPersons)),
        writer_(store::kChronicleRecordLength, static_cast<std::uint32_t>(specs_.size())),
        keys_(specs_.size()),
        compiler_(occupations, &tables->places, &tables->nationalities, &compile_errors) {}

  // Errors in the order a whole read and compile gives them: the rows of every
  // file, the dates, then (after the other kinds) the compiler's.
  std::vector<SourceError> parse_errors, date_errors, compile_errors;

  base::Status Start() {
    slice_.reserve(kSlice);
    store::IdxCreate(name_, store::kChronicleRecordLength, specs_);
    if (!store::IdxOk()) return EngineFailure(name_ + ": anlegen");
    if (!writer_.Open(data_path_)) return CannotWrite(data_path_);
    return {};
  }

  void ReadFolder(const std::string& src_folder) {
    for (const std::string& file : SourceFilesOf(src_folder, "persons")) ReadFile(file);
    CompileSlice();
  }

  base::Status Finish(Progress& progress) {
    if (!writer_.Close()) return CannotWrite(data_path_);
    return InsertKeys(name_, specs_, &keys_, records_, progress);
  }

 private:
  // Small parts and slices keep what is held small; a slice this size is
  // compiled in one piece, without the parts side by side that cost more in
  // all than they save in time.
  static constexpr std::size_t kPartBytes = std::size_t{64} << 10;
  static constexpr std::size_t kSlice = 1024;

  // The file is read a part at a time; a part ends at a line end, and what
  // follows that goes to the front of the next part.
  void ReadFile(const std::string& file) {
    std::FILE* in = std::fopen(file.c_str(), "rb");
    if (in == nullptr) {
      parse_errors.push_back({file, 0, "lässt sich nicht lesen"});
      return;
    }
    const std::size_t errors_before = parse_errors.size();
    bool header_seen = false, first = true, wrong_header = false;
    int line = 0;
    std::string buffer;
    std::vector<SourceRow> rows;
    SourcePerson person;
    for (bool end = false; !end && !wrong_header;) {
      const std::size_t kept = buffer.size();
      buffer.resize(kept + kPartBytes);
      const std::size_t got = std::fread(buffer.data() + kept, 1, kPartBytes, in);
      buffer.resize(kept + got);
      end = got < kPartBytes;
      std::string_view all(buffer);
      if (first && all.compare(0, 3, "\xEF\xBB\xBF") == 0) all.remove_prefix(3);
      first = false;
      const std::size_t last_line_end = all.rfind('\n');
      const std::size_t cut = end                                       ? all.size()
                              : last_line_end == std::string_view::npos ? 0
                                                                        : last_line_end + 1;
      const std::string_view part = all.substr(0, cut);
      const std::size_t before = parse_errors.size();
      header_seen =
          ParseTsvPart(file, part, line, header_seen, PersonColumns(), &rows, &parse_errors);
      wrong_header = !header_seen && parse_errors.size() != before;
      line += static_cast<int>(std::count(part.begin(), part.end(), '\n'));
      buffer.erase(0, static_cast<std::size_t>(part.data() + cut - buffer.data()));
      for (SourceRow& row : rows) {
        if (!PersonFromRow(row, &person, &date_errors)) continue;
        slice_.push_back(std::move(person));
        if (slice_.size() == kSlice) CompileSlice();
      }
      rows.clear();
    }
    const bool read_whole = std::ferror(in) == 0;
    std::fclose(in);
    if (!read_whole) {
      parse_errors.push_back({file, 0, "lässt sich nicht lesen"});
      return;
    }
    if (!header_seen && !wrong_header && parse_errors.size() == errors_before)
      parse_errors.push_back(MissingHeader(file, line));
  }

  void CompileSlice() {
    compiled_.clear();
    compiler_.Compile(slice_.data(), slice_.size(), &compiled_);
    slice_.clear();
    for (const store::PersonRecord& record : compiled_) {
      const store::RecordRef ref = writer_.Add(store::EncodePerson(record));
      keys_[0].push_back(KeyPair(store::DayKey(record.born), ref));
      keys_[1].push_back(KeyPair(store::DayKey(record.died), ref));
      ++records_;
    }
  }

  std::string name_, data_path_;
  std::span<const store::KeySpec> specs_;
  VariableRecordWriter writer_;
  std::vector<std::vector<std::uint64_t>> keys_;
  PersonCompiler compiler_;
  std::vector<SourcePerson> slice_;
  std::vector<store::PersonRecord> compiled_;
  std::size_t records_ = 0;
};

}  // namespace

base::Status WriteChronicleFiles(const CompiledChronicle& c, const std::string& folder,
                                 Progress& progress) {
  const base::Status status = WriteTables(c, folder);
  return status.ok() ? WriteSets(c, folder, true, progress) : status;
}

base::Status ReadChronicleFiles(const std::string& folder, CompiledChronicle* c,
                                Progress& progress) {
  *c = CompiledChronicle{};
  std::vector<std::string> records;
  auto path = [&](const char* name) { return store::ProgramFilePath(folder + "/", name); };
  base::Status status =
      ReadFixedFile(path(store::kSayingsFile), store::kSayingRecordSize, &records);
  if (!status.ok()) return status;
  for (std::size_t i = 0; i < records.size() && i < c->sayings.size(); ++i)
    c->sayings[i] = store::FixedRecordText(records[i]);
  status = ReadFixedFile(path(store::kNationalitiesFile), store::kNationalityRecordSize, &records);
  if (!status.ok()) return status;
  for (const std::string& record : records)
    c->nationalities.push_back(store::FixedRecordText(record));
  status = ReadFixedFile(path(store::kOccupationsFile), store::kOccupationRecordSize, &records);
  if (!status.ok()) return status;
  for (const std::string& record : records)
    c->occupations.push_back(store::DecodeOccupation(record));
  status = ReadFixedFile(path(store::kPlacesFile), store::kPlaceRecordSize, &records);
  if (!status.ok()) return status;
  for (const std::string& record : records) c->places.push_back(store::FixedRecordText(record));

  std::vector<std::string> stored;
  status = ReadSet(folder, ChronicleFile::kPersons, &stored, progress);
  if (status.ok()) status = DecodeAll(stored, &c->persons, store::DecodePerson, "Kalvora1");
  if (status.ok()) status = ReadSet(folder, ChronicleFile::kEvents, &stored, progress);
  if (status.ok()) status = DecodeAll(stored, &c->events, store::DecodeEvent, "Kalvora5");
  if (status.ok()) status = ReadSet(folder, ChronicleFile::kPatrons, &stored, progress);
  if (status.ok()) status = DecodeAll(stored, &c->patrons, store::DecodePatron, "Kalvora6");
  if (status.ok()) status = ReadSet(folder, ChronicleFile::kFeasts, &stored, progress);
  if (status.ok()) status = DecodeAll(stored, &c->feasts, store::DecodeFeast, "Kalvora7");
  return status;
}

namespace {

base::Status EngineDoesNotStart(const ToolEngine& engine) {
  return base::Status::Failure(engine.error(),
                               "die Verwaltung der indizierten Dateien startet nicht: Fehler " +
                                   std::to_string(engine.error()));
}

}  // namespace

base::Status BuildChronicle(platform::DosFileLayer& files, const std::string& src_folder,
                            const std::string& out_folder, Progress& progress,
                            std::vector<SourceError>* errors) {
  if (!fs::is_directory(src_folder))
    return base::Status::NotFound("Ordner " + src_folder + " gibt es nicht");
  fs::path out = fs::path(out_folder).lexically_normal();
  if (out.filename().empty()) out = out.parent_path();
  base::StatusOr<std::string> made = platform::MakeDirectoryBeside(out.string());
  if (!made.ok()) return made.status();
  const std::string temporary = std::move(made).value();
  auto give_up = [&temporary](base::Status why) {
    std::error_code error;
    fs::remove_all(temporary, error);
    return why;
  };
  ToolEngine engine(files);
  if (!engine.ok()) return give_up(EngineDoesNotStart(engine));

  // Rows that parsed are compiled too, so one run reports every bad row. The
  // persons, most of the rows, are read, compiled and written in slices.
  progress.Start("Quellen", 2);
  ChronicleSource source;
  std::vector<SourceError> read_errors, occupation_errors, day_errors;
  ReadChronicleSourceWithoutPersons(src_folder, &source, &read_errors);
  CompiledChronicle compiled;
  std::map<core::Text, std::uint16_t> occupation_numbers;
  CompileOccupationTable(source, &compiled, &occupation_numbers, &occupation_errors);
  // The day records first, so their sources are given back before the
  // persons are read.
  CompileDayRecords(source, &compiled, &day_errors);
  source = ChronicleSource{};
  PersonStream persons(temporary, occupation_numbers, &compiled);
  if (base::Status started = persons.Start(); !started.ok()) return give_up(started);
  persons.ReadFolder(src_folder);
  progress.Advance(1);
  progress.Finish();
  const std::size_t errors_before = errors->size();
  for (const std::vector<SourceError>* part :
       {&persons.parse_errors, &persons.date_errors, &read_errors, &occupation_errors,
        &persons.compile_errors, &day_errors})
    errors->insert(errors->end(), part->begin(), part->end());
  // The rows in errors say what is wrong; the status adds no words of its own.
  if (errors->size() != errors_before) return give_up(base::Status::BadData(""));

  base::Status status = persons.Finish(progress);
  if (status.ok()) status = WriteTables(compiled, temporary);
  if (status.ok()) status = WriteSets(compiled, temporary, false, progress);
  if (!status.ok()) return give_up(status);
  // An existing folder may hold the user's own files: replace only ours. The
  // personal events are a pair of files, kept when either of them is there.
  std::error_code error;
  bool keep_personal = false;
  for (const fs::directory_entry& entry : fs::directory_iterator(out, error))
    keep_personal = keep_personal || IsPersonalFile(entry.path().filename().string());
  return PutBuiltFolder(files, temporary, out.string(), [keep_personal](const std::string& name) {
    return keep_personal && IsPersonalFile(name);
  });
}

base::Status DumpChronicle(platform::DosFileLayer& files, const std::string& folder,
                           const std::string& src_folder, Progress& progress) {
  ToolEngine engine(files);
  if (!engine.ok()) return EngineDoesNotStart(engine);
  CompiledChronicle compiled;
  if (base::Status read = ReadChronicleFiles(folder, &compiled, progress); !read.ok()) return read;
  return WriteChronicleSource(files, src_folder, DecompileChronicle(compiled));
}

}  // namespace tools
