// chronik import-ics FILE.ics [DIR] and chronik export-ics [DIR] FILE.ics.
// Without DIR the personal events are those of the user's data folder.
#include <iostream>

#include "apps/chronik/command_line.h"
#include "apps/common/report.h"
#include "platform/program_dir.h"
#include "tools/ical/personal_ics.h"

namespace apps {
namespace {

// The operands, with the user's data folder put in at dir_index when the
// folder was left out.
bool OperandsWithFolder(const Args& args, const std::string& usage, std::size_t dir_index,
                        std::vector<std::string>* operands) {
  const std::size_t given = args.empty() ? 0 : args.size() - 1;
  if (!Operands(args, usage, given == 1 ? 1 : 2, operands)) return false;
  if (operands->size() == 1)
    operands->insert(operands->begin() + static_cast<std::ptrdiff_t>(dir_index),
                     platform::UserDataDirectory());
  return true;
}

int RunImportIcs(const Args& args) {
  std::vector<std::string> operands;
  if (!OperandsWithFolder(args, "import-ics DATEI.ics [ORDNER]", 1, &operands)) return kExitUsage;
  tools::IcsImportReport report;
  std::string message;
  if (!tools::ImportIcs(operands[0], operands[1], &report, &message)) {
    Report(message);
    return Fail("nichts übernommen", kExitBadInput);
  }
  for (const std::string& note : report.notes) Report(note);
  std::cout << report.added << " Ereignisse übernommen, " << report.already_there
            << " schon vorhanden (gleiches Datum und gleicher Name)\n";
  return kExitOk;
}

int RunExportIcs(const Args& args) {
  std::vector<std::string> operands;
  if (!OperandsWithFolder(args, "export-ics [ORDNER] DATEI.ics", 0, &operands)) return kExitUsage;
  int written = 0;
  std::string message;
  if (!tools::ExportIcs(operands[0], operands[1], &written, &message))
    return Fail(message, kExitBadInput);
  std::cout << written << " Ereignisse nach " << operands[1] << " geschrieben\n";
  return kExitOk;
}

ModeRegistration import_ics(
    "import-ics",
    "import-ics DATEI.ics [ORDNER]: übernimmt die Ereignisse einer iCalendar-Datei in die "
    "persönlichen Ereignisse (ohne ORDNER: der Datenordner des Benutzers)",
    RunImportIcs);
ModeRegistration export_ics(
    "export-ics",
    "export-ics [ORDNER] DATEI.ics: schreibt die persönlichen Ereignisse als jährliche "
    "ganztägige Ereignisse (ohne ORDNER: der Datenordner des Benutzers)",
    RunExportIcs);

}  // namespace
}  // namespace apps
