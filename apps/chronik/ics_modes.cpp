// chronik import-ics FILE.ics DIR and chronik export-ics DIR FILE.ics.
#include <iostream>

#include "apps/chronik/command_line.h"
#include "apps/common/report.h"
#include "tools/ical/personal_ics.h"

namespace apps {
namespace {

int RunImportIcs(const Args& args) {
  std::vector<std::string> operands;
  if (!Operands(args, "import-ics DATEI.ics ORDNER", 2, &operands)) return kExitUsage;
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
  if (!Operands(args, "export-ics ORDNER DATEI.ics", 2, &operands)) return kExitUsage;
  int written = 0;
  std::string message;
  if (!tools::ExportIcs(operands[0], operands[1], &written, &message))
    return Fail(message, kExitBadInput);
  std::cout << written << " Ereignisse nach " << operands[1] << " geschrieben\n";
  return kExitOk;
}

ModeRegistration import_ics(
    "import-ics",
    "import-ics DATEI.ics ORDNER: übernimmt die Ereignisse einer iCalendar-Datei in die "
    "persönlichen Ereignisse",
    RunImportIcs);
ModeRegistration export_ics(
    "export-ics",
    "export-ics ORDNER DATEI.ics: schreibt die persönlichen Ereignisse als jährliche ganztägige "
    "Ereignisse",
    RunExportIcs);

}  // namespace
}  // namespace apps
