// How programs share an indexed set of the chronicle: the lock file beside the
// set that a writer holds exclusively for a whole change and a reader holds
// shared while it reopens or walks the set, and the set's change stamp.
//
// A writer keeps the set open only between changes: each change ends with a
// close, which writes the headers and takes away the engine's in-use mark, so
// that a reader opening the set under its shared lock finds it whole.
#pragma once

#include <cstdint>
#include <string>

#include "store/chronicle_sets.h"

namespace store {

constexpr int kWriteLockWaitMs = 5000;
constexpr int kReadLockWaitMs = 2000;

// directory ends with "/" (or is empty for the working directory).
std::string SetLockPath(const std::string& directory, ChronicleFile file);
std::uint64_t SetChangeStamp(const std::string& directory, ChronicleFile file);

}  // namespace store
