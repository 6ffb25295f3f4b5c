#include "apps/common/modes.h"

#include <algorithm>
#include <iostream>

namespace apps {
namespace {
std::vector<Mode>& Modes() {
  static std::vector<Mode> modes;
  return modes;
}
}  // namespace

ModeRegistration::ModeRegistration(std::string option, std::string summary, ModeFunction run) {
  Modes().push_back({std::move(option), std::move(summary), std::move(run)});
  std::sort(Modes().begin(), Modes().end(),
            [](const Mode& a, const Mode& b) { return a.option < b.option; });
}

const std::vector<Mode>& RegisteredModes() { return Modes(); }

int RunModes(const std::string& program, const std::string& version, const Args& args) {
  for (const std::string& arg : args) {
    if (arg == "--help" || arg == "-h") {
      std::cout << "Usage: " << program << " [MODE] [OPTIONS]\n\nModes:\n";
      for (const Mode& mode : Modes())
        std::cout << "  " << (mode.option.empty() ? "(default)" : mode.option) << "\n      "
                  << mode.summary << "\n";
      std::cout << "  --help\n      this text\n  --version\n      the program's version\n";
      return 0;
    }
    if (arg == "--version") {
      std::cout << program << " " << version << "\n";
      return 0;
    }
  }
  for (const std::string& arg : args) {
    for (const Mode& mode : Modes())
      if (!mode.option.empty() && arg == mode.option) return mode.run(args);
  }
  for (const Mode& mode : Modes())
    if (mode.option.empty()) return mode.run(args);
  if (!args.empty())
    std::cerr << program << ": unknown option: " << args[0] << "; see " << program << " --help\n";
  else
    std::cerr << program << ": no mode given; see " << program << " --help\n";
  return 2;
}

}  // namespace apps
