#include "sheets/help_hook.h"

namespace sheets {
namespace {
HelpFunction g_show;
std::vector<int> g_log;
}  // namespace

void SetHelpFunction(HelpFunction show) {
  g_show = std::move(show);
}

void ShowHelpTopic(int topic) {
  g_log.push_back(topic);
  if (g_show) g_show(topic);
}

const std::vector<int>& HelpLog() {
  return g_log;
}
void ClearHelpLog() {
  g_log.clear();
}

}  // namespace sheets
