#include "browser/settings_dialog.h"

#include <string>

#include "browser/browser_dialogs.h"
#include "browser/graphics_field.h"

namespace browser {
namespace {

namespace cmd = core::cmd;
namespace bs = store::browser_setting;

constexpr int kBlack = 0, kBlue = 1, kWhite = 15;
constexpr int kRowY[13] = {70, 90, 110, 130, 148, 164, 180, 196, 212, 228, 244, 260, 276};

const char kHint[] =
    "\x12 \x18 \x12 \x12 \x19 \x12 \x12 \x1b \x12 \x12 \x1a \x12  \x12 Leer \x12 Auswahl    "
    "\x12 Enter \x12 Speichern     \x12 Esc \x12 Abbrechen";

const char* const kCategoryLabels[18] = {" - Architektur",
                                         " - Philosophie / Theologie",
                                         " - Medizin / Biologie",
                                         " - Physik / Chemie",
                                         " - Natur",
                                         " - Theater / Film / Kabarett",
                                         " - Gesellschaft / V\x94lker",
                                         " - Handwerk",
                                         " - Kirche / Religion",
                                         " - Literatur",
                                         " - Musik",
                                         " - Kunst / Malerei",
                                         " - Mathematik / Logik",
                                         " - Sport / Unterhaltung",
                                         " - Technik / Verkehr",
                                         " - Industrie / Wirtschaft",
                                         " - Milit\x84r",
                                         " - Politik"};

const char* const kCountries[3] = {"Schweiz", "Deutschland", "\x99sterreich"};
const char* const kConfessions[2] = {"Katholisch", "Reformiert"};
const char* const kStyles[2] = {"Heiter", "Besinnlich"};

bool RightColumn(int item) {
  return item >= 14;
}
int RowY(int item) {
  return kRowY[RightColumn(item) ? item - 14 + 4 : item - 1];
}
int LabelX(int item) {
  return RightColumn(item) ? 334 : 34;
}
int FrameX(int item) {
  return RightColumn(item) ? 545 : 255;
}
int ValueX(int item) {
  return RightColumn(item) ? 559 : 269;
}

const char* Label(int item) {
  switch (item) {
    case 1:
      return "Feiertage f\x81r ";
    case 2:
      return "Feiertage nach Konfession";
    case 3:
      return "Spruch des Tages";
    case 4:
      return "Personenangaben aus dem Bereich";
    default:
      return kCategoryLabels[item - 5];
  }
}

core::Text Value(const store::BrowserSettings& s, int item) {
  switch (item) {
    case 1:
      return kCountries[s[bs::kCountry] % 3];
    case 2:
      return kConfessions[s[bs::kConfession] % 2];
    case 3:
      return kStyles[s[bs::kSayingStyle] % 2];
    case 4:
      return {};
    default:
      return s[bs::kCategories + static_cast<std::size_t>(item - 5)] != 0 ? "Ja" : "Nein";
  }
}

class SettingsDialog {
 public:
  SettingsDialog(GraphicsScreen& s, Mouse* mouse, platform::KeystrokeSource& keys,
                 platform::Speaker& speaker, store::BrowserSettings& settings)
      : s_(s),
        settings_(settings),
        input_{keys, s.delay(), speaker, ClickIdle(mouse, Regions(s))} {}

  bool Run() {
    Draw();
    int item = 1;
    DrawCursor(item, kBlack);
    for (;;) {
      const core::Command c = input_.Next();
      if (c.code == cmd::kEnter) return true;
      if (c.code == cmd::kEsc) return false;
      if (c.code == cmd::kChar && (c.character == ' ' || c.character == 0)) {
        ToggleSetting(settings_, item);
        DrawValue(item);
      } else if (c.code >= kSelectCommand && c.code < kSelectCommand + 100) {
        Move(item, c.code - kSelectCommand);
      } else if (c.code >= kToggleCommand && c.code < kToggleCommand + 100) {
        Move(item, c.code - kToggleCommand);
        ToggleSetting(settings_, item);
        DrawValue(item);
      } else {
        Move(item, SettingsItemAfter(item, c.code));
      }
    }
  }

