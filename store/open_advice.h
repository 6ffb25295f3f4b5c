// The words an open failure of a chronicle file ends with on the command line:
// the error number, and for a set left marked in use (a program ended while it
// changed the set) the command that puts it right.
#pragma once

#include <cstdint>
#include <string>

namespace store {

// "Fehler 9903", or for 10010 "Fehler 10010; nicht richtig geschlossen:
// chronik repair DIRECTORY SET hilft" (set as "Kalvora8").
std::string OpenFailureWords(std::uint16_t code, const std::string& directory,
                             const std::string& set);

}  // namespace store
