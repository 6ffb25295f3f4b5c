#include "apps/chronik/command_line.h"

#include "apps/common/report.h"
#include "platform/stderr_terminal.h"

namespace apps {

bool Operands(const Args& args, const std::string& usage, std::size_t count,
              std::vector<std::string>* operands) {
  operands->assign(args.begin() + (args.empty() ? 0 : 1), args.end());
  if (operands->size() != count) {
    Report("Aufruf: chronik " + usage);
    return false;
  }
  return true;
}

bool EngineStarted(const tools::ToolEngine& engine) {
  if (engine.ok()) return true;
  Report("die Verwaltung der indizierten Dateien startet nicht: Fehler " +
         std::to_string(engine.error()));
  return false;
}

tools::Progress& ProgressForTerminal() {
  static tools::TerminalProgress terminal;
  if (platform::StandardErrorIsTerminal()) return terminal;
  return tools::QuietProgress();
}

}  // namespace apps
