// The window colours dialog (Alt+F10): a grid of the six view windows (rows)
// by their five colours (columns: background, text, highlight, title, frame)
// with a preview of the current row's window. Space or a right click gives the
// current cell the next colour; Enter keeps the colours, Esc puts every one
// back.
#pragma once

#include "browser/graphics_screen.h"
#include "browser/mouse.h"
#include "platform/keystroke.h"
#include "platform/speaker.h"
#include "store/params_browser.h"

namespace browser {

enum class ColourColumn { kBackground = 1, kText, kHighlight, kTitle, kFrame };

// The colour after `value` in a column: value + 1, after 15 the background
// starts again at 2, the other colours at 0.
int NextColour(ColourColumn column, int value);
// The settings offset of a cell (row = view mode 1-6).
std::size_t ColourOffset(ColourColumn column, int row);

bool RunColoursDialog(GraphicsScreen& screen, Mouse* mouse, platform::KeystrokeSource& keys,
                      platform::Speaker& speaker, store::BrowserSettings& settings);

}  // namespace browser
