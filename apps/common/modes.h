// Batch and interactive modes of a program, chosen by their leading option
// ("--almanac", "--demo", ...). Each mode lives in a file of its own and
// registers itself with a static ModeRegistration; --help lists the registered
// modes. A mode gets the arguments after the program name and returns the exit
// status.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace apps {

using Args = std::vector<std::string>;
using ModeFunction = std::function<int(const Args& args)>;

struct Mode {
  std::string option;   // e.g. "--almanac"; "" for the program's default mode
  std::string summary;  // for --help: "ARGUMENTS: what the mode does" (German)
  ModeFunction run;
};

struct ModeRegistration {
  ModeRegistration(std::string option, std::string summary, ModeFunction run);
};

const std::vector<Mode>& RegisteredModes();

// Picks the mode whose option appears among args (the first such argument), or the
// default mode; prints --help and --version itself and sets the name Report()
// uses. An unknown leading option or command gives a message and status 2.
int RunModes(const std::string& program, const std::string& version, const Args& args);

}  // namespace apps
