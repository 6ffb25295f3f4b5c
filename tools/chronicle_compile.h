// Turns parsed sources into the records of the chronicle files: derives the
// nationality and place tables (one record per distinct word, in order of first
// use), numbers the occupations in source order, puts the person codes into
// descriptions, packs every text and checks every limit of the stored form.
// Every row that breaks a limit is reported with its origin; nothing is
// compiled then.
#pragma once

#include <array>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "store/chronicle_records.h"
#include "store/fixed_records.h"
#include "tools/chronicle_source.h"

namespace tools {

// Packed-byte limits of the stored texts.
namespace limit {
constexpr std::size_t kPersonName = 31, kPersonDescription = 46;
constexpr std::size_t kPlace = 40, kNationality = 12, kOccupation = 20;
constexpr std::size_t kEventText = store::kMaxStoredEventText;
constexpr std::size_t kPatronName = 19, kPatronDescription = 61, kPatronBirth = 45,
                      kPatronDeath = 48, kPatronLifetime = 34;
constexpr std::size_t kFeastTitle = 19, kFeastDescription = 47;
constexpr std::size_t kSaying = 107;
constexpr std::size_t kNationalities = 255, kOccupations = 3, kNationalitiesPerPerson = 2;
constexpr std::size_t kTableRecords = 65535;
}  // namespace limit

struct CompiledChronicle {
  std::vector<core::Text> nationalities;  // packed, record n at index n - 1
  std::vector<store::OccupationEntry> occupations;
  std::vector<core::Text> places;
  std::array<core::Text, 2 * store::kSayingsPerStyle> sayings;  // packed "text@author"
  std::vector<store::PersonRecord> persons;
  std::vector<store::EventRecord> events;
  std::vector<store::PatronRecord> patrons;
  std::vector<store::FeastRecord> feasts;
};

// The steps of CompileChronicle, for a build that reads the persons in
// slices: the occupations (numbered in source order), the persons slice by
// slice in source order (PersonCompiler), then the events, patrons, feasts
// and sayings. Each step only adds to errors; a chronicle compiles when none
// of them added one.
void CompileOccupationTable(const ChronicleSource& source, CompiledChronicle* compiled,
                            std::map<core::Text, std::uint16_t>* numbers,
                            std::vector<SourceError>* errors);
void CompileDayRecords(const ChronicleSource& source, CompiledChronicle* compiled,
                       std::vector<SourceError>* errors);

struct PreparedPerson;  // a person packed, before its table numbers are known

// Compiles persons slice by slice, numbering the places and nationalities of
// the derived tables in order of first use.
class PersonCompiler {
 public:
  static constexpr std::size_t kSlice = 65536;
  PersonCompiler(const std::map<core::Text, std::uint16_t>& occupations,
                 std::vector<core::Text>* places, std::vector<core::Text>* nationalities,
                 std::vector<SourceError>* errors);
  ~PersonCompiler();
  // The next persons in source order; those that compile are added to out.
  void Compile(const SourcePerson* persons, std::size_t count,
               std::vector<store::PersonRecord>* out);

 private:
  const std::map<core::Text, std::uint16_t>& occupations_;
  std::vector<core::Text>* places_;
  std::vector<core::Text>* nationalities_;
  std::vector<SourceError>* errors_;
  std::unordered_map<core::Text, std::uint32_t> place_index_, nationality_index_;
  std::vector<PreparedPerson> prepared_;
};

// False with errors when any row breaks a rule.
bool CompileChronicle(const ChronicleSource& source, CompiledChronicle* compiled,
                      std::vector<SourceError>* errors);

// The reverse: the sources a compiled chronicle stands for (texts unpacked,
// codes expanded, table numbers replaced by their words). Numbers that point
// nowhere become empty words.
ChronicleSource DecompileChronicle(const CompiledChronicle& compiled);

}  // namespace tools
