// The door to the help viewer: menus and dialogs call ShowHelpTopic with their
// topic number (0 is the index). The program installs the viewer at start; until
// then, and in tests, topics are only recorded.
#pragma once

#include <functional>
#include <vector>

namespace sheets {

using HelpFunction = std::function<void(int topic)>;

void SetHelpFunction(HelpFunction show);
void ShowHelpTopic(int topic);
// The topics asked for since the last ClearHelpLog (whatever shows them).
const std::vector<int>& HelpLog();
void ClearHelpLog();

}  // namespace sheets
