// The scans of the browser's five searches over the open chronicle files, shared
// by the search dialogs and the command-line search. A scan reads its whole
// index (or file) from the first entry to the last, reports its progress before
// each entry, and hands every hit over as the lines of the result window. The
// hooks decide whether the scan goes on. A read error ends the scan; it, and a
// record or text that does not decode, is handed to the damaged hook (the
// scan then is no whole answer).
#pragma once

#include <array>
#include <cstdint>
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
  // The engine's error (10190 for what does not decode) of damage the scan met.
  std::function<void(std::uint16_t code)> damaged;
};

// Hands code to hooks.damaged, when there is one.
void ReportDamage(const ScanHooks& hooks, std::uint16_t code);

// Runs the search of `kind` over the files (which must be open, the browser's
// set); returns the number of hits shown.
long RunSearchScan(store::ChronicleFiles& files, SearchKind kind, const SearchTerms& terms,
                   const ScanHooks& hooks);

}  // namespace browser