 private:
  // Click commands of their own: a left click selects an item, a right click
  // selects and changes it.
  static constexpr int kSelectCommand = 1000, kToggleCommand = 1100;

  static std::vector<ClickRegion> Regions(const GraphicsScreen& s) {
    std::vector<ClickRegion> regions = HintRegions(s, kHint, 24, 304, StandardHintKeys());
    for (int item = 1; item <= kSettingsItems; ++item) {
      if (item == 4) continue;
      const int w = item <= 4 ? 98 : 42;
      regions.insert(regions.begin(),
                     ClickRegion{FrameX(item) + 9, FrameX(item) + w + 9, RowY(item) - 3,
                                 RowY(item) + 13, kSelectCommand + item, kToggleCommand + item});
    }
    // A right click anywhere else changes the current value, as Space does.
    regions.push_back({0, 639, 0, 349, -1, cmd::kChar});
    return regions;
  }

  void Move(int& item, int to) {
    if (to == item || to < 1 || to > kSettingsItems || to == 4) return;
    DrawCursor(item, kWhite);
    item = to;
    DrawCursor(item, kBlack);
  }

  void Draw() {
    DrawDialogWindow(s_, 14, 40, 614, 320, kWhite, "Individuelle Einstellungen", 45, {60, 300});
    s_.DrawText(1, kHint, 24, 304, kBlack, kWhite);
    for (int item = 1; item <= kSettingsItems; ++item) {
      s_.DrawText(1, Label(item), LabelX(item), RowY(item), kBlack, kWhite);
      DrawValue(item);
    }
  }

  void DrawValue(int item) {
    if (item == 4) return;
    s_.DrawPaddedText(1, Value(settings_, item), ValueX(item), RowY(item), item <= 3 ? 11 : 4,
                      kBlue, kWhite);
  }

  void DrawCursor(int item, int colour) {
    const int x = FrameX(item), y = RowY(item), w = item <= 4 ? 98 : 42;
    s_.Rectangle(x + 9, y - 3, x + w + 9, y + 13, colour);
  }

  GraphicsScreen& s_;
  store::BrowserSettings& settings_;
  DialogInput input_;
};

}  // namespace

int SettingsItemAfter(int item, int command) {
  switch (command) {
    case cmd::kUp:
      if (item == 1) return 22;
      return item == 5 ? 3 : item - 1;
    case cmd::kDown:
      if (item == 22) return 1;
      return item == 3 ? 5 : item + 1;
    case cmd::kLeft:
      return item >= 14 ? item - 9 : item;
    case cmd::kRight:
      return item >= 5 && item <= 13 ? item + 9 : item;
    default:
      return item;
  }
}

void ToggleSetting(store::BrowserSettings& s, int item) {
  switch (item) {
    case 1:
      s[bs::kCountry] = static_cast<std::uint8_t>((s[bs::kCountry] % 3 + 1) % 3);
      break;
    case 2:
      s[bs::kConfession] = s[bs::kConfession] == 0 ? 1 : 0;
      break;
    case 3:
      s[bs::kSayingStyle] = s[bs::kSayingStyle] == 0 ? 1 : 0;
      break;
    case 4:
      break;
    default: {
      std::uint8_t& flag = s[bs::kCategories + static_cast<std::size_t>(item - 5)];
      flag = flag == 0 ? 1 : 0;
    }
  }
}

bool RunSettingsDialog(GraphicsScreen& screen, Mouse* mouse, platform::KeystrokeSource& keys,
                       platform::Speaker& speaker, store::BrowserSettings& settings) {
  const store::BrowserSettings copy = settings;
  screen.CopyPage(0, 1);
  const bool kept = SettingsDialog(screen, mouse, keys, speaker, settings).Run();
  if (!kept) settings = copy;
  screen.CopyPage(1, 0);
  return kept;
}

}  // namespace browser
