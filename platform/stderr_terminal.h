// Whether standard error is a terminal: long tool runs show their progress
// there only when someone watches.
#pragma once

namespace platform {

bool StandardErrorIsTerminal();

}  // namespace platform
