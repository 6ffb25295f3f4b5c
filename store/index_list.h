// A scrolling pick list over one index of a set, in a framed text-screen window.
//
// The window (x, y, w, h) shows n = h - 4 lines; line i (1..n) sits on row
// y + i + 2 with its bar over columns x + 1 .. x + w - 2. One line per index
// entry, in key order; a highlight bar marks the selection. The list knows
// nothing about the records: for every drawn line it reads the entry's variable
// record into the caller's buffer and calls the line callback with the row code
// i + 2, which writes the line's text (the callback adds y to get the row).
//
// Keys: Up, Down, PgUp, PgDn, Ctrl-PgUp (first entry), Ctrl-PgDn (last entry),
// Enter (take the selection), Esc (nothing chosen); a character is type-ahead:
// its upper-case form extends a prefix of at most 30 bytes and the first key
// beginning with the prefix is selected; when none does, the character alone is
// tried, and when that fails too the prefix is emptied and nothing moves.
//
// IndexList returns the command that ended it (Enter or Esc). After Enter *ref
// and *key hold the selection, the index is positioned on it and *record holds
// its variable record; on an empty index Enter gives ref 0 and reads nothing.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/console.h"
#include "store/idx_engine.h"

namespace store {

using IndexLineCallback = std::function<void(const std::string& record, int row_code)>;

int IndexList(core::Console& console, std::string_view title, int x, int y, int w, int h,
              IdxHandle set, int key, std::string* record, RecordRef* ref, std::string* key_out,
              const IndexLineCallback& line);

}  // namespace store
