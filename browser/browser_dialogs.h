// The browser's dialogs for help, settings, window colours, information,
// searches and the exit screen, as the program uses them.
#pragma once

#include "browser/browser_app.h"

namespace browser {

class StandardDialogs : public BrowserDialogs {};

}  // namespace browser
