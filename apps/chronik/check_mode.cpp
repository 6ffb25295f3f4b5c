// chronik check DIR and chronik repair DIR SET.
#include <iostream>

#include "apps/chronik/command_line.h"
#include "tools/chronicle_check.h"
#include "tools/chronicle_files.h"
#include "tools/chronicle_repair.h"

namespace apps {
namespace {

int RunCheck(const Args& args) {
  std::vector<std::string> operands;
  if (!Operands(args, "check DIR", 1, &operands)) return kExitUsage;
  tools::ToolEngine engine;
  if (!engine.ok()) {
    std::cerr << "chronik: the indexed-file engine would not start: error " << engine.error()
              << "\n";
    return kExitBadInput;
  }
  tools::CheckReport report = tools::CheckChronicle(operands[0], ProgressForTerminal());
  for (const std::string& line : report.summary) std::cout << line << "\n";
  for (const std::string& line : report.findings) std::cout << "problem: " << line << "\n";
  std::cout << (report.ok() ? "no problems found\n"
                            : std::to_string(report.findings.size()) + " problem(s) found\n");
  return report.ok() ? kExitOk : kExitBadInput;
}

int RunRepair(const Args& args) {
  std::vector<std::string> operands;
  if (!Operands(args, "repair DIR SET", 2, &operands)) return kExitUsage;
  tools::ToolEngine engine;
  if (!engine.ok()) {
    std::cerr << "chronik: the indexed-file engine would not start: error " << engine.error()
              << "\n";
    return kExitBadInput;
  }
  tools::RepairReport report = tools::RepairSet(operands[0], operands[1], ProgressForTerminal());
  for (const std::string& note : report.notes) std::cout << note << "\n";
  if (!report.ok) {
    std::cerr << "chronik: " << report.message << "\n";
    return kExitBadInput;
  }
  return kExitOk;
}

ModeRegistration check_registration("check", "check DIR: check every file of the chronicle in DIR", RunCheck);
ModeRegistration repair_registration("repair", "repair DIR SET: rebuild the indexes of SET (Kalvora1, 5, 6, 7, 8) from its data file", RunRepair);

}  // namespace
}  // namespace apps
