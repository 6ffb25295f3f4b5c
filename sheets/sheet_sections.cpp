#include "sheets/sheet_sections.h"

#include <algorithm>

#include "render/canvas.h"

namespace sheets {
namespace {

// Draws one name-patron entry: "-", the name, the description, the details.
// The description column: after the widest name (at most 20 characters) and "-".
int PatronColumn(const SheetSection& section, int x1) {
  int widest = 0;
  for (const SheetEntry& entry : section.entries)
    widest = std::max(widest, render::CanvasTextWidth(std::string_view(entry.text).substr(0, 20)));
  return x1 + widest + render::CanvasTextWidth("-");
}

void DrawPatron(const SheetEntry& entry, int x2, SheetPen& pen) {
  const SheetLayout& layout = *pen.layout;
  const int x1 = layout.entry_column + render::CanvasTextWidth("--");
  const int y_before = pen.y;
  SheetTextXY(layout.entry_column, pen.y, "-");
  SheetTextXY(x1, pen.y, entry.text);
  if (!entry.description.empty()) {
    SheetTextXY(x2, pen.y, entry.description);
    pen.NextLine();
  }
  if (!entry.details.empty()) DrawEntry(pen, x2, entry.details);
  if (pen.y == y_before) pen.NextLine();
}

void DrawListEntry(const SheetSection& section, const SheetEntry& entry, SectionState& state,
                   SheetPen& pen) {
  const SheetLayout& layout = *pen.layout;
  if (!entry.label.empty() &&
      (entry.always_label || !state.has_label || entry.label_key != state.last_label_key)) {
    SheetTextXY(layout.entry_column, pen.y, entry.label);
  }
  state.has_label = true;
  state.last_label_key = entry.label_key;
  const int text_column = layout.entry_column + render::CanvasTextWidth(section.column_sample);
  DrawEntry(pen, text_column, entry.text);
  DrawSplitOnce(pen, text_column, entry.description);
}

// False when the page became full in this section.
bool DrawSection(const SheetSection& section, SectionState& state, SheetPen& pen) {
  if (state.done) return true;
  if (state.next_entry >= section.entries.size()) {
    state.done = true;
    return true;
  }
  pen.Role(TextRole::kHeading);
  pen.NextLine();
  if (pen.y >= kHeadingLimitY) return false;
  SheetTextXY(pen.layout->heading_column, pen.y, section.heading);
  state.heading_printed = true;
  // A page that goes on with the section shows the first label again.
  state.has_label = false;
  pen.NextLine();
  pen.Role(TextRole::kBody);
  const int patron_column =
      section.entries.front().patron
          ? PatronColumn(section, pen.layout->entry_column + render::CanvasTextWidth("--"))
          : 0;
  for (; state.next_entry < section.entries.size(); ++state.next_entry) {
    if (pen.y >= kEntryLimitY) return false;
    const SheetEntry& entry = section.entries[state.next_entry];
    if (entry.patron)
      DrawPatron(entry, patron_column, pen);
    else
      DrawListEntry(section, entry, state, pen);
    pen.y += pen.line / 2;
  }
  state.done = true;
  return true;
}

}  // namespace

void DrawSections(const std::vector<SheetSection>& sections, PageState& state, SheetPen& pen) {
  state.sections.resize(sections.size());
  for (std::size_t i = 0; i < sections.size(); ++i) {
    if (!DrawSection(sections[i], state.sections[i], pen)) {
      state.page_full = true;
      CreditLine(*pen.layout);
      return;
    }
  }
  CreditLine(*pen.layout);
}

bool AllDone(const PageState& state) {
  for (const SectionState& s : state.sections)
    if (!s.done) return false;
  return true;
}

}  // namespace sheets
