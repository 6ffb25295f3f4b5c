#include "browser/search_dialog.h"

#include <string>

#include "browser/browser_dialogs.h"
#include "browser/graphics_field.h"
#include "core/signals.h"

namespace browser {
namespace {

namespace cmd = core::cmd;
using core::Text;

constexpr int kBlack = 0, kRed = 4, kGrey = 7, kWhite = 15;

const char kOneFieldHint[] =
    "\x12 Enter \x12 Suchen               \x12 Esc \x12 Zur\x81"
    "ck...";
const char kFieldsHint[] =
    "\x12 \x18 \x12 \x12 \x19 \x12 Feld    \x12 Enter \x12 Suchen    \x12 Esc \x12 Zur\x81"
    "ck...";

struct Field {
  const char* label;
  int y;
  Text* text = nullptr;  // text field
  int max_length = 0;
  int* number = nullptr;  // number field
  int limit = 0;
  int width = 0;
};

struct DialogLayout {
  int x1, y1, x2, y2, line_y;  // line_y: the line above the hint
  const char* title;
  int field_x;
  const char* hint;
  std::vector<Field> fields;
};

DialogLayout LayoutOf(SearchKind kind, SearchTerms& t) {
  switch (kind) {
    case SearchKind::kFeasts:
      return {200,
              50,
              570,
              125,
              105,
              "Feier-/Gedenktag suchen",
              310,
              kOneFieldHint,
              {{"Land :", 80, &t.feast, 30}}};
    case SearchKind::kPatrons:
      return {200,
              50,
              570,
              125,
              105,
              "Namenspatron suchen",
              310,
              kOneFieldHint,
              {{"Name :", 80, &t.patron, 30}}};
    case SearchKind::kEvents: {
      DialogLayout d{180, 50, 590, 182, 162, "Ereignis suchen", 320, kFieldsHint, {}};
      static const char* labels[5] = {
          "Stichwort 1 :", "Stichwort 2 :", "Stichwort 3 :", "Stichwort 4 :", "Stichwort 5 :"};
      for (std::size_t i = 0; i < 5; ++i)
        d.fields.push_back({labels[i], 80 + 15 * static_cast<int>(i), &t.keywords[i], 30});
      return d;
    }
    case SearchKind::kPersons: {
      PersonSearchTerms& p = t.person;
      return {180,
              50,
              590,
              265,
              245,
              "Person suchen",
              335,
              kFieldsHint,
              {{"Name            :", 80, &p.name, 30},
               {"Geboren   Tag   :", 100, nullptr, 0, &p.birth_day, 31, 2},
               {"          Monat :", 115, nullptr, 0, &p.birth_month, 12, 2},
               {"          Jahr  :", 130, nullptr, 0, &p.birth_year, 2100, 4},
               {"Gestorben Tag   :", 150, nullptr, 0, &p.death_day, 31, 2},
               {"          Monat :", 165, nullptr, 0, &p.death_month, 12, 2},
               {"          Jahr  :", 180, nullptr, 0, &p.death_year, 2100, 4},
               {"Nationalit\x84t    :", 200, &p.nationality, 15},
               {"Beruf           :", 220, &p.occupation, 30}}};
    }
    case SearchKind::kPersonal:
      return {180,
              50,
              590,
              140,
              120,
              "Pers\x94nliche Daten suchen",
              320,
              kFieldsHint,
              {{"Name      :", 80, &t.personal_name, 30},
               {"Stichwort :", 95, &t.personal_keyword, 30}}};
  }
  return {};
}

}  // namespace

// The name patrons' window is 5 pixels taller and the personal events' as tall
// as the events' one, so that the last line of a full hit (six lines of a
// patron, five of a personal event) stays clear of the line above the bar.
ScanWindow ScanWindowOf(SearchKind kind) {
  switch (kind) {
    case SearchKind::kFeasts:
      return {90, 75, 580, 240, "Feiertag wird gesucht...", 105, 125};
    case SearchKind::kPatrons:
      return {90, 75, 580, 245, "Namenspatron wird gesucht...", 105, 125};
    case SearchKind::kEvents:
      return {90, 70, 580, 220, "Ereignis wird gesucht...", 100, 115};
    case SearchKind::kPersons:
      return {90, 80, 580, 320, "Person wird gesucht...", 110, 140};
    case SearchKind::kPersonal:
      return {90, 70, 580, 220, "Pers\x94nliches Ereignis wird gesucht...", 100, 115};
  }
  return {};
}

int ScanWindow::LineTop(std::size_t line) const {
  const int y = line == 0 ? first_y : second_y + 15 * static_cast<int>(line - 1);
  return y + kResultLineHeight + kResultClearance <= LowerLineY() ? y : -1;
}

namespace {

Text NumberText(int value) {
  return value == 0 ? Text() : std::to_string(value);
}

class SearchDialog {
 public:
  SearchDialog(BrowserApp& app, SearchKind kind, SearchTerms& terms)
      : app_(app),
        s_(app.screen()),
        kind_(kind),
        terms_(terms),
        d_(LayoutOf(kind, terms)),
        input_{app.keys(), app.screen().delay(), *app.machine().speaker,
               ClickIdle(app.mouse(),
                         HintRegions(s_, d_.hint, d_.x1 + 10, d_.line_y + 4, StandardHintKeys()))} {
  }

