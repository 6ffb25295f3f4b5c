// Shared steps of palvendo's modes: reading the options and running a body with
// the backends in force (the terminal, or headless with a key script).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "apps/common/modes.h"
#include "apps/palvendo/options.h"

namespace palvendo {

// False (after a message on standard error) when the options are wrong.
bool Prepare(const apps::Args& args, const std::vector<std::string>& modes, Options* options);
// Sets the screen, keyboard and speaker, runs body, and resets them.
int WithBackends(const Options& options, const std::function<int()>& body);

}  // namespace palvendo
