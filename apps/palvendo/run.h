// Shared steps of palvendo's modes: reading the options and running a body with
// the backends in force (the terminal, or headless with a key script).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "apps/common/modes.h"
#include "apps/palvendo/options.h"
#include "core/console.h"
#include "platform/machine.h"

namespace palvendo {

// False (after a message on standard error) when the options are wrong.
bool Prepare(const apps::Args& args, const std::vector<std::string>& modes, Options* options);
// Builds the machine of the run (the terminal's, or the headless one with the
// key script) and the console on its screen, keyboard and speaker, runs body
// on them, and takes them down again.
int WithBackends(const Options& options,
                 const std::function<int(platform::Machine&, core::Console&)>& body);

}  // namespace palvendo