  SearchCounts Run() {
    for (;;) {
      DrawDialog();
      if (!EditFields()) return counts_;
      if (terms_.Empty(kind_)) return counts_;
      Scan();
    }
  }

 private:
  void DrawDialog() {
    DrawDialogWindow(s_, d_.x1, d_.y1, d_.x2, d_.y2, kWhite, d_.title, 55, {70, d_.line_y});
    s_.DrawText(1, d_.hint, d_.x1 + 10, d_.line_y + 4, kBlack, kWhite);
    for (const Field& f : d_.fields) {
      s_.DrawText(1, f.label, d_.x1 + 10, f.y, kBlack, kWhite);
      if (f.text)
        DrawLeftField(s_, *f.text, f.max_length, d_.field_x, f.y, kWhite);
      else
        DrawLeftField(s_, NumberText(*f.number), f.width, d_.field_x, f.y, kWhite);
    }
  }

  // Edits the fields until Enter (true) or Esc (false).
  bool EditFields() {
    const int n = static_cast<int>(d_.fields.size());
    LeavingKeys leaving = {cmd::kEnter, cmd::kEsc};
    if (n > 1) {
      leaving.insert(cmd::kUp);
      leaving.insert(cmd::kDown);
      for (int i = 0; i < n; ++i) leaving.insert(cmd::kAltF1 + i);
    }
    for (;;) {
      Field& f = d_.fields[static_cast<std::size_t>(current_)];
      core::Command leave;
      if (f.text) {
        leave = EditTextOnScreen(s_, *f.text, f.max_length, d_.field_x, f.y, kWhite, false, leaving,
                                 input_);
      } else {
        std::int32_t value = *f.number;
        leave =
            EditNumberOnScreen(s_, value, f.width, d_.field_x, f.y, kWhite, false, leaving, input_);
        if (value < 0 || value > f.limit) {
          // Esc leaves the dialog with the value as it was; any other key
          // edits the field again.
          if (leave.code != cmd::kEsc) {
            core::ShortBeep(input_.speaker);
            continue;
          }
          value = *f.number;
        }
        *f.number = value;
        DrawLeftField(s_, NumberText(value), f.width, d_.field_x, f.y, kWhite);
      }
      const int c = leave.code;
      if (c == cmd::kEnter) return true;
      if (c == cmd::kEsc) return false;
      if (c == cmd::kUp)
        current_ = current_ == 0 ? n - 1 : current_ - 1;
      else if (c == cmd::kDown)
        current_ = current_ == n - 1 ? 0 : current_ + 1;
      else if (c >= cmd::kAltF1 && c < cmd::kAltF1 + n)
        current_ = c - cmd::kAltF1;
    }
  }

  void DrawProgressHint(const char* hint) {
    s_.DrawPaddedText(1, hint, 100, p_.y2 - 16, 59, kBlack, kGrey);
  }

