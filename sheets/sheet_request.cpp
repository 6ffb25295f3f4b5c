#include "sheets/sheet_request.h"

#include <charconv>

#include "base/cp437.h"
#include "core/date_parse.h"
#include "render/printer_types.h"

namespace sheets {

namespace ps = store::printer_setting;

namespace {

const char kBadDate[] = "Ung\x81ltiges Datum!";
const char kRequired[] = "Eingabe obligatorisch!";

bool ParseNumber(const std::string& text, int low, int high, int* value) {
  int v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || v < low || v > high) return false;
  *value = v;
  return true;
}

// "DD.MM", a day valid in the leap year 1988.
bool ParseDayMonth(const std::string& text, int* month, int* day) {
  const std::size_t dot = text.find('.');
  if (dot == std::string::npos) return false;
  std::string day_text = text.substr(0, dot), month_text = text.substr(dot + 1);
  if (!month_text.empty() && month_text.back() == '.') month_text.pop_back();
  int d = 0, m = 0;
  if (!ParseNumber(day_text, 1, 31, &d) || !ParseNumber(month_text, 1, 12, &m)) return false;
  if (!core::IsValidDate(core::PackedDate::Of(1988, m, d), true)) return false;
  *month = m;
  *day = d;
  return true;
}

bool ParseBirthDate(const std::string& text, core::PackedDate* date) {
  const std::optional<core::PackedDate> parsed = core::ParseDate(text);
  if (!parsed || !core::IsValidDate(*parsed, true)) return false;
  *date = *parsed;
  return true;
}

// The dialog's messages, with what the command line lacks or gave.
std::string Required(const char* option) {
  return std::string(kRequired) + " (" + option + ")";
}
std::string BadDate(const std::string& option, const std::string& value) {
  return std::string(kBadDate) + " (" + option + " " + base::Utf8ToCp437(value) + ")";
}
// An unknown option ("--colour") or a word that belongs to none.
std::string Unknown(const std::string& word) {
  const bool option = word.rfind("--", 0) == 0 || word.rfind('/', 0) == 0;
  return (option ? "unbekannte Option: " : "unerwartetes Argument: ") + base::Utf8ToCp437(word);
}

bool IsValueOption(const std::string& option) {
  static const char* const kOptions[] = {"--day",        "--born",  "--name",    "--given",
                                         "--family",     "--place", "--age",     "--printer",
                                         "--resolution", "--font",  "--patrons", "--follow-titles",
                                         "--output",     "--dir",   "--data"};
  for (const char* known : kOptions)
    if (option == known) return true;
  return false;
}

bool ParseFont(const std::string& text, int* font) {
  if (ParseNumber(text, 0, kSheetFontCount - 1, font)) return true;
  for (int i = 0; i < kSheetFontCount; ++i) {
    if (text == kSheetFontNames[static_cast<std::size_t>(i)]) {
      *font = i;
      return true;
    }
  }
  return false;
}

}  // namespace

