#include "sheets/sheet_source.h"

#include "core/names.h"
#include "core/packed_text.h"
#include "core/person_clause.h"
#include "core/person_codes.h"
#include "store/chronicle_records.h"
#include "store/event_text.h"
#include "store/fixed_records.h"
#include "store/idx_engine.h"

namespace sheets {

using store::ChronicleFile;
using store::DayKeyForm;

namespace {

void Append(core::Text& text, std::string_view more) {
  const std::size_t room = text.size() < 255 ? 255 - text.size() : 0;
  text.append(more.substr(0, room));
}

}  // namespace

core::Text PersonText(const core::Text& natural_name, bool first_occupation,
                      const core::Text& nationality1, const core::Text& nationality2,
                      const std::vector<core::Text>& occupations, const core::Text& place) {
  core::Text text = natural_name;
  if (first_occupation)
    Append(text, core::OccupationClause(nationality1, nationality2, occupations));
  if (!place.empty()) {
    Append(text, " (");
    Append(text, place);
    Append(text, ")");
  }
  return text;
}

bool StoreSheetSource::Damaged() {
  damage_ = store::err::kSetDamaged;
  return true;
}

void StoreSheetSource::WalkDay(
    store::IdxHandle set, int key, DayKeyForm form, int month, int day,
    const std::function<bool(store::RecordRef, std::string_view)>& visit) {
  store::ForEachRecordOfDay(set, key, form, month, day, visit);
  // The end of the index and a key not found end a walk normally.
  const std::uint16_t status = store::IdxError();
  if (status != 0 && (status < store::err::kExactNotFound || status > store::err::kPairNotFound))
    damage_ = status;
}

core::Text StoreSheetSource::FixedText(ChronicleFile file, std::uint32_t number) {
  std::string record;
  store::FixedFile& fixed = files_.fixed(file);
  if (number == 0 || !fixed.is_open() || !fixed.Read(number, &record)) return {};
  if (!store::FixedRecordTextWhole(record, file == ChronicleFile::kOccupations)) {
    Damaged();
    return {};
  }
  if (file == ChronicleFile::kOccupations)
    return core::UnpackText(store::DecodeOccupation(record).word);
  return core::UnpackText(store::FixedRecordText(record));
}

std::vector<SheetEvent> StoreSheetSource::Events(int month, int day) {
  std::vector<SheetEvent> events;
  WalkDay(files_.set(ChronicleFile::kEvents), store::kDayKeyNumber, DayKeyForm::kDayKey, month, day,
          [&](store::RecordRef, std::string_view stored) {
            store::EventRecord e;
            if (!store::DecodeEvent(stored, &e)) return Damaged();
            events.push_back({e.date, store::JoinEventLines(core::UnpackText(e.text))});
            return true;
          });
  return events;
}

std::vector<SheetPerson> StoreSheetSource::Persons(PersonList list, int month, int day) {
  std::vector<SheetPerson> persons;
  const bool births = list == PersonList::kBirths;
  WalkDay(
      files_.set(ChronicleFile::kPersons), births ? store::kBirthKey : store::kDeathKey,
      DayKeyForm::kDayKey, month, day, [&](store::RecordRef, std::string_view stored) {
        store::PersonRecord p;
        if (!store::DecodePerson(stored, &p)) return Damaged();
        std::vector<core::Text> occupations;
        const bool first_occupation = p.occupations[0] != 0;
        if (first_occupation) {
          for (std::uint16_t o : p.occupations) {
            if (o == 0) continue;
            core::Text word = FixedText(ChronicleFile::kOccupations, o);
            if (!word.empty()) occupations.push_back(word);
          }
        }
        SheetPerson person;
        person.date = births ? p.born : p.died;
        person.text = PersonText(
            core::NaturalName(core::UnpackText(p.name)), first_occupation,
            first_occupation ? FixedText(ChronicleFile::kNationalities, p.nationalities[0]) : "",
            first_occupation ? FixedText(ChronicleFile::kNationalities, p.nationalities[1]) : "",
            occupations, FixedText(ChronicleFile::kPlaces, births ? p.born_place : p.died_place));
        person.description = core::UnpackText(p.description);
        core::ExpandPersonCodes(person.description);
        persons.push_back(std::move(person));
        return true;
      });
  return persons;
}

std::vector<SheetPatron> StoreSheetSource::Patrons(int month, int day) {
  std::vector<SheetPatron> patrons;
  WalkDay(files_.set(ChronicleFile::kPatrons), store::kDayKeyNumber, DayKeyForm::kMonthDayKey,
          month, day, [&](store::RecordRef, std::string_view stored) {
            store::PatronRecord p;
            if (!store::DecodePatron(stored, &p)) return Damaged();
            patrons.push_back({core::UnpackText(p.name), core::UnpackText(p.description),
                               core::UnpackText(p.birth), core::UnpackText(p.death),
                               core::UnpackText(p.lifetime)});
            return true;
          });
  return patrons;
}

}  // namespace sheets
