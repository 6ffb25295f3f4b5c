#include "browser/browser_dialogs.h"

namespace browser {

void DrawDialogWindow(GraphicsScreen& s, int x1, int y1, int x2, int y2, int fill,
                      std::string_view title, int title_y, const std::vector<int>& lines_y) {
  s.Window(x1, y1, x2, y2, 0, fill, 0);
  for (int y : lines_y) s.HorizontalLine(x1, x2, y, 0);
  s.DrawText(1, title, x1 + (x2 - x1 - s.TextWidth(1, title)) / 2, title_y, 0, fill);
}

std::vector<ClickRegion> HintRegions(const GraphicsScreen& s, std::string_view hint, int x, int y,
                                     const std::vector<HintKey>& keys) {
  std::vector<ClickRegion> regions;
  std::size_t open = hint.find('\x12');
  while (open != std::string_view::npos) {
    const std::size_t close = hint.find('\x12', open + 1);
    if (close == std::string_view::npos) break;
    std::string_view label = hint.substr(open + 1, close - open - 1);
    while (!label.empty() && label.front() == ' ') label.remove_prefix(1);
    while (!label.empty() && label.back() == ' ') label.remove_suffix(1);
    for (const HintKey& key : keys) {
      if (key.label != label) continue;
      const int x0 = x + s.TextWidth(1, hint.substr(0, open));
      const int x1 = x + s.TextWidth(1, hint.substr(0, close)) - 1;
      regions.push_back({x0, x1, y, y + s.LineHeight(1), key.command, key.command});
    }
    open = hint.find('\x12', close + 1);
  }
  return regions;
}

const std::vector<HintKey>& StandardHintKeys() {
  namespace cmd = core::cmd;
  static const std::vector<HintKey> keys = {
      {"\x18", cmd::kUp},    {"\x19", cmd::kDown},   {"\x1b", cmd::kLeft},
      {"\x1a", cmd::kRight}, {"Enter", cmd::kEnter}, {"Esc", cmd::kEsc},
      {"PgUp", cmd::kPgUp},  {"PgDn", cmd::kPgDn},   {"Leer", cmd::kChar}};
  return keys;
}

}  // namespace browser
