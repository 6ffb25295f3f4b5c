// chronik build SRC OUT and chronik dump DIR SRC.
#include <iostream>

#include "apps/chronik/command_line.h"
#include "tools/chronicle_files.h"

namespace apps {
namespace {

int RunBuild(const Args& args) {
  std::vector<std::string> operands;
  if (!Operands(args, "build SRC OUT", 2, &operands)) return kExitUsage;
  std::vector<tools::SourceError> errors;
  std::string message;
  if (!tools::BuildChronicle(operands[0], operands[1], ProgressForTerminal(), &errors, &message)) {
    for (const tools::SourceError& error : errors) std::cerr << error.Text() << "\n";
    if (!message.empty()) std::cerr << "chronik: " << message << "\n";
    std::cerr << "chronik: build failed";
    if (!errors.empty()) std::cerr << " (" << errors.size() << " bad rows)";
    std::cerr << "; " << operands[1] << " is unchanged\n";
    return kExitBadInput;
  }
  return kExitOk;
}

int RunDump(const Args& args) {
  std::vector<std::string> operands;
  if (!Operands(args, "dump DIR SRC", 2, &operands)) return kExitUsage;
  std::string message;
  if (!tools::DumpChronicle(operands[0], operands[1], ProgressForTerminal(), &message)) {
    std::cerr << "chronik: " << message << "\n";
    return kExitBadInput;
  }
  return kExitOk;
}

ModeRegistration build_registration("build", "build SRC OUT: compile the sources of SRC into the chronicle files in OUT", RunBuild);
ModeRegistration dump_registration("dump", "dump DIR SRC: write the chronicle of DIR back as sources into SRC", RunDump);

}  // namespace
}  // namespace apps
