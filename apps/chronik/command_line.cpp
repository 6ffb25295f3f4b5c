#include "apps/chronik/command_line.h"

#include <iostream>

#include "platform/stderr_terminal.h"

namespace apps {

bool Operands(const Args& args, const std::string& usage, std::size_t count,
              std::vector<std::string>* operands) {
  operands->assign(args.begin() + (args.empty() ? 0 : 1), args.end());
  if (operands->size() != count) {
    std::cerr << "usage: chronik " << usage << "\n";
    return false;
  }
  return true;
}

tools::Progress& ProgressForTerminal() {
  static tools::TerminalProgress terminal;
  if (platform::StandardErrorIsTerminal()) return terminal;
  return tools::QuietProgress();
}

}  // namespace apps
