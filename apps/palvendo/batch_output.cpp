#include "apps/palvendo/batch_output.h"

#include <unistd.h>

#include <iostream>

namespace palvendo {

std::string BatchOutputOf(const std::string& given) {
  return given.empty() ? "-" : given;
}

bool RefusedAsTerminal(const std::string& output) {
  if (output != "-" || ::isatty(STDOUT_FILENO) != 1) return false;
  std::cerr << "palvendo: Druckerdaten werden nicht auf ein Terminal geschrieben.\n"
               "palvendo: Ohne --output gehen sie auf die Standardausgabe; leiten Sie sie in "
               "eine Datei um (> seite.prn) oder geben Sie --output DATEI an.\n";
  return true;
}

}  // namespace palvendo
