// chronik import-ics FILE.ics [DIR] and chronik export-ics [DIR] FILE.ics.
// Without DIR the personal events are those of the user's data folder.
#include <iostream>

#include "apps/chronik/command_line.h"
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
  if (!OperandsWithFolder(args, "import-ics FILE.ics [DIR]", 1, &operands)) return kExitUsage;
  tools::IcsImportReport report;
  std::string message;
  if (!tools::ImportIcs(operands[0], operands[1], &report, &message)) {
    std::cerr << message << "\nchronik: nothing was imported\n";
    return kExitBadInput;
  }
  for (const std::string& note : report.notes) std::cerr << note << "\n";
  std::cout << report.added << " events added, " << report.already_there
            << " already there (same date and name)\n";
  return kExitOk;
}

int RunExportIcs(const Args& args) {
  std::vector<std::string> operands;
  if (!OperandsWithFolder(args, "export-ics [DIR] FILE.ics", 0, &operands)) return kExitUsage;
  int written = 0;
  std::string message;
  if (!tools::ExportIcs(operands[0], operands[1], &written, &message)) {
    std::cerr << "chronik: " << message << "\n";
    return kExitBadInput;
  }
  std::cout << written << " events written to " << operands[1] << "\n";
  return kExitOk;
}

ModeRegistration import_ics(
    "import-ics",
    "import-ics FILE.ics [DIR]: add the events of an iCalendar file to the personal events",
    RunImportIcs);
ModeRegistration export_ics(
    "export-ics", "export-ics [DIR] FILE.ics: write the personal events as yearly all-day events",
    RunExportIcs);

}  // namespace
}  // namespace apps
