#include "help/help_draw.h"

namespace help {
namespace {

// Box characters of code page 437.
constexpr char kTopLeft = '\xDA';
constexpr char kTopRight = '\xBF';
constexpr char kHorizontal = '\xC4';
constexpr char kVertical = '\xB3';
constexpr char kBottomLeft = '\xC0';
constexpr char kBottomRight = '\xD9';
constexpr char kTeeLeft = '\xC3';
constexpr char kTeeRight = '\xB4';
constexpr char kShade = '\xB0';

void AddChar(std::vector<ColourRun>& runs, char c, std::uint8_t colour) {
  if (runs.empty() || runs.back().colour != colour) runs.push_back({core::Text(), colour});
  runs.back().text.push_back(c);
}

void WriteRuns(HelpScreen& screen, int column, int row, const std::vector<ColourRun>& runs) {
  for (const ColourRun& run : runs) {
    screen.WriteAt(column, row, run.colour, run.text);
    column += static_cast<int>(run.text.size());
  }
}

}  // namespace

std::vector<ColourRun> LineRuns(const HelpLine& line, const HelpColours& colours, bool selected,
                                std::size_t width) {
  std::vector<ColourRun> runs;
  const std::string& raw = line.raw;
  const std::uint8_t reference = selected ? colours.selected_reference : colours.reference;
  std::uint8_t colour = colours.text;
  bool in_passage = false;
  std::size_t shown = 0;
  for (std::size_t i = 0; i < raw.size() && shown < width;) {
    const char c = raw[i];
    switch (c) {
      case mark::kColour1:
      case mark::kColour2:
      case mark::kColour3:
      case mark::kReference:
        if (in_passage) {
          colour = colours.text;
        } else {
          colour = c == mark::kColour1   ? colours.colour1
                   : c == mark::kColour2 ? colours.colour2
                   : c == mark::kColour3 ? colours.colour3
                                         : reference;
        }
        in_passage = !in_passage;
        ++i;
        break;
      case mark::kTarget:
        i += 3;
        break;
      case mark::kCharCode: {
        const CharCode code = ReadCharCode(raw, i);
        if (code.has_digits) {
          AddChar(runs, code.character, colour);
          ++shown;
        }
        i += code.size_bytes;
        break;
      }
      default:
        AddChar(runs, c, colour);
        ++shown;
        ++i;
        break;
    }
  }
  return runs;
}

void DrawHelpFrame(HelpScreen& screen, const HelpWindow& window, const HelpColours& colours,
                   const core::Text& title) {
  const int left = window.text_column - 2;
  const int top = window.text_row - 3;
  const auto inner = window.width + 2;
  const int right = left + static_cast<int>(inner) + 1;
  const int bottom = window.text_row + static_cast<int>(window.rows);

  screen.WriteAt(left, top, colours.frame, kTopLeft + core::Text(inner, kHorizontal) + kTopRight);
  core::Text shown_title = title;
  core::CutText(shown_title, inner);
  const core::Text title_row = core::Text((inner - shown_title.size()) / 2, ' ') + shown_title;
  screen.WriteAt(left, top + 1, colours.frame, core::Text(1, kVertical));
  screen.WriteAt(left + 1, top + 1, colours.title,
                 title_row + core::Text(inner - title_row.size(), ' '));
  screen.WriteAt(right, top + 1, colours.frame, core::Text(1, kVertical));
  screen.WriteAt(left, top + 2, colours.frame,
                 kTeeLeft + core::Text(inner, kHorizontal) + kTeeRight);
  for (int row = window.text_row; row < bottom; ++row) {
    screen.WriteAt(left, row, colours.frame, core::Text(1, kVertical));
    screen.WriteAt(left + 1, row, colours.window, core::Text(inner, ' '));
    screen.WriteAt(right, row, colours.frame, core::Text(1, kVertical));
  }
  screen.WriteAt(left, bottom, colours.frame,
                 kBottomLeft + core::Text(inner, kHorizontal) + kBottomRight);
  // Shadow: the row below from one column right, the column right from one row down.
  if (bottom + 1 <= 25) {
    screen.WriteAt(left + 1, bottom + 1, colours.shadow,
                   core::Text(static_cast<std::size_t>(right - left), kShade));
  }
  if (right + 1 <= 80) {
    for (int row = top + 1; row <= bottom + 1 && row <= 25; ++row) {
      screen.WriteAt(right + 1, row, colours.shadow, core::Text(1, kShade));
    }
  }
}

void DrawTopicLines(HelpScreen& screen, const HelpWindow& window, const HelpColours& colours,
                    const std::vector<HelpLine>& lines, const TopicView& view) {
  for (std::size_t i = 0; i < window.rows; ++i) {
    const int row = window.text_row + static_cast<int>(i);
    screen.WriteAt(window.text_column, row, colours.window, core::Text(window.width, ' '));
    const std::size_t n = view.top + i;
    if (n >= lines.size()) continue;
    WriteRuns(screen, window.text_column, row,
              LineRuns(lines[n], colours, static_cast<int>(n) == view.selected, window.width));
  }
}

void DrawIndexLines(HelpScreen& screen, const HelpWindow& window, const HelpColours& colours,
                    const std::vector<IndexEntry>& entries, const IndexView& view) {
  for (std::size_t i = 0; i < window.rows; ++i) {
    const int row = window.text_row + static_cast<int>(i);
    const std::size_t n = view.top + i;
    core::Text text = n < entries.size() ? entries[n].text : core::Text();
    core::CutText(text, window.width);
    text.resize(window.width, ' ');
    const std::uint8_t colour =
        n == view.bar && n < entries.size() ? colours.selected_reference : colours.text;
    screen.WriteAt(window.text_column, row, colour, text);
  }
}

}  // namespace help
