// The scans of the browser's five searches over the open chronicle files, shared
// by the search dialogs and the command-line search. A scan reads its whole
// index (or file) from the first entry to the last, reports its progress before
// each entry, and hands every hit over as the lines of the result window. The
// hooks decide whether the scan goes on; a read error ends the scan as if the
// last entry had been reached.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "browser/search_rules.h"
#include "core/text.h"
#include "store/chronicle_sets.h"

namespace browser {

enum class SearchKind { kPersonal, kPersons, kEvents, kPatrons, kFeasts };

// Every search's terms; kept by the browser for the whole run.
struct SearchTerms {
  core::Text feast;                    // "Land"
  core::Text patron;                   // "Name"
  std::array<core::Text, 5> keywords;  // events
  PersonSearchTerms person;
  core::Text personal_name, personal_keyword;
  // True when every field of the kind's dialog is empty.
  bool Empty(SearchKind kind) const;
};

struct ScanHooks {
  // Before each entry: its number (from 1) and the number of entries; false
  // stops the scan.
  std::function<bool(long count, long total)> progress;
  // After each entry: false stops the scan (a key waiting, say).
  std::function<bool()> between;
  // A hit with its result lines; false stops the scan.
  std::function<bool(const std::vector<core::Text>& lines)> hit;
};

// Runs the search of `kind` over the files (which must be open, the browser's
// set); returns the number of hits shown.
long RunSearchScan(store::ChronicleFiles& files, SearchKind kind, const SearchTerms& terms,
                   const ScanHooks& hooks);

}  // namespace browser
