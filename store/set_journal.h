// A journal of a closed-and-consistent set taken before a change: the whole
// data and index files as images in the engine's journal file ("DIA", layout
// in store/idx_journal.h). When the change fails, or the program stops in the
// middle of it, the next open of the set applies the journal and the set is
// exactly as it was; after a change that went through the journal is dropped.
// The set's files must be whole on disk when the journal is taken (the set
// closed, or opened and not yet written).
#pragma once

#include <string_view>

namespace store {

// False when the files could not be read, are too large for a journal the
// engine applies (64 MB together), or the journal was not written whole; then
// no journal is left behind.
bool WriteSetJournal(std::string_view set_name);
// False when a journal is left that could not be removed.
bool DropSetJournal(std::string_view set_name);

}  // namespace store
