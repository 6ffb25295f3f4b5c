// The program directory: the directory of the running executable (symbolic
// links resolved), with a trailing '/'. Every data, parameter, font and help
// file is looked for there. Tests and tools may point it elsewhere.
#pragma once

#include <string>

namespace platform {

// "" when the executable's path cannot be found.
std::string ProgramDirectory();
// Fixes the directory ProgramDirectory returns ("" goes back to the executable's).
void SetProgramDirectory(const std::string& directory);
// The full path of the running executable, "" when unknown.
std::string ProgramPath();

}  // namespace platform
