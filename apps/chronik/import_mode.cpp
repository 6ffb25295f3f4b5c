// chronik import SRC [--data DIR] [--root DIR] [--sayings-only]
#include <iostream>

#include "apps/chronik/command_line.h"
#include "apps/common/option_parser.h"
#include "apps/common/report.h"
#include "platform/dos_file.h"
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
  auto folder_of = [](std::string* into) {
    return [into](const std::string& value) -> Refusal {
      *into = value;
      return {};
    };
  };
  OptionParser parser;
  // A --data or --root without its folder is reported as an unknown option.
  parser.Value("--data", folder_of(&options.project_data), UnknownArgument("--data"))
      .Value("--root", folder_of(&options.system_root), UnknownArgument("--root"))
      .Flag("--sayings-only", [&options] { options.sayings_only = true; })
      .Words([&folder](const std::string& arg) -> Refusal {
        if (!folder.empty() || arg.empty() || arg[0] == '-')
          return core::Refuse(UnknownArgument(arg));
        folder = arg;
        return {};
      });
  // args[0] is the command word.
  if (Refusal refusal = parser.Parse(args, 1); !refusal.ok()) {
    Report(refusal.message());
    return Fail(usage, kExitUsage);
  }
  if (folder.empty()) return Fail(usage, kExitUsage);
  tools::ImportReport report = tools::ImportChronicle(platform::SystemDosFiles(), folder, options);
  for (const std::string& line : report.lines) std::cout << line << "\n";
  if (!report.status.ok()) return Fail(report.status.message(), kExitBadInput);
  return kExitOk;
}

ModeRegistration import_registration(
    "import",
    "import QUELLEN [--data ORDNER] [--root ORDNER] [--sayings-only]: Quellen aus den "
    "installierten Daten des Rechners und unseren eigenen",
    RunImport);

}  // namespace
}  // namespace apps
