#include "core/screen_frames.h"

#include <array>
#include <string>

#include "base/cp437.h"
#include "core/colour_roles.h"
#include "core/console.h"
#include "core/screen_write.h"
#include "platform/textscreen.h"

namespace core {
namespace {

constexpr std::array<std::string_view, kMessageCount> kMessages = {
    "Blatt wird erstellt...",
    "Druck abgebrochen!",
    "Blatt gedruckt",
    "Ungültiges Datum!",
    "Eingabe obligatorisch!",
    "Laufwerk nicht definiert",
    "Laufwerk ungültig (C..Z)",
    "Eintrag neuerfassen",
    "Eintrag gefunden",
    "Eintrag gelöscht!",
    "Eintrag gespeichert",
    "Kann Eintrag nicht löschen!",
    "Nummer zu hoch ──\x10 angepasst",
    "Blatt wird gedruckt...",
    "Bitte warten...",
    "Land nicht gefunden",
    "Seite     Bereich",
    "Eintrag nicht gespeichert!",
    "Nummer vergeben ──\x10",
    "Eintrag anderswo geändert!",
    "Eintrag anderswo gelöscht!",
};

// Key help 9 names the disk letter between its two parts.
constexpr std::array<std::string_view, kKeysCount> kKeys = {
    "[\x18] [\x19] Option auswählen [Return]    [F1] Hilfe",
    "[\x18] [\x19] Datei auswählen [Return]   [Esc] Zurück",
    "[\x18] [\x19] Abschnitt auswählen [Return]      [Esc]",
    "[F1] Index   [\x18] [\x19] Blättern  [\x1b] [\x1a] Referenz",
    "[Esc] zurück ins Hauptmenü",
    "[\x18] [\x19] Attribut wählen [Return]   [Esc] Zurück",
    "[Leertaste] Auswahl   [F10] Probedruck    [Esc]",
    "[Leertaste] Auswahl  [Return]      [Esc] Zurück",
    "Diskette ",
    "Komplettes Verzeichnis inkl. Laufwerk eingeben",
    "[Esc] zurück ins DOS",
    "[F2] Neue Nummer   [F5] Liste erfasster Nummern",
    "[Shift/F3] Bestehenden Satz löschen",
    "[PgUp] [PgDn] [\x18] [\x19] Eintrag anwählen [Return]",
    "[Return] Ok, neuer Versuch      [Esc] Abbrechen",
    "[Return] Ok, weiter             [Esc] Abbrechen",
    "[Esc] Abbrechen, wenn Bereich fertig",
};
constexpr std::string_view kDiskTail = " in Laufwerk A oder B legen [Return]";

constexpr int kStatusRow = platform::kScreenRows;
constexpr int kSpinnerColumn = 29;
constexpr char kSpinnerCycle[4] = {'|', '/', '\xC4', '\\'};
void OpenFrame(Console& console, std::string_view title, int column, int row, int width, int height,
               std::uint8_t frame, std::uint8_t title_colour) {
  if (title.size() > 30) title = title.substr(0, 30);
  DrawBox(console, 0, column, row, width, height, frame, true);
  PaintAttr(console, column + 1, row + 1, title_colour, width - 2);
  WriteAt(console, column + (width - static_cast<int>(title.size())) / 2, row + 1, title_colour,
          title);
  std::string separator(static_cast<std::size_t>(width), '\xC4');
  separator.front() = '\xC3';
  separator.back() = '\xB4';
  WriteAt(console, column, row + 2, frame, separator);
  DrawShadow(console, column, row, column + width - 1, row + height - 1);
}

}  // namespace

void OpenMenuFrame(Console& console, std::string_view title, int column, int row, int width,
                   int height) {
  OpenFrame(console, title, column, row, width, height, ColourOf(console, Role::kMenuFrame),
            ColourOf(console, Role::kMenuTitle));
}

void OpenDialogFrame(Console& console, std::string_view title, int column, int row, int width,
                     int height) {
  OpenFrame(console, title, column, row, width, height, ColourOf(console, Role::kDialogFrame),
            ColourOf(console, Role::kDialogTitle));
}

void SetDesktopTitle(Console& console, const Text& title) {
  console.desktop_title = title;
}

void DrawDesktop(Console& console) {
  ClearScreen(console);
  std::uint8_t title = ColourOf(console, Role::kTitleLine);
  WriteAt(console, 1, 1, title, std::string(platform::kScreenColumns, ' '));
  WriteAt(console, 2, 1, title, console.desktop_title.substr(0, 65));
  WriteAt(console, 68, 1, title, kVersionText);
  std::string shade(platform::kScreenColumns, kShadeCharacter);
  for (int row = 2; row <= 24; ++row)
    WriteAt(console, 1, row, ColourOf(console, Role::kDesktop), shade);
  WriteAt(console, 1, kStatusRow, ColourOf(console, Role::kStatusLine),
          std::string(platform::kScreenColumns, ' '));
  WriteAt(console, 31, kStatusRow, ColourOf(console, Role::kStatusLine), "\xB3");
}

const Text& MessageText(int number) {
  static const auto* texts = [] {
    auto* converted = new std::array<Text, kMessageCount + 1>;
    for (int i = 0; i < kMessageCount; ++i) (*converted)[i + 1] = base::Utf8ToCp437(kMessages[i]);
    return converted;
  }();
  return (*texts)[number >= 1 && number <= kMessageCount ? number : 0];
}

Text KeysText(int number, char disk_letter) {
  if (number < 1 || number > kKeysCount) return {};
  Text text = base::Utf8ToCp437(kKeys[number - 1]);
  if (number == 9) text += disk_letter + base::Utf8ToCp437(kDiskTail);
  return text;
}

void ShowMessage(Console& console, int number) {
  WriteField(console, kMessageColumn, kStatusRow, kMessageWidth,
             ColourOf(console, Role::kStatusLine), MessageText(number));
  console.screen().Present();
}

void ShowMessage(Console& console, int number, const Text& tail) {
  WriteField(console, kMessageColumn, kStatusRow, kMessageWidth,
             ColourOf(console, Role::kStatusLine), MessageText(number) + " " + tail);
  console.screen().Present();
}

void ShowKeys(Console& console, int number, char disk_letter) {
  Text text = KeysText(number, disk_letter);
  CutText(text, kKeysWidth);
  text.resize(kKeysWidth, ' ');
  std::uint8_t plain = ColourOf(console, Role::kStatusLine);
  std::uint8_t key = ColourOf(console, Role::kStatusKey);
  bool inside = false;
  for (int i = 0; i < kKeysWidth; ++i) {
    char c = text[static_cast<std::size_t>(i)];
    char shown[1] = {c};
    if (c == '[' || c == ']') {
      inside = c == '[';
      shown[0] = ' ';
      WriteAt(console, kKeysColumn + i, kStatusRow, plain, std::string_view(shown, 1));
    } else {
      WriteAt(console, kKeysColumn + i, kStatusRow, inside ? key : plain,
              std::string_view(shown, 1));
    }
  }
}

void Spinner(Console& console) {
  char shown[1] = {kSpinnerCycle[console.spinner_step]};
  WriteAt(console, kSpinnerColumn, kStatusRow, ColourOf(console, Role::kStatusLine),
          std::string_view(shown, 1));
  console.spinner_step = (console.spinner_step + 1) % 4;
  console.screen().Present();
}

}  // namespace core
