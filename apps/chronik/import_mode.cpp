// chronik import SRC [--data DIR] [--root DIR] [--sayings-only]
#include <iostream>

#include "apps/chronik/command_line.h"
#include "tools/chronicle_import.h"

namespace apps {
namespace {

int RunImport(const Args& args) {
  const char* usage =
      "usage: chronik import SRC [--data OUR_SOURCES] [--root ROOT] [--sayings-only]\n"
      "  OUR_SOURCES    the project's own sources (data/chronicle), copied through\n"
      "  ROOT           where the installed files lie (default /)\n"
      "  --sayings-only only the sayings from the installed fortune files, no\n"
      "                 persons, events or feasts of the installed date files\n";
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
      std::cerr << "chronik: unexpected argument " << args[i] << "\n" << usage;
      return kExitUsage;
    }
  }
  if (folder.empty()) {
    std::cerr << usage;
    return kExitUsage;
  }
  tools::ImportReport report = tools::ImportChronicle(folder, options);
  for (const std::string& line : report.lines) std::cout << line << "\n";
  if (!report.ok) {
    std::cerr << "chronik: " << report.message << "\n";
    return kExitBadInput;
  }
  return kExitOk;
}

ModeRegistration import_registration(
    "import", "import SRC [--data DIR] [--root DIR] [--sayings-only]: sources from installed data and ours", RunImport);

}  // namespace
}  // namespace apps
