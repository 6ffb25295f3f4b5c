// chronik import SRC [--data DIR] [--root DIR] [--sayings-only]
#include <iostream>

#include "apps/chronik/command_line.h"
#include "apps/common/report.h"
#include "tools/chronicle_import.h"

namespace apps {
namespace {

int RunImport(const Args& args) {
  const char* usage =
      "Aufruf: chronik import QUELLEN [--data UNSERE_QUELLEN] [--root WURZEL] [--sayings-only]\n"
      "  UNSERE_QUELLEN  die eigenen Quellen des Projekts (data/chronicle), unverändert "
      "übernommen\n"
      "  WURZEL          wo die installierten Dateien liegen (ohne Angabe /)\n"
      "  --sayings-only  nur die Sprüche aus den installierten fortune-Dateien, keine Personen,\n"
      "                  Ereignisse oder Feste aus den installierten Kalenderdateien";
  std::string folder;
  tools::ImportOptions options;
  for (std::size_t i = 1; i < args.size(); ++i) {
    if ((args[i] == "--data" || args[i] == "--root") && i + 1 < args.size()) {
      (args[i] == "--data" ? options.project_data : options.system_root) = args[i + 1];
      ++i;
    } else if (args[i] == "--sayings-only") {
      options.sayings_only = true;
    } else if (folder.empty() && !args[i].empty() && args[i][0] != '-') {
      folder = args[i];
    } else {
      Report(UnknownArgument(args[i]));
      return Fail(usage, kExitUsage);
    }
  }
  if (folder.empty()) return Fail(usage, kExitUsage);
  tools::ImportReport report = tools::ImportChronicle(folder, options);
  for (const std::string& line : report.lines) std::cout << line << "\n";
  if (!report.ok) return Fail(report.message, kExitBadInput);
  return kExitOk;
}

ModeRegistration import_registration(
    "import",
    "import QUELLEN [--data ORDNER] [--root ORDNER] [--sayings-only]: Quellen aus den "
    "installierten Daten des Rechners und unseren eigenen",
    RunImport);

}  // namespace
}  // namespace apps
