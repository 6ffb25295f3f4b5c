// The individual settings dialog (F10): holiday country and confession, style
// of the saying, and the 18 person categories of the day view, in two columns
// of items. Space or a right click changes the current item; Enter keeps the
// changes, Esc puts the settings back as they were.
#pragma once

#include "browser/graphics_screen.h"
#include "browser/mouse.h"
#include "platform/keystroke.h"
#include "platform/speaker.h"
#include "store/params_browser.h"

namespace browser {

// Items are numbered 1-22; item 4 is a heading only.
constexpr int kSettingsItems = 22;
// The item a movement key leads to from `item` (the item itself when the key
// does not move from there).
int SettingsItemAfter(int item, int command);
// Space on an item: the new settings value.
void ToggleSetting(store::BrowserSettings& settings, int item);

// True when the settings were kept with Enter.
bool RunSettingsDialog(GraphicsScreen& screen, Mouse* mouse, platform::KeystrokeSource& keys,
                       platform::Speaker& speaker, store::BrowserSettings& settings);

}  // namespace browser
