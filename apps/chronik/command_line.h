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

// The operands after the command word (args[0]); false with a message when
// one is an option ("--x") or the count is not `count` (the usage then).
bool Operands(const Args& args, const std::string& usage, std::size_t count,
              std::vector<std::string>* operands);

// False with one message when `folder` is not there or is no folder, so that
// a wrong name is one finding and not one per missing file.
bool FolderExists(const std::string& folder);

// False with a message when the engine did not start.
bool EngineStarted(const tools::ToolEngine& engine);

tools::Progress& ProgressForTerminal();

}  // namespace apps
