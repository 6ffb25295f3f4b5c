// Shared helpers of the chronik commands: argument checks with the usual exit
// statuses (0 done, 1 bad input or damaged files, 2 bad usage) and the
// progress display chosen by whether standard error is a terminal.
#pragma once

#include <string>
#include <vector>

#include "apps/common/modes.h"
#include "tools/chronicle_files.h"
#include "tools/progress.h"

namespace apps {

constexpr int kExitOk = 0, kExitBadInput = 1, kExitUsage = 2;

// The operands after the command word (args[0]); empty when the command word
// is not first or the count is not `count` (a usage message is printed then).
bool Operands(const Args& args, const std::string& usage, std::size_t count,
              std::vector<std::string>* operands);

// False with a message when the engine did not start.
bool EngineStarted(const tools::ToolEngine& engine);

tools::Progress& ProgressForTerminal();

}  // namespace apps
