#include "browser/chronicle_day_source.h"

#include "core/packed_text.h"
#include "core/person_codes.h"
#include "platform/file_lock.h"
#include "store/chronicle_records.h"
#include "store/fixed_records.h"
#include "store/set_sharing.h"

namespace browser {

using core::UnpackText;
using store::ChronicleFile;
using store::DayKeyForm;

core::Text ChronicleDaySource::FixedText(ChronicleFile file, std::uint32_t number) {
  std::string record;
  if (number == 0 || !files_.fixed(file).is_open() || !files_.fixed(file).Read(number, &record))
    return {};
  if (!store::FixedRecordTextWhole(record)) {
    Damaged();
    return {};
  }
  return UnpackText(store::FixedRecordText(record));
}

core::Text ChronicleDaySource::Place(std::uint16_t number) {
  return FixedText(ChronicleFile::kPlaces, number);
}

core::Text ChronicleDaySource::Nationality(std::uint8_t number) {
  return FixedText(ChronicleFile::kNationalities, number);
}

bool ChronicleDaySource::Occupation(std::uint16_t number, core::Text* word,
                                    CategoryFlags* categories) {
  std::string record;
  store::FixedFile& file = files_.fixed(ChronicleFile::kOccupations);
  if (number == 0 || !file.is_open() || !file.Read(number, &record)) return false;
  if (!store::FixedRecordTextWhole(record, true)) return !Damaged();
  store::OccupationEntry entry = store::DecodeOccupation(record);
  *word = UnpackText(entry.word);
  for (std::size_t i = 0; i < categories->size(); ++i) (*categories)[i] = entry.categories[i];
  return true;
}

void ChronicleDaySource::WalkDay(
    store::IdxHandle set, int key, store::DayKeyForm form, int month, int day,
    const std::function<bool(store::RecordRef, std::string_view)>& visit) {
  store::ForEachRecordOfDay(set, key, form, month, day, visit);
  // The end of the index and a key not found end a walk normally.
  const std::uint16_t status = store::IdxError();
  if (status != 0 && (status < store::err::kExactNotFound || status > store::err::kPairNotFound))
    damage_ = status;
}

void ChronicleDaySource::Persons(PersonList kind, int month, int day,
                                 const Visit<PersonRecord>& visit) {
  const int key = kind == PersonList::kBirths ? store::kBirthKey : store::kDeathKey;
  WalkDay(files_.set(ChronicleFile::kPersons), key, DayKeyForm::kDayKey, month, day,
          [&](store::RecordRef, std::string_view stored) {
            store::PersonRecord p;
            if (!store::DecodePerson(stored, &p)) return Damaged();
            PersonRecord r;
            r.entry.birth = p.born;
            r.entry.death = p.died;
            r.entry.name = UnpackText(p.name);
            r.entry.description = UnpackText(p.description);
            core::ExpandPersonCodes(r.entry.description);
            const std::uint16_t place = kind == PersonList::kBirths ? p.born_place : p.died_place;
            r.entry.place_set = place != 0;
            r.entry.place = Place(place);
            r.entry.nationality1 = Nationality(p.nationalities[0]);
            r.entry.nationality2 = p.nationalities[1] ? Nationality(p.nationalities[1]) : "";
            r.first_occupation_set = p.occupations[0] != 0;
            for (std::uint16_t o : p.occupations) {
              core::Text word;
              CategoryFlags flags{};
              if (!Occupation(o, &word, &flags)) continue;
              r.entry.occupations.push_back(word);
              r.occupation_categories.push_back(flags);
            }
            return visit(r);
          });
}

void ChronicleDaySource::Events(int month, int day, const Visit<EventEntry>& visit) {
  WalkDay(files_.set(ChronicleFile::kEvents), store::kDayKeyNumber, DayKeyForm::kDayKey, month, day,
          [&](store::RecordRef, std::string_view stored) {
            store::EventRecord e;
            if (!store::DecodeEvent(stored, &e)) return Damaged();
            return visit({e.date, UnpackText(e.text)});
          });
}

void ChronicleDaySource::Patrons(int month, int day, const Visit<PatronEntry>& visit) {
  WalkDay(files_.set(ChronicleFile::kPatrons), store::kDayKeyNumber, DayKeyForm::kMonthDayKey,
          month, day, [&](store::RecordRef, std::string_view stored) {
            store::PatronRecord p;
            if (!store::DecodePatron(stored, &p)) return Damaged();
            return visit({UnpackText(p.name), UnpackText(p.description), UnpackText(p.birth),
                          UnpackText(p.death), UnpackText(p.lifetime)});
          });
}

void ChronicleDaySource::Feasts(int month, int day, const Visit<FeastEntry>& visit) {
  WalkDay(files_.set(ChronicleFile::kFeasts), store::kDayKeyNumber, DayKeyForm::kMonthDayKey, month,
          day, [&](store::RecordRef, std::string_view stored) {
            store::FeastRecord f;
            if (!store::DecodeFeast(stored, &f)) return Damaged();
            return visit({UnpackText(f.title), UnpackText(f.description)});
          });
}

bool ChronicleDaySource::PersonalUpToDate() {
  if (files_.set(ChronicleFile::kPersonal) == 0) return false;
  const std::uint64_t stamp = store::SetChangeStamp(files_.file_layer(), files_.locks(),
                                                    data_directory_, ChronicleFile::kPersonal);
  if (personal_seen_ && stamp == personal_stamp_) return true;
  personal_seen_ = true;
  personal_stamp_ = stamp;
  return files_.Reopen(data_directory_, ChronicleFile::kPersonal, true);
}

bool ChronicleDaySource::ReadPersonalSet(const std::function<void()>& read) {
  const auto lock = store::LockSet(files_.file_layer(), files_.locks(), data_directory_,
                                   ChronicleFile::kPersonal, std::nullopt, store::kReadLockWaitMs);
  if (lock->busy() || !PersonalUpToDate()) return false;
  read();
  return true;
}

void ChronicleDaySource::Personal(int month, int day, const Visit<PersonalEntry>& visit) {
  // While a writer is busy, or when the set is gone, the day shows without them.
  ReadPersonalSet([&] { WalkPersonalDay(month, day, visit); });
}

void ChronicleDaySource::WalkPersonalDay(int month, int day, const Visit<PersonalEntry>& visit) {
  WalkDay(files_.set(ChronicleFile::kPersonal), store::kDayKeyNumber, DayKeyForm::kDayKey, month,
          day, [&](store::RecordRef, std::string_view stored) {
            store::PersonalRecord e;
            if (!store::DecodePersonal(stored, &e)) return Damaged();
            return visit({e.date, e.name, {e.lines[0], e.lines[1], e.lines[2]}});
          });
}

core::Text ChronicleDaySource::Saying(int style, int month, int day) {
  // The sayings file is opened for this one read, with the nationalities file
  // closed meanwhile, so that no more files are open than the program needs.
  files_.fixed(ChronicleFile::kNationalities).Close();
  store::FixedFile sayings;
  core::Text text;
  if (sayings.Open(files_.file_layer(), directory_,
                   store::ChronicleFileName(ChronicleFile::kSayings), store::kSayingRecordSize)) {
    std::string record;
    if (sayings.Read(store::SayingRecordNumber(style, month, day), &record)) {
      if (store::FixedRecordTextWhole(record))
        text = UnpackText(store::FixedRecordText(record));
      else
        Damaged();
    }
    sayings.Close();
  }
  files_.Open(directory_, ChronicleFile::kNationalities);
  return text;
}

}  // namespace browser
