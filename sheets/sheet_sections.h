// The sections of a sheet and the state that carries them from page to page.
//
// A print first gathers every section's entries (SheetSection); the pages then
// draw them from the saved state: per section whether it is done, whether its
// heading was printed and which entry comes next, plus the page-full and
// continuation flags. Each page starts from the state the previous page ended
// with, and each band of a page from the state at the page's start, so every
// band draws the same page.
//
// Rules for every section: an empty section draws nothing, not even its
// heading. The heading is drawn after y advances one line, unless y has then
// reached 1700 (the page is full); y advances one line after it. An entry is
// started only while y is below 1920. Between entries y advances half a line.
// On the page where a section goes on, its heading is drawn again.
#pragma once

#include <cstddef>
#include <vector>

#include "core/text.h"
#include "sheets/sheet_layout.h"

namespace sheets {

struct SheetEntry {
  // Drawn at the entry column when label_key differs from the previous entry's
  // (an always_label entry draws it every time); empty for none.
  core::Text label;
  int label_key = 0;
  bool always_label = false;
  core::Text text;         // word-wrapped at the section's text column
  core::Text description;  // persons: below the text, split once
  // Name patrons: the name at the entry column + width of "--", the text at
  // the description column, the details word-wrapped there.
  bool patron = false;
  core::Text details;
};

struct SheetSection {
  core::Text heading;
  // The text column is the entry column plus the width of this sample.
  core::Text column_sample;
  std::vector<SheetEntry> entries;
};

struct SectionState {
  bool done = false;
  bool heading_printed = false;
  std::size_t next_entry = 0;
  bool has_label = false;
  int last_label_key = 0;
  bool operator==(const SectionState&) const = default;
};

struct PageState {
  std::vector<SectionState> sections;
  bool page_full = false;
  bool continuation = false;
  bool operator==(const PageState&) const = default;
};

// Draws the sections in order from pen.y on; stops when the page is full
// (then sets state.page_full and draws the credit line) and draws the credit
// line too when all are done. state.sections is sized to sections.
void DrawSections(const std::vector<SheetSection>& sections, PageState& state, SheetPen& pen);

// True when every section is done.
bool AllDone(const PageState& state);

}  // namespace sheets
