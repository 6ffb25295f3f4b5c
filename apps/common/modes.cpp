#include "apps/common/modes.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <iostream>

#include "apps/common/report.h"
#include "core/version.h"
#include "platform/output_file.h"

namespace apps {
namespace {
std::vector<Mode>& Modes() {
  static std::vector<Mode> modes;
  return modes;
}

// A summary "ARGUMENTS: text" becomes the heading "MODE ARGUMENTS" above the text.
struct HelpEntry {
  std::string synopsis, text;
};

HelpEntry HelpEntryOf(const std::string& program, const Mode& mode) {
  const std::string name = mode.option.empty() ? program : mode.option;
  const std::size_t colon = mode.summary.find(": ");
  if (colon == std::string::npos) return {name, mode.summary};
  std::string arguments = mode.summary.substr(0, colon);
  if (arguments.rfind(name + " ", 0) == 0) arguments.erase(0, name.size() + 1);
  return {name + " " + arguments, mode.summary.substr(colon + 2)};
}

// Breaks text at blanks into lines of at most 79 columns: the first after
// `indent`, the others after `more`.
std::string Wrapped(const std::string& text, std::string indent, const std::string& more) {
  constexpr std::size_t kWidth = 79;
  std::string out, line;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(start, end - start);
    if (!line.empty() && indent.size() + line.size() + 1 + word.size() > kWidth) {
      out += indent + line + "\n";
      line.clear();
      indent = more;
    }
    line += (line.empty() ? "" : " ") + word;
    start = end + 1;
  }
  return out + indent + line + "\n";
}
}  // namespace

ModeRegistration::ModeRegistration(std::string option, std::string summary, ModeFunction run) {
  Modes().push_back({std::move(option), std::move(summary), std::move(run)});
  std::sort(Modes().begin(), Modes().end(),
            [](const Mode& a, const Mode& b) { return a.option < b.option; });
}

const std::vector<Mode>& RegisteredModes() {
  return Modes();
}

namespace {

int RunMode(const std::string& program, const std::string& version, const Args& args) {
  // chronik takes command words ("check"), the other programs leading options.
  const bool commands = std::any_of(Modes().begin(), Modes().end(), [](const Mode& mode) {
    return !mode.option.empty() && mode.option[0] != '-';
  });
  for (const std::string& arg : args) {
    if (arg == "--help" || arg == "-h") {
      std::cout << "Aufruf: " << program
                << (commands ? " BEFEHL [ARGUMENTE]" : " [MODUS] [OPTIONEN]") << "\n\n"
                << (commands ? "Befehle:" : "Modi:") << "\n";
      for (const Mode& mode : Modes()) {
        const HelpEntry entry = HelpEntryOf(program, mode);
        std::cout << Wrapped(entry.synopsis, "  ", "      ")
                  << Wrapped(entry.text, "        ", "        ");
      }
      std::cout << "  --help\n        zeigt diesen Text\n"
                << "  --version\n        zeigt die Version des Programms und der Chronik\n";
      return 0;
    }
    if (arg == "--version") {
      std::cout << program << " " << core::kVersionAndDate << " (Paket " << version << ")\n";
      return 0;
    }
  }
  for (const std::string& arg : args) {
    for (const Mode& mode : Modes())
      if (!mode.option.empty() && arg == mode.option) return mode.run(args);
  }
  for (const Mode& mode : Modes())
    if (mode.option.empty()) return mode.run(args);
  const std::string see = " (siehe " + program + " --help)";
  if (!args.empty())
    return Fail((commands ? "unbekannter Befehl: " : "unbekannte Option: ") + args[0] + see);
  return Fail((commands ? "kein Befehl angegeben" : "kein Modus angegeben") + see);
}

// What a run wrote to standard output and the user never got is a failure:
// the rest still buffered is written now, and a write that failed, now or
// before, ends the run with 1 and says so (unless it failed and said why).
int FinishStandardOutput(int status) {
  std::cout.flush();
  errno = 0;
  const bool flushed = std::fflush(stdout) == 0;
  const int reason = errno;
  if (flushed && !std::ferror(stdout) && std::cout.good()) return status;
  if (status != 0 && Reported()) return status;
  Report("kann die Standardausgabe nicht schreiben" +
         (reason != 0 ? " (" + platform::OutputFailureReason(reason) + ")" : std::string()));
  return status == 0 ? 1 : status;
}

}  // namespace

int RunModes(const std::string& program, const std::string& version, const Args& args) {
  SetProgramName(program);
  return FinishStandardOutput(RunMode(program, version, args));
}

}  // namespace apps
