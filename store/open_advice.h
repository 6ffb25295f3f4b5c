// The words an open failure of a chronicle file ends with on the command line:
// the error number, and for a set left marked in use (a program ended while it
// changed the set) the command that puts it right.
#pragma once

#include <cstdint>
#include <string>

#include "store/chronicle_sets.h"

namespace store {

// "Fehler 9903", or for 10010 "Fehler 10010; nicht richtig geschlossen:
// chronik repair DIRECTORY SET hilft" (set as "Kalvora8").
std::string OpenFailureWords(std::uint16_t code, const std::string& directory,
                             const std::string& set);

// What a failed open of files says: the folder of the file that failed (the
// data folder for the personal events), the file's name and the words above.
struct OpenFailure {
  std::string folder;
  std::string set;
  std::string words;
};
OpenFailure DescribeOpenFailure(const ChronicleFiles& files, const std::string& directory,
                                const std::string& data_directory);

}  // namespace store
