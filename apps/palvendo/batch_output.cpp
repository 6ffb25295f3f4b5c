#include "apps/palvendo/batch_output.h"

#include <unistd.h>

#include "apps/common/report.h"

namespace palvendo {

using apps::Report;

std::string BatchOutputOf(const std::string& given) {
  return given.empty() ? "-" : given;
}

bool RefusedAsTerminal(const std::string& output) {
  if (output != "-" || ::isatty(STDOUT_FILENO) != 1) return false;
  Report("Druckerdaten werden nicht auf ein Terminal geschrieben.");
  Report(
      "Ohne --output gehen sie auf die Standardausgabe; leiten Sie sie in eine Datei um "
      "(> seite.prn) oder geben Sie --output DATEI an.");
  return true;
}

}  // namespace palvendo
