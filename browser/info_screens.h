// The browser's fixed screens: the help display over Kalvora.Hlp (F1), the
// information screen with the version and the size of the chronicle
// (Shift+F10), and the exit screen, which can print the feedback form. Each
// saves the screen first (page 0 to page 1) and restores it at the end.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "browser/browser_app.h"
#include "core/text.h"
#include "core/version.h"

namespace browser {

inline constexpr const char* kProgramVersion = core::kVersionAndDate;
// Rules of the holidays abroad, a rule with two alternative dates counted twice.
inline constexpr long kForeignHolidayRules = 46;

// The eight counts beside the labels of the information screen: persons,
// nationalities, occupations, places, events, name patrons, feasts and memorial
// days (with the rules of the holidays abroad), personal events.
std::array<long, 8> ChronicleCounts(store::ChronicleFiles& files);

// The form's lines with "#Version" replaced, each ended by CR LF.
std::string ExitFormBytes(const std::vector<core::Text>& lines);

// The pages of the help file (0 when it would not open) and the page shown last.
struct HelpOutcome {
  std::size_t pages = 0;
  std::size_t last_page = 0;
};
HelpOutcome ShowHelp(BrowserApp& app);
void ShowInformation(BrowserApp& app);
// `print` writes the form to "LPT1"; its failure is not reported.
void ShowExitScreen(BrowserApp& app,
                    const std::function<bool(std::string_view, const std::string&)>& print);

}  // namespace browser
