// The browser's fixed texts whose wording is the program's own, held packed
// (made at build time from data/texts/kalvora_*.txt): the three error boxes of
// the start-up, the information labels, the exit screen and its form. FixedText gives a text back
// readable.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/text.h"

namespace browser {

struct StoredBytes {
  const std::uint8_t* data;
  std::size_t size;
};

namespace fixed {
extern const StoredBytes kKalvoraErrorFiles;   // too many open files
extern const StoredBytes kKalvoraErrorEngine;  // the store could not start
extern const StoredBytes kKalvoraErrorOpen;    // a file missing or damaged
extern const StoredBytes kKalvoraInfo;         // the ten labels of the information screen
extern const StoredBytes kKalvoraExitScreen;   // the twenty lines of the exit screen
extern const StoredBytes kKalvoraExitForm;     // the 54-line form the exit screen prints
}  // namespace fixed

// All texts of a packed table; a damaged table gives what could be read.
std::vector<core::Text> FixedTexts(const StoredBytes& table);

}  // namespace browser