bool ParseSheetRequest(const std::vector<std::string>& args, const store::PrinterSettings& settings,
                       SheetRequest* request, std::string* error) {
  SheetRequest r;
  r.printer_type = settings[ps::kPrinterType] <= 8 ? settings[ps::kPrinterType] : 0;
  r.resolution = settings[ps::kResolution] <= 3 ? settings[ps::kResolution] : 0;
  r.daily.events = settings[ps::kDailyEvents] != 0;
  r.daily.births = settings[ps::kDailyBirths] != 0;
  r.daily.deaths = settings[ps::kDailyDeaths] != 0;
  r.daily.patrons = PatronChoiceOf(settings[ps::kDailyPatrons]);
  r.daily.font = settings[ps::kDailyFont] % kSheetFontCount;
  r.daily.follow_titles = settings[ps::kDailyTitleFollowing] != 0;
  r.birthday.patrons = PatronChoiceOf(settings[ps::kBirthdayPatrons]);
  r.birthday.font = settings[ps::kBirthdayFont] % kSheetFontCount;
  r.birthday.life_so_far = settings[ps::kBirthdayOutput] != 0;
  r.birthday.follow_titles = settings[ps::kBirthdayTitleFollowing] != 0;
  r.birth.patrons = PatronChoiceOf(settings[ps::kBirthPatrons]);
  r.birth.font = settings[ps::kBirthSheetFont] % kSheetFontCount;
  r.birth.follow_titles = settings[ps::kBirthTitleFollowing] != 0;

  const auto fail = [error](std::string message) {
    *error = std::move(message);
    return false;
  };
  if (args.empty()) return fail(kRequired);
  if (args[0] == "daily")
    r.kind = SheetKind::kDaily;
  else if (args[0] == "birthday")
    r.kind = SheetKind::kBirthday;
  else if (args[0] == "birth")
    r.kind = SheetKind::kBirth;
  else
    return fail("unbekanntes Blatt: " + base::Utf8ToCp437(args[0]));

  bool have_day = false, have_born = false, have_age = false;
  int font = -1, patrons = -1, titles = -1;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& option = args[i];
    if (option == "/NC" || option == "/nc" || option == "/Nc" || option == "/nC") {
      r.no_credit = true;
      continue;
    }
    if (i + 1 >= args.size()) {
      // The last word: a known option without its value, or anything else,
      // is named.
      if (IsValueOption(option)) return fail(base::Utf8ToCp437(option) + " braucht einen Wert");
      return fail(Unknown(option));
    }
    const std::string& value = args[++i];
    const core::Text text = base::Utf8ToCp437(value).substr(0, 25);
    if (option == "--day" && r.kind == SheetKind::kDaily) {
      if (!ParseDayMonth(value, &r.daily.month, &r.daily.day)) return fail(BadDate(option, value));
      have_day = true;
    } else if (option == "--born" && r.kind != SheetKind::kDaily) {
      if (!ParseBirthDate(value, &r.birthday.born)) return fail(BadDate(option, value));
      r.birth.born = r.birthday.born;
      have_born = true;
    } else if (option == "--name" && r.kind == SheetKind::kBirthday) {
      r.birthday.name = text;
    } else if (option == "--given" && r.kind == SheetKind::kBirth) {
      r.birth.given = text.substr(0, 18);
    } else if (option == "--family" && r.kind == SheetKind::kBirth) {
      r.birth.family = text.substr(0, 18);
    } else if (option == "--place" && r.kind != SheetKind::kDaily) {
      r.birthday.place = r.birth.place = text;
    } else if (option == "--age" && r.kind == SheetKind::kBirthday) {
      if (!ParseNumber(value, 0, 99, &r.birthday.age))
        return fail("--age braucht eine Zahl 1-99, nicht " + base::Utf8ToCp437(value));
      have_age = r.birthday.age > 0;
    } else if (option == "--printer") {
      if (!ParseNumber(value, 0, 8, &r.printer_type))
        return fail("--printer braucht einen Druckertyp 0-8, nicht " + base::Utf8ToCp437(value));
    } else if (option == "--resolution") {
      if (!render::ParseResolution(value, &r.resolution))
        return fail("--resolution braucht 0-3 oder 300, 150, 100, 75 (dpi), nicht " +
                    base::Utf8ToCp437(value));
    } else if (option == "--font") {
      if (!ParseFont(value, &font)) return fail("unbekannte Schrift: " + base::Utf8ToCp437(value));
    } else if (option == "--patrons") {
      if (value == "alle")
        patrons = 0;
      else if (value == "komplette")
        patrons = 1;
      else if (value == "keine")
        patrons = 2;
      else
        return fail("unbekannte Auswahl: " + base::Utf8ToCp437(value));
    } else if (option == "--follow-titles") {
      if (value == "ja")
        titles = 1;
      else if (value == "nein")
        titles = 0;
      else
        return fail("unbekannte Auswahl: " + base::Utf8ToCp437(value));
    } else if (option == "--output") {
      if (value.empty() || value.rfind("--", 0) == 0)
        return fail("--output braucht einen Dateinamen");
      r.output = value;
    } else if (option == "--dir") {
      r.directory = value;
    } else if (option == "--data" && r.kind == SheetKind::kBirthday) {
      if (value == "alle")
        r.birthday.life_so_far = false;
      else if (value == "bisher")
        r.birthday.life_so_far = true;
      else
        return fail("unbekannte Auswahl: " + base::Utf8ToCp437(value));
    } else {
      return fail(Unknown(option));
    }
  }
  if (r.kind == SheetKind::kDaily && !have_day) return fail(Required("--day TT.MM"));
  if (r.kind != SheetKind::kDaily && !have_born) return fail(Required("--born TT.MM.JJJJ"));
  if (r.kind == SheetKind::kBirthday && !have_age) return fail(Required("--age 1-99"));
  if (r.kind == SheetKind::kBirthday &&
      !core::IsValidDate(core::PackedDate::Of(core::YearOf(r.birthday.born) + r.birthday.age, 3, 1),
                         true))
    return fail(std::string(kBadDate) + " (der Geburtstag liegt nach 2099)");
  if (font >= 0) r.daily.font = r.birthday.font = r.birth.font = font;
  if (patrons >= 0)
    r.daily.patrons = r.birthday.patrons = r.birth.patrons = PatronChoiceOf(patrons);
  if (titles >= 0)
    r.daily.follow_titles = r.birthday.follow_titles = r.birth.follow_titles = titles == 1;
  *request = r;
  return true;
}

SheetJob JobOfRequest(SheetSource& source, const SheetRequest& request) {
  switch (request.kind) {
    case SheetKind::kDaily:
      return DailySheetJob(source, request.daily, request.printer_type, request.no_credit);
    case SheetKind::kBirthday:
      return BirthdaySheetJob(source, request.birthday, request.printer_type, request.no_credit);
    default:
      return BirthSheetJob(source, request.birth, request.printer_type, request.no_credit);
  }
}

}  // namespace sheets
