// Records of the five indexed chronicle sets: the stored byte form (a variable
// record of the set) and the decoded form the callers work with. Encoders and
// decoders stand side by side; decoders take the whole variable record as read
// and check every length against its end. Texts of the sets Kalvora1, 5, 6 and
// 7 are packed (core/packed_text.h) and are handed out packed; Kalvora8 holds
// plain code page 437 text. A date is stored as 5 bytes: 4, century, year,
// month, day (length 0 for the empty date). Numbers are little-endian.
//
// Person (Kalvora1):
//   0        1      n = length of the rest
//   1        5      birth date
//   6        5      date of death
//   11       2      birth place: Kalvora4.Dat record number, 0 = none
//   13       2      place of death, 0 = none
//   15       1      first nationality: Kalvora2.Dat record number, 0 = none
//   16       1      second nationality, 0 = none
//   17       1      k = number of occupations, 0-3
//   18       2k     occupations: Kalvora3.Dat record numbers
//   18+2k    1+a    name, length-prefixed (decoded: at most 31)
//   19+2k+a  1+b    description with person codes (decoded: at most 46)
//
// Event (Kalvora5):
//   0  1    n = length of the rest
//   1  5    date of the event
//   6  1+t  text (decoded: at most 255; the record limit leaves 249)
//
// Name patron (Kalvora6):
//   0  1    n = length of the rest
//   1  3    day key: 2, month, day
//   4  5    lengths of name, description, birth, death, lifetime parts
//   9  1+t  the five parts one after the other, t = their total
//           (decoded at most 19, 61, 45, 48, 34)
//
// Feast (Kalvora7):
//   0  1    n = length of the rest
//   1  3    day key: 2, month, day
//   4  2    lengths of title and description parts
//   6  1+t  both parts, t = their total (decoded at most 19 and 47)
//
// Personal event (Kalvora8), plain text:
//   0   1   n = 15 + t, the size of the whole stored record
//   1   4   entry number
//   5   5   date of the event
//   10  4   lengths of name, line 1, line 2, line 3
//   14  1   t = sum of the four lengths
//   15  t   name (at most 30), then lines 1-3 (at most 59 each)
//
// A decoder returns false for a record whose lengths run past its end or whose
// dates are not 0 or 4 bytes long; the decoded record is then zeroed. A stored
// field longer than its decoded slot is cut to the slot. Encoders cut fields to
// their slots and return the bytes to store.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/dates.h"
#include "core/text.h"

namespace store {

struct PersonRecord {
  core::PackedDate born;
  core::PackedDate died;
  std::uint16_t born_place = 0;  // Kalvora4.Dat record numbers, 0 = none
  std::uint16_t died_place = 0;
  std::array<std::uint8_t, 2> nationalities{};  // Kalvora2.Dat, 0 = none
  std::array<std::uint16_t, 3> occupations{};   // Kalvora3.Dat, 0 = absent
  core::Text name;                              // packed
  core::Text description;                       // packed, with person codes
  bool operator==(const PersonRecord&) const = default;
};

struct EventRecord {
  core::PackedDate date;
  core::Text text;  // packed
  bool operator==(const EventRecord&) const = default;
};

struct PatronRecord {
  std::uint8_t month = 0;
  std::uint8_t day = 0;
  core::Text name, description, birth, death, lifetime;  // packed each
  bool operator==(const PatronRecord&) const = default;
};

struct FeastRecord {
  std::uint8_t month = 0;
  std::uint8_t day = 0;
  core::Text title, description;  // packed each
  bool operator==(const FeastRecord&) const = default;
};

struct PersonalRecord {
  std::uint32_t entry_number = 0;
  core::PackedDate date;
  core::Text name;                    // plain, at most 30
  std::array<core::Text, 3> lines{};  // plain, at most 59 each
  bool operator==(const PersonalRecord&) const = default;
};

// Persons and events with their texts as views into the stored bytes (valid
// as long as those are), for scans that look at every record without copying
// it. The same decoders fill the records above.
struct PersonView {
  core::PackedDate born;
  core::PackedDate died;
  std::uint16_t born_place = 0;
  std::uint16_t died_place = 0;
  std::array<std::uint8_t, 2> nationalities{};
  std::array<std::uint16_t, 3> occupations{};
  std::string_view name;         // packed, cut to its slot
  std::string_view description;  // packed, with person codes, cut to its slot
};

struct EventView {
  core::PackedDate date;
  std::string_view text;  // packed, cut to its slot
};

// Slot widths of the decoded forms.
namespace slot {
constexpr std::size_t kPersonName = 31, kPersonDescription = 46;
constexpr std::size_t kEventText = 255;
constexpr std::size_t kPatronName = 19, kPatronDescription = 61, kPatronBirth = 45,
                      kPatronDeath = 48, kPatronLifetime = 34;
constexpr std::size_t kFeastTitle = 19, kFeastDescription = 47;
constexpr std::size_t kPersonalName = 30, kPersonalLine = 59;
}  // namespace slot

// Largest stored text of an event: 255 bytes of record less the date and the
// text's own length byte.
constexpr std::size_t kMaxStoredEventText = 249;

std::string EncodePerson(const PersonRecord& person);
bool DecodePerson(std::string_view stored, PersonRecord* person);
bool DecodePersonView(std::string_view stored, PersonView* person);

std::string EncodeEvent(const EventRecord& event);
bool DecodeEvent(std::string_view stored, EventRecord* event);
bool DecodeEventView(std::string_view stored, EventView* event);

std::string EncodePatron(const PatronRecord& patron);
bool DecodePatron(std::string_view stored, PatronRecord* patron);

std::string EncodeFeast(const FeastRecord& feast);
bool DecodeFeast(std::string_view stored, FeastRecord* feast);

std::string EncodePersonal(const PersonalRecord& entry);
bool DecodePersonal(std::string_view stored, PersonalRecord* entry);

}  // namespace store
