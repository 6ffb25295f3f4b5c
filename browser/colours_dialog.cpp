#include "browser/colours_dialog.h"

#include "browser/browser_dialogs.h"
#include "browser/compose_view.h"
#include "browser/graphics_field.h"

namespace browser {
namespace {

namespace cmd = core::cmd;
namespace bs = store::browser_setting;

constexpr int kBlack = 0, kBlue = 1, kWhite = 15;
constexpr int kColumnX[6] = {0, 154, 245, 336, 427, 518};

const char kHint[] =
    "\x12 \x18 \x12 \x12 \x19 \x12 \x12 \x1b \x12 \x12 \x1a \x12  \x12 Leer \x12 Auswahl    "
    "\x12 Enter \x12 Speichern     \x12 Esc \x12 Abbrechen";
const char* const kHeadings[6] = {"", "Fenster", "Texte", "Namen", "Titel", "Rahmen"};
const char* const kRows[7] = {
    "",          "Geburtstage",    "Todestage", "Weltgeschehen", "Namenspatrone",
    "Feiertage", "Pers\x94nliches"};
const char* const kColourNames[16] = {"Schwarz",    "Blau",     "Gr\x81n",     "T\x81rkis",
                                      "Rot",        "Lila",     "Braun",       "Hellgrau",
                                      "Dunkelgrau", "Hellblau", "Hellgr\x81n", "Hellt\x81rkis",
                                      "Hellrot",    "Hellila",  "Gelb",        "Weiss"};

int RowY(int row) {
  return 55 + 20 * row;
}

class ColoursDialog {
 public:
  ColoursDialog(GraphicsScreen& s, Mouse* mouse, platform::KeystrokeSource& keys,
                platform::Speaker& speaker, store::BrowserSettings& settings)
      : s_(s),
        settings_(settings),
        input_{keys, s.delay(), speaker, ClickIdle(mouse, Regions(s))} {}

  bool Run() {
    Draw();
    DrawCursor(kBlack);
    DrawPreview();
    for (;;) {
      const core::Command c = input_.Next();
      const int code = c.code;
      if (code == cmd::kEnter) return true;
      if (code == cmd::kEsc) return false;
      if (code == cmd::kChar && (c.character == ' ' || c.character == 0)) {
        Advance();
      } else if (code == cmd::kLeft) {
        MoveTo(row_, column_ == 1 ? 5 : column_ - 1);
      } else if (code == cmd::kRight) {
        MoveTo(row_, column_ == 5 ? 1 : column_ + 1);
      } else if (code == cmd::kUp) {
        MoveTo(row_ == 1 ? 6 : row_ - 1, column_);
      } else if (code == cmd::kDown) {
        MoveTo(row_ == 6 ? 1 : row_ + 1, column_);
      } else if (code >= kSelectCommand && code < kSelectCommand + 100) {
        MoveTo((code - kSelectCommand) / 10, (code - kSelectCommand) % 10);
      } else if (code >= kToggleCommand && code < kToggleCommand + 100) {
        MoveTo((code - kToggleCommand) / 10, (code - kToggleCommand) % 10);
        Advance();
      }
    }
  }

 private:
  // Cell clicks: command + 10 * row + column.
  static constexpr int kSelectCommand = 1000, kToggleCommand = 1100;

  static std::vector<ClickRegion> Regions(const GraphicsScreen& s) {
    std::vector<ClickRegion> regions = HintRegions(s, kHint, 24, 309, StandardHintKeys());
    for (int row = 1; row <= 6; ++row)
      for (int column = 1; column <= 5; ++column)
        regions.push_back({kColumnX[column] - 5, kColumnX[column] + 85, RowY(row) - 3,
                           RowY(row) + 14, kSelectCommand + 10 * row + column,
                           kToggleCommand + 10 * row + column});
    // A right click anywhere else changes the current value, as Space does.
    regions.push_back({0, 639, 0, 349, -1, cmd::kChar});
    return regions;
  }

  std::uint8_t& Cell(int row, int column) {
    return settings_[ColourOffset(static_cast<ColourColumn>(column), row)];
  }

