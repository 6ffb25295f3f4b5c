// Starting the interactive browser from the modes of the program.
#pragma once

#include "apps/common/modes.h"

namespace apps {

int RunBrowser(const Args& args);
// True when the arguments ask for the window (or its headless stand-in) rather
// than a batch listing.
bool WantsWindow(const Args& args);

}  // namespace apps
