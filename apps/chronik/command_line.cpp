#include "apps/chronik/command_line.h"

#include <filesystem>
#include <system_error>

#include "apps/common/report.h"
#include "platform/stderr_terminal.h"

namespace apps {

bool Operands(const Args& args, const std::string& usage, std::size_t count,
              std::vector<std::string>* operands) {
  operands->assign(args.begin() + (args.empty() ? 0 : 1), args.end());
  // An option the command does not know is named, never taken for a file.
  for (const std::string& operand : *operands) {
    if (operand.size() > 2 && operand.compare(0, 2, "--") == 0) {
      Report("unbekannte Option: " + operand + " (siehe chronik --help)");
      return false;
    }
  }
  if (operands->size() != count) {
    Report("Aufruf: chronik " + usage);
    return false;
  }
  return true;
}

bool FolderExists(const std::string& folder) {
  std::error_code error;
  if (std::filesystem::is_directory(folder, error)) return true;
  Report(std::filesystem::exists(folder, error) ? folder + " ist kein Ordner"
                                                : "Ordner " + folder + " gibt es nicht");
  return false;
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
