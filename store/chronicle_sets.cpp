#include "store/chronicle_sets.h"

#include <array>
#include <vector>

#include "platform/file_lock.h"
#include "store/chronicle_keys.h"
#include "store/chronicle_set_keys.h"
#include "store/program_files.h"
#include "store/set_sharing.h"
#include "store/var_records.h"

namespace store {
namespace {

constexpr std::size_t kMaxVariableRecord = kVarMaxRecordBytes;

bool IsFixed(ChronicleFile file) {
  return static_cast<int>(file) < 4;
}

std::size_t FixedRecordSize(ChronicleFile file) {
  switch (file) {
    case ChronicleFile::kSayings:
      return kSayingRecordSize;
    case ChronicleFile::kNationalities:
      return kNationalityRecordSize;
    case ChronicleFile::kOccupations:
      return kOccupationRecordSize;
    default:
      return kPlaceRecordSize;
  }
}

}  // namespace

const char* ChronicleFileName(ChronicleFile file) {
  static constexpr const char* kNames[9] = {kSayingsFile, kNationalitiesFile, kOccupationsFile,
                                            kPlacesFile,  kPersonsSet,        kEventsSet,
                                            kPatronsSet,  kFeastsSet,         kPersonalSet};
  return kNames[static_cast<int>(file)];
}

bool ChronicleStart(platform::EmsDriver* ems, platform::DosFileLayer& files) {
  IdxStart(kSystemReserveBytes, kSystemBufferCount, ems, files);
  if (!IdxOk()) return false;
  VarStart(kPersonalRecordLength);
  return IdxOk();
}

void ChronicleStop() {
  VarStop();
  IdxStop();
}

void CreatePersonalSet(const std::string& directory) {
  IdxCreate(directory + kPersonalSet, kPersonalRecordLength, KeySpecsOf(ChronicleFile::kPersonal));
}

bool ChronicleFiles::Open(const std::string& directory, ChronicleFile file, bool lock_held) {
  JournalAtOpen journal = JournalAtOpen::kPlayBack;
  if (file == ChronicleFile::kPersonal && !lock_held) {
    const auto lock =
        LockSet(file_layer(), locks(), directory, file, std::nullopt, kReadLockWaitMs);
    if (!lock->busy()) return OpenIndexed(directory, file, journal);
    // A program that stopped gives its lock back, so a writer that still
    // holds it is alive: with its change still in memory the files are whole
    // and are read as they are, and a journal it is writing is left to it.
    if (OpenIndexed(directory, file, JournalAtOpen::kRefuse)) return true;
    if (error_ != err::kNotClosed || !JournalBeside(file_layer(), directory, file)) return false;
    // It began to bring its change to disk meanwhile: the files are whole
    // again when it is done.
    const auto again =
        LockSet(file_layer(), locks(), directory, file, std::nullopt, kReadLockWaitMs);
    return OpenIndexed(directory, file, again->busy() ? JournalAtOpen::kRefuse : journal);
  }
  return OpenIndexed(directory, file, journal);
}

bool ChronicleFiles::OpenIndexed(const std::string& directory, ChronicleFile file,
                                 JournalAtOpen journal) {
  int index = static_cast<int>(file);
  error_ = 0;
  if (IsFixed(file)) {
    if (fixed_[index].Open(file_layer(), directory, ChronicleFileName(file), FixedRecordSize(file)))
      return true;
    error_ = static_cast<std::uint16_t>(fixed_[index].error());
    failed_ = file;
    return false;
  }
  IdxHandle handle = 0;
  const std::string name = directory + ChronicleFileName(file);
  // The chronicle is only read; the personal events are written, and read
  // alone where the folder they lie in is not the user's to write.
  if (file != ChronicleFile::kPersonal) {
    IdxOpenReadOnly(handle, name);
  } else {
    IdxOpen(handle, name, journal);
    if (!IdxOk() && IdxError() == err::kFileNotFound) {
      CreatePersonalSet(directory);
      if (IdxOk()) IdxOpen(handle, name, journal);
    }
    if (!IdxOk() && IdxError() == err::kAccessDenied) IdxOpenReadOnly(handle, name);
  }
  if (!IdxOk()) {
    error_ = IdxError();
    failed_ = file;
    return false;
  }
  handles_[index] = handle;
  VarFit(handle);  // the section buffer grows to the longest record length
  if (!IdxOk()) {
    error_ = IdxError();
    failed_ = file;
    return false;
  }
  return true;
}

std::uint16_t ChronicleFiles::CloseSet(ChronicleFile file) {
  IdxHandle& handle = handles_[static_cast<int>(file)];
  if (handle == 0) return 0;
  IdxClose(handle);
  handle = 0;
  return IdxOk() ? 0 : IdxError();
}

void ChronicleFiles::CloseSetDropping(ChronicleFile file) {
  IdxHandle& handle = handles_[static_cast<int>(file)];
  if (handle == 0) return;
  IdxCloseDropping(handle);
  handle = 0;
}

bool ChronicleFiles::Reopen(const std::string& directory, ChronicleFile file, bool lock_held) {
  const std::uint16_t close_error = CloseSet(file);
  if (!Open(directory, file, lock_held)) return false;
  if (close_error != 0) {
    error_ = close_error;
    failed_ = file;
  }
  return true;
}

bool ChronicleFiles::OpenForPrinter(const std::string& directory,
                                    const std::string& data_directory) {
  using F = ChronicleFile;
  for (F file : {F::kPersons, F::kPlaces, F::kNationalities, F::kOccupations, F::kEvents,
                 F::kPatrons, F::kPersonal})
    if (!Open(file == F::kPersonal ? data_directory : directory, file)) return false;
  return true;
}

bool ChronicleFiles::OpenForBrowser(const std::string& directory,
                                    const std::string& data_directory) {
  using F = ChronicleFile;
  for (F file : {F::kNationalities, F::kOccupations, F::kPlaces, F::kEvents, F::kPersons,
                 F::kPatrons, F::kFeasts, F::kPersonal})
    if (!Open(file == F::kPersonal ? data_directory : directory, file)) return false;
  return true;
}

void ChronicleFiles::Close() {
  for (FixedFile& file : fixed_) file.Close();
  for (IdxHandle& handle : handles_) {
    if (handle != 0) IdxClose(handle);
    handle = 0;
  }
}

IdxHandle ChronicleFiles::set(ChronicleFile file) const {
  return handles_[static_cast<int>(file)];
}

FixedFile& ChronicleFiles::fixed(ChronicleFile file) {
  return fixed_[IsFixed(file) ? static_cast<int>(file) : 0];
}

bool ChronicleFiles::ReadSaying(const std::string& directory, int style, int month, int day,
                                core::Text* text) {
  text->clear();
  bool nationalities_open = fixed_[1].is_open();
  fixed_[1].Close();
  FixedFile sayings;
  std::string record;
  if (sayings.Open(file_layer(), directory, kSayingsFile, kSayingRecordSize) &&
      sayings.Read(SayingRecordNumber(style, month, day), &record))
    *text = FixedRecordText(record);
  sayings.Close();
  return !nationalities_open || Open(directory, ChronicleFile::kNationalities);
}

bool ReadVariableRecord(IdxHandle set, RecordRef ref, std::string* stored) {
  static std::vector<std::uint8_t> buffer(kMaxVariableRecord);  // programs are single-threaded
  std::size_t count = 0;
  VarRead(set, ref, buffer, count);
  if (!IdxOk()) return false;
  stored->assign(reinterpret_cast<const char*>(buffer.data()), std::min(count, buffer.size()));
  return true;
}

void ForEachRecordOfDay(IdxHandle set, int key, DayKeyForm form, int month, int day,
                        const std::function<bool(RecordRef, std::string_view)>& visit) {
  const std::string search = form == DayKeyForm::kDayKey
                                 ? FirstDayKeyOf(month, day)
                                 : MonthDayKey(core::PackedDate::Of(0, month, day));
  std::string found = search;
  RecordRef ref = 0;
  IdxFindAtLeast(set, key, ref, found);
  std::string stored;
  while (IdxOk()) {
    // Both key forms start with month and day; "cccc" never matches a day.
    if (found.size() < 2 || static_cast<unsigned char>(found[0]) != month ||
        static_cast<unsigned char>(found[1]) != day)
      return;
    if (!ReadVariableRecord(set, ref, &stored)) return;
    if (!visit(ref, stored)) return;
    IdxStepNext(set, key, ref, found);
  }
}

}  // namespace store
