// The day source over the open chronicle files: the records of a day from the
// indexes, decoded, unpacked, with the person codes expanded and the place,
// nationality and occupation references looked up.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "browser/day_source.h"
#include "store/chronicle_sets.h"
#include "store/idx_engine.h"

namespace browser {

class ChronicleDaySource : public DaySource {
 public:
  // `files` must stay open while the source is used; `directory` is where the
  // sayings file is opened from for each saying read, data_directory where
  // Kalvora8 lies. Kalvora8 may be written by the sheet printer meanwhile: each
  // walk of it holds the set's shared lock and first reopens the set when its
  // files changed since the last walk.
  ChronicleDaySource(store::ChronicleFiles& files, std::string directory,
                     std::string data_directory)
      : files_(files),
        directory_(std::move(directory)),
        data_directory_(std::move(data_directory)) {}
  ChronicleDaySource(store::ChronicleFiles& files, const std::string& directory)
      : ChronicleDaySource(files, directory, directory) {}

  void Persons(PersonList kind, int month, int day, const Visit<PersonRecord>& visit) override;
  void Events(int month, int day, const Visit<EventEntry>& visit) override;
  void Patrons(int month, int day, const Visit<PatronEntry>& visit) override;
  void Feasts(int month, int day, const Visit<FeastEntry>& visit) override;
  void Personal(int month, int day, const Visit<PersonalEntry>& visit) override;
  core::Text Saying(int style, int month, int day) override;

  // Runs `read` over the personal events as they are on disk now: under the
  // shared lock of the set, reopened when another program changed it. False
  // (and `read` not run) while a writer is busy or when the set is gone.
  bool ReadPersonalSet(const std::function<void()>& read);

  // The engine error that damaged what the walks read since the last call of
  // TakeDamage (10190 for a record that does not decode, the engine's code for
  // a failed step), 0 when all was whole; the next walks start clean.
  std::uint16_t TakeDamage() {
    const std::uint16_t code = damage_;
    damage_ = 0;
    return code;
  }
  // Damage another reader of the same files met (a search), for TakeDamage.
  void NoteDamage(std::uint16_t code) {
    if (damage_ == 0) damage_ = code;
  }

  // Fixed-record look-ups; "" when the number is 0 or the record unreadable.
  core::Text Place(std::uint16_t number);
  core::Text Nationality(std::uint8_t number);
  bool Occupation(std::uint16_t number, core::Text* word, CategoryFlags* categories);

 private:
  core::Text FixedText(store::ChronicleFile file, std::uint32_t number);
  // False when a writer held the set too long or it would not open again.
  bool PersonalUpToDate();
  void WalkPersonalDay(int month, int day, const Visit<PersonalEntry>& visit);
  // ForEachRecordOfDay, keeping its failure for TakeDamage.
  void WalkDay(store::IdxHandle set, int key, store::DayKeyForm form, int month, int day,
               const std::function<bool(store::RecordRef, std::string_view)>& visit);
  // Notes a record that does not decode; true so that the walk goes on.
  bool Damaged() {
    damage_ = store::err::kSetDamaged;
    return true;
  }

  store::ChronicleFiles& files_;
  std::string directory_;
  std::string data_directory_;
  bool personal_seen_ = false;
  std::uint64_t personal_stamp_ = 0;
  std::uint16_t damage_ = 0;
};

}  // namespace browser