  void Scan() {
    p_ = ScanWindowOf(kind_);
    const std::vector<std::uint8_t> saved = s_.SaveRectangle(p_.x1, p_.y1, p_.x2 + 6, p_.y2 + 6);
    DrawDialogWindow(s_, p_.x1, p_.y1, p_.x2, p_.y2, kGrey, p_.title, p_.y1 + 5,
                     {p_.y1 + 20, p_.LowerLineY(), p_.y2 - 20});
    const std::string scanning = std::string(44, ' ') + "\x12 Esc \x12 Abbrechen";
    const std::string waiting =
        "\x12 Enter \x12 Weitersuchen..." + std::string(21, ' ') + "\x12 Esc \x12 Abbrechen";
    DrawProgressHint(scanning.c_str());
    DialogInput wait_input{
        app_.keys(), s_.delay(), input_.speaker,
        ClickIdle(app_.mouse(), HintRegions(s_, waiting, 100, p_.y2 - 16, StandardHintKeys()))};
    auto scan_idle =
        ClickIdle(app_.mouse(), HintRegions(s_, scanning, 100, p_.y2 - 16, StandardHintKeys()));
    int bar_length = -1;
    ScanHooks hooks;
    hooks.progress = [&](long count, long total) {
      ++counts_.entries;
      const int length = ProgressBarLength(ProgressPercent(count, total));
      if (length != bar_length) {
        bar_length = length;
        s_.DrawPaddedText(1, std::string(static_cast<std::size_t>(length), '\xFE'), 100, p_.y2 - 36,
                          54, kBlack, kGrey);
      }
      return true;
    };
    hooks.between = [&] {
      if (!app_.keys().KeyTypedMeanwhile()) {
        if (!scan_idle) return true;
        const std::optional<core::Command> click = scan_idle();
        return !(click && click->code == cmd::kEsc);
      }
      return core::TranslateKeystroke(app_.keys().ReadKey()).code != cmd::kEsc;
    };
    hooks.hit = [&](const std::vector<Text>& lines) {
      ++counts_.hits;
      counts_.first_lines.push_back(lines.empty() ? Text() : lines.front());
      ShowResult(lines);
      DrawProgressHint(waiting.c_str());
      for (;;) {
        const int c = wait_input.Next().code;
        if (c == cmd::kEsc) return false;
        if (c == cmd::kEnter) break;
      }
      DrawProgressHint(scanning.c_str());
      return true;
    };
    // Damage goes to the day source: the main loop then shows the error box.
    hooks.damaged = [&](std::uint16_t code) { app_.source().NoteDamage(code); };
    if (kind_ == SearchKind::kPersonal)  // the personal events as they are on disk now
      app_.source().ReadPersonalSet([&] { RunSearchScan(app_.files(), kind_, terms_, hooks); });
    else
      RunSearchScan(app_.files(), kind_, terms_, hooks);
    s_.RestoreRectangle(p_.x1, p_.y1, saved);
  }

  void ShowResult(const std::vector<Text>& lines) {
    s_.FillRectangle(p_.x1 + 1, p_.y1 + 21, p_.x2 - 1, p_.LowerLineY() - 1, kGrey);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const int y = p_.LineTop(i);
      if (y < 0) break;
      s_.DrawText(1, lines[i], 100, y, kRed, kGrey);
    }
  }

  BrowserApp& app_;
  GraphicsScreen& s_;
  SearchKind kind_;
  SearchTerms& terms_;
  DialogLayout d_;
  DialogInput input_;
  ScanWindow p_{};
  int current_ = 0;
  SearchCounts counts_;
};

}  // namespace

bool SearchKindOfCommand(int command, SearchKind* kind) {
  switch (command - cmd::kShiftF1 + 1) {
    case 4:
      *kind = SearchKind::kPersonal;
      return true;
    case 5:
    case 6:
      *kind = SearchKind::kPersons;
      return true;
    case 7:
      *kind = SearchKind::kEvents;
      return true;
    case 8:
      *kind = SearchKind::kPatrons;
      return true;
    case 9:
      *kind = SearchKind::kFeasts;
      return true;
    default:
      return false;
  }
}

SearchCounts RunSearchDialog(BrowserApp& app, SearchKind kind, SearchTerms& terms) {
  app.screen().CopyPage(0, 1);
  const SearchCounts counts = SearchDialog(app, kind, terms).Run();
  app.screen().CopyPage(1, 0);
  return counts;
}

}  // namespace browser
