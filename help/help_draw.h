// Drawing the help window: the frame with title and shadow, the topic's lines
// with their coloured passages and references, the index with its bar.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/text.h"
#include "help/help_lines.h"
#include "help/help_screen.h"
#include "help/help_view.h"

namespace help {

inline constexpr char kIndexTitle[] = "Hilfesystem Gesamt-Index";

// A stretch of a line in one colour.
struct ColourRun {
  core::Text text;
  std::uint8_t colour;
};

// What a line shows: marks and hidden reference targets left out, 6-marks
// replaced by their character, passages in their colours; references in the
// selected-reference colour when selected is set. At most width columns.
std::vector<ColourRun> LineRuns(const HelpLine& line, const HelpColours& colours, bool selected,
                                std::size_t width);

void DrawHelpFrame(HelpScreen& screen, const HelpWindow& window, const HelpColours& colours,
                   const core::Text& title);
void DrawTopicLines(HelpScreen& screen, const HelpWindow& window, const HelpColours& colours,
                    const std::vector<HelpLine>& lines, const TopicView& view);
void DrawIndexLines(HelpScreen& screen, const HelpWindow& window, const HelpColours& colours,
                    const std::vector<IndexEntry>& entries, const IndexView& view);

}  // namespace help