  void Draw() {
    DrawDialogWindow(s_, 14, 25, 614, 325, kWhite, "Fensterfarben einstellen", 30, {45, 305});
    s_.DrawText(1, kHint, 24, 309, kBlack, kWhite);
    for (int column = 1; column <= 5; ++column)
      s_.DrawText(1, kHeadings[column], kColumnX[column], 55, kBlack, kWhite);
    for (int row = 1; row <= 6; ++row) {
      s_.DrawText(1, kRows[row], 24, RowY(row), kBlack, kWhite);
      for (int column = 1; column <= 5; ++column) DrawCell(row, column);
    }
  }

  void DrawCell(int row, int column) {
    s_.DrawPaddedText(1, kColourNames[Cell(row, column) % 16], kColumnX[column], RowY(row), 10,
                      kBlue, kWhite);
  }

  void DrawCursor(int colour) {
    s_.Rectangle(kColumnX[column_] - 5, RowY(row_) - 3, kColumnX[column_] + 85, RowY(row_) + 14,
                 colour);
  }

  void MoveTo(int row, int column) {
    if (row < 1 || row > 6 || column < 1 || column > 5) return;
    DrawCursor(kWhite);
    const bool new_row = row != row_;
    row_ = row;
    column_ = column;
    DrawCursor(kBlack);
    if (new_row) DrawPreview();
  }

  void Advance() {
    std::uint8_t& cell = Cell(row_, column_);
    cell = static_cast<std::uint8_t>(NextColour(static_cast<ColourColumn>(column_), cell % 16));
    DrawCell(row_, column_);
    DrawPreview();
  }

  // The view window of the row's mode as the day view draws it, in small.
  void DrawPreview() {
    const int background = Cell(row_, 1) % 16, text = Cell(row_, 2) % 16,
              highlight = Cell(row_, 3) % 16, title = Cell(row_, 4) % 16,
              frame = Cell(row_, 5) % 16;
    s_.FillRectangle(144, 203, 584, 298, kBlue);
    s_.Box(154, 213, 574, 288, frame, background);
    s_.HorizontalLine(154, 574, 233, frame);
    const char* mode_title = ViewTitle(row_);
    s_.DrawText(1, mode_title, 154 + (574 - 154 - s_.TextWidth(1, mode_title)) / 2, 218, title,
                background);
    const std::string names = std::string("In dieser Farbe werden ") +
                              (row_ == kEventsView ? "Jubil\x84"
                                                     "en"
                                                   : "Namen") +
                              " dargestellt.";
    s_.DrawText(2, names, 164, 243, highlight, background);
    s_.DrawText(2, "Alle anderen Texte erscheinen in dieser Farbe.", 164, 258, text, background);
  }

  GraphicsScreen& s_;
  store::BrowserSettings& settings_;
  DialogInput input_;
  int row_ = 1, column_ = 1;
};

}  // namespace

int NextColour(ColourColumn column, int value) {
  if (value < 15) return value + 1;
  return column == ColourColumn::kBackground ? 2 : 0;
}

std::size_t ColourOffset(ColourColumn column, int row) {
  std::size_t base = bs::kBackgroundColours;
  switch (column) {
    case ColourColumn::kBackground:
      base = bs::kBackgroundColours;
      break;
    case ColourColumn::kText:
      base = bs::kTextColours;
      break;
    case ColourColumn::kHighlight:
      base = bs::kHighlightColours;
      break;
    case ColourColumn::kTitle:
      base = bs::kTitleColours;
      break;
    case ColourColumn::kFrame:
      base = bs::kFrameColours;
      break;
  }
  return base + static_cast<std::size_t>(row - 1);
}

bool RunColoursDialog(GraphicsScreen& screen, Mouse* mouse, platform::KeystrokeSource& keys,
                      platform::Speaker& speaker, store::BrowserSettings& settings) {
  const store::BrowserSettings copy = settings;
  screen.CopyPage(0, 1);
  const bool kept = ColoursDialog(screen, mouse, keys, speaker, settings).Run();
  if (!kept) settings = copy;
  screen.CopyPage(1, 0);
  return kept;
}

}  // namespace browser
