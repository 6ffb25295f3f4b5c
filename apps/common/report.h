// Messages of the programs on the command line. Every message goes to standard
// error in one form, "PROGRAM: text", so that a user who runs several of the
// programs in a script can tell which one spoke. The name is set once, by
// RunModes, before a mode runs.
#pragma once

#include <string>
#include <string_view>

namespace apps {

void SetProgramName(std::string_view name);
const std::string& ProgramName();

// Writes "PROGRAM: message" and a line end to standard error.
void Report(std::string_view message);
// Whether Report has written anything in this run.
bool Reported();

// Reports the message and gives `status`, for `return Fail(...)` in a mode.
int Fail(std::string_view message, int status = 2);

// The refusal of an argument a mode does not take: "unbekannte Option: --x"
// for an option, "unerwartetes Argument: x" for any other word.
std::string UnknownArgument(std::string_view arg);

}  // namespace apps
