// The chronicle files a program opens, in its fixed order, and the loop over
// all records of one day in an index.
//
// Unit life: ChronicleStart starts the engine with its page buffers and a
// 32-byte section buffer; ChronicleStop releases the buffer and stops the
// engine (which closes every set still open). ChronicleFiles owns the handles
// and fixed files it opened until Close().
//
// Opening stops at the first failure and reports it: fixed-record files give
// 9903 whatever the cause; indexed sets give the engine's code (9903 missing,
// 10010 not closed properly). Every file but Kalvora8 is opened read-only. A
// missing Kalvora8 is created empty and opened; one the program may not write
// is opened read-only (its changes then give 9908); any other failure of
// Kalvora8 leaves its files as they are.
//
// The shared section buffer is sized for the largest record length of the
// sets opened, so sets with record lengths above 32 bytes read whole.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/machine.h"
#include "store/fixed_records.h"
#include "store/idx_engine.h"

namespace store {

enum class ChronicleFile {
  kSayings,
  kNationalities,
  kOccupations,
  kPlaces,
  kPersons,
  kEvents,
  kPatrons,
  kFeasts,
  kPersonal,
};

// The file name (fixed-record files) or set name (indexed sets).
const char* ChronicleFileName(ChronicleFile file);

// Keys of the sets.
constexpr int kBirthKey = 1, kDeathKey = 2;                // Kalvora1
constexpr int kDayKeyNumber = 1;                           // Kalvora5, 6, 7, 8
constexpr int kEntryNumberKey = 2, kDayYearKeyNumber = 3;  // Kalvora8
constexpr std::int32_t kPersonalRecordLength = 32;

// Starts the engine with its buffers in the expanded memory of ems first (null:
// main memory only) and its files through files. False (with IdxOk()/IdxError() of the engine) when
// the engine would not start.
bool ChronicleStart(platform::EmsDriver* ems, platform::DosFileLayer& files);
void ChronicleStop();

// Creates an empty Kalvora8 under directory: keys (4, duplicates), (4, unique),
// (4, duplicates), 32-byte sections.
void CreatePersonalSet(const std::string& directory);

class ChronicleFiles {
 public:
  // The machine gives the file layer of the fixed files and the locks the
  // personal set is shared under.
  explicit ChronicleFiles(const platform::Machine& machine) : machine_(machine) {}
  ChronicleFiles(const ChronicleFiles&) = delete;
  ChronicleFiles& operator=(const ChronicleFiles&) = delete;
  ~ChronicleFiles() { Close(); }

  // The sheet printer's order: Kalvora1, 4, 2, 3, 5, 6, 8. Kalvora8 lies in
  // data_directory (the user's data folder), the others in directory.
  bool OpenForPrinter(const std::string& directory, const std::string& data_directory);
  // The browser's order: Kalvora2, 3, 4, 5, 1, 6, 7, 8.
  bool OpenForBrowser(const std::string& directory, const std::string& data_directory);
  // Everything in one folder.
  bool OpenForPrinter(const std::string& directory) { return OpenForPrinter(directory, directory); }
  bool OpenForBrowser(const std::string& directory) { return OpenForBrowser(directory, directory); }
  // Opens one file; true when it is open. Kalvora8 is opened under its shared
  // lock (store/set_sharing.h), or its write lock when a journal lies beside
  // it, so a journal of a change under way is never settled and one left by
  // a stopped writer is put back while no one reads. While a writer holds
  // the lock with its journal beside the set, the open waits for its commit
  // (up to kCommitWaitMs); when another program holds the lock too long
  // otherwise, the set opens without it, as its files are whole while a
  // change is still in memory (a journal there after all gives 10010).
  // lock_held: the caller holds the set's lock already.
  bool Open(const std::string& directory, ChronicleFile file, bool lock_held = false);
  // Closes one indexed set (writing its headers, so another program sees what
  // was changed) and opens it again; true when it is open again. A failing
  // close is reported through error() when the open went through.
  bool Reopen(const std::string& directory, ChronicleFile file, bool lock_held = false);
  // Closes one indexed set; the engine's code of a failing close, else 0.
  std::uint16_t CloseSet(ChronicleFile file);
  // Closes one indexed set writing nothing: a change begun on it is dropped.
  void CloseSetDropping(ChronicleFile file);
  void Close();

  // Code of the failure that stopped the last open, and the file it was.
  std::uint16_t error() const { return error_; }
  ChronicleFile failed_file() const { return failed_; }

  IdxHandle set(ChronicleFile file) const;
  FixedFile& fixed(ChronicleFile file);
  platform::FileLockLayer& locks() const { return *machine_.locks; }
  platform::DosFileLayer& file_layer() const { return *machine_.files; }

  // The packed saying of a day (style 0 Heiter, 1 Besinnlich). Kalvora0.Dat is
  // opened only for the read: Kalvora2.Dat is closed first and opened again
  // after, so the program never holds more files than its list. A missing
  // Kalvora0.Dat or day gives the empty text; false only when Kalvora2.Dat
  // would not open again (error() tells why).
  bool ReadSaying(const std::string& directory, int style, int month, int day, core::Text* text);

 private:
  bool OpenIndexed(const std::string& directory, ChronicleFile file, JournalAtOpen journal);

  platform::Machine machine_;
  IdxHandle handles_[9] = {};
  FixedFile fixed_[4];
  std::uint16_t error_ = 0;
  ChronicleFile failed_ = ChronicleFile::kSayings;
};

enum class DayKeyForm { kDayKey, kMonthDayKey };

// Calls visit(ref, stored record) for every record of the day (month, day) in
// index `key` of the set, in index order (DayKey: newest year first), until
// visit returns false. Ends with the engine's status of the last step (10210
// or 10250 when the index ran out, IdxOk() when the day ended or visit
// stopped); a failed read stops the loop with its code.
void ForEachRecordOfDay(IdxHandle set, int key, DayKeyForm form, int month, int day,
                        const std::function<bool(RecordRef, std::string_view)>& visit);

// Reads the whole variable record ref (at most 65520 bytes).
bool ReadVariableRecord(IdxHandle set, RecordRef ref, std::string* stored);

}  // namespace store
