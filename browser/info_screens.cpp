#include "browser/info_screens.h"

#include "browser/browser_dialogs.h"
#include "browser/fixed_texts.h"
#include "browser/graphics_field.h"
#include "core/names.h"
#include "core/signals.h"
#include "help/browser_help.h"

namespace browser {
namespace {

namespace cmd = core::cmd;
using store::ChronicleFile;

constexpr int kBlack = 0, kBlue = 1, kGrey = 7;

void WaitForEsc(DialogInput& input) {
  while (input.Next().code != cmd::kEsc) {
  }
}

long KeyCount(store::ChronicleFiles& files, ChronicleFile file, int key) {
  const std::int32_t n = store::IdxKeyCount(files.set(file), key);
  return store::IdxOk() && n > 0 ? n : 0;
}

}  // namespace

std::array<long, 8> ChronicleCounts(store::ChronicleFiles& files) {
  auto records = [&](ChronicleFile file) {
    return static_cast<long>(files.fixed(file).is_open() ? files.fixed(file).record_count() : 0);
  };
  return {KeyCount(files, ChronicleFile::kPersons, store::kBirthKey),
          records(ChronicleFile::kNationalities),
          records(ChronicleFile::kOccupations),
          records(ChronicleFile::kPlaces),
          KeyCount(files, ChronicleFile::kEvents, store::kDayKeyNumber),
          KeyCount(files, ChronicleFile::kPatrons, store::kDayKeyNumber),
          KeyCount(files, ChronicleFile::kFeasts, store::kDayKeyNumber) + kForeignHolidayRules,
          KeyCount(files, ChronicleFile::kPersonal, store::kDayKeyNumber)};
}

std::string ExitFormBytes(const std::vector<core::Text>& lines) {
  std::string bytes;
  for (core::Text line : lines) {
    core::ReplaceAll(line, "#Version", kProgramVersion);
    bytes += line;
    bytes += "\r\n";
  }
  return bytes;
}

HelpOutcome ShowHelp(BrowserApp& app) {
  HelpOutcome outcome;
  GraphicsScreen& s = app.screen();
  Mouse* mouse = app.mouse();
  const int mouse_x = mouse ? mouse->x() : 0, mouse_y = mouse ? mouse->y() : 0;
  s.CopyPage(0, 1);
  DrawDialogWindow(s, 14, 10, 544, 333, kGrey, "Hilfe", 15, {30, 313});
  const std::string hint = "\x12 PgUp \x12  \x12 PgDn \x12  Bl\x84ttern" + std::string(24, ' ') +
                           "\x12 Esc \x12  Zur\x81"
                           "ck...";
  s.DrawText(1, hint, 24, 317, kBlack, kGrey);

  // The help file takes the place of the nationalities while it is shown.
  app.files().fixed(ChronicleFile::kNationalities).Close();
  help::BrowserHelpFile file;
  if (file.Open(*app.machine().files, app.directory() + help::kBrowserHelpFileName)) {
    help::BrowserHelpPager pager{1, file.PageCount()};
    if (mouse) mouse->SetPosition(131, 325);
    DialogInput input{app.keys(), app.screen().delay(), *app.machine().speaker, {}};
    if (mouse && mouse->present()) {
      input.idle = [mouse]() -> std::optional<core::Command> {
        mouse->Read();
        const bool left = mouse->left_click();
        if (!left && !mouse->right_click()) return std::nullopt;
        const MousePoint at =
            mouse->seen_at(left ? MouseButtons::kLeftAlone : MouseButtons::kRightAlone);
        const int code = help::BrowserHelpClick(at.x, at.y, !left);
        if (code == 0) return std::nullopt;
        return core::Command{code, 0};
      };
    }
    for (;;) {
      const core::Text indicator = help::PageIndicator(pager);
      s.FillRectangle(430, 16, 543, 28, kGrey);  // a shorter indicator leaves nothing behind
      s.DrawText(2, indicator, 544 - s.TextWidth(2, indicator), 17, kBlack, kGrey);
      const std::vector<core::Text> lines = file.Page(pager.page);
      for (std::size_t n = 0; n < help::kBrowserHelpPageLines; ++n)
        s.DrawPaddedText(2, n < lines.size() ? lines[n] : core::Text(), 24,
                         35 + 11 * static_cast<int>(n), help::kBrowserHelpLineColumns, kBlue,
                         kGrey);
      outcome.pages = pager.pages;
      outcome.last_page = pager.page;
      core::KeyAction action = core::KeyAction::kNone;
      while (action == core::KeyAction::kNone)
        action = help::BrowserHelpKey(pager, input.Next().code).action;
      if (action == core::KeyAction::kLeave) break;
    }
    file.Close();
  }
  app.files().Open(app.directory(), ChronicleFile::kNationalities);
  s.CopyPage(1, 0);
  if (mouse) mouse->SetPosition(mouse_x, mouse_y);
  return outcome;
}

void ShowInformation(BrowserApp& app) {
  GraphicsScreen& s = app.screen();
  s.CopyPage(0, 1);
  DrawDialogWindow(s, 310, 10, 610, 192, kGrey, "Infos", 15, {30, 172});
  const char hint[] =
      "\x12 Esc \x12  Zur\x81"
      "ck...";
  s.DrawText(1, hint, 320, 176, kBlack, kGrey);
  const std::vector<core::Text> labels = FixedTexts(fixed::kKalvoraInfo);
  for (std::size_t n = 0; n < labels.size() && n < 10; ++n)
    s.DrawText(1, labels[n], 320, 38 + 13 * static_cast<int>(n), kBlack, kGrey);
  s.DrawText(1, kProgramVersion, 457, 38, kBlue, kGrey);
  const std::array<long, 8> counts = ChronicleCounts(app.files());
  for (std::size_t n = 0; n < counts.size(); ++n)
    s.DrawText(1, std::to_string(counts[n]), 457, 38 + 13 * static_cast<int>(n + 2), kBlue, kGrey);
  DialogInput input{app.keys(), app.screen().delay(), *app.machine().speaker,
                    ClickIdle(app.mouse(), HintRegions(s, hint, 320, 176, StandardHintKeys()))};
  WaitForEsc(input);
  s.CopyPage(1, 0);
}

void ShowExitScreen(BrowserApp& app,
                    const std::function<bool(std::string_view, const std::string&)>& print) {
  GraphicsScreen& s = app.screen();
  Mouse* mouse = app.mouse();
  s.CopyPage(0, 1);
  s.Window(35, 39, 603, 309, kBlack, kGrey, kBlack);
  const std::vector<core::Text> lines = FixedTexts(fixed::kKalvoraExitScreen);
  for (std::size_t n = 0; n < lines.size() && n < 20; ++n)
    s.DrawText(1, lines[n], 43, 45 + 13 * static_cast<int>(n), kBlack, kGrey);
  if (mouse) mouse->SetPosition(450, 295);
  constexpr int kF10 = cmd::kF1 + 9;
  DialogInput input{app.keys(), app.screen().delay(), *app.machine().speaker,
                    ClickIdle(mouse, {{43, 272, 292, 302, kF10, kF10},
                                      {516, 593, 292, 302, cmd::kEsc, cmd::kEsc}})};
  for (;;) {
    const int code = input.Next().code;
    if (code == cmd::kEsc) break;
    if (code != kF10) continue;
    if (mouse) mouse->SetShape(PointerShape::kHourglass);
    // A printer error is not reported: the form simply does not come out.
    if (print) print(ExitFormBytes(FixedTexts(fixed::kKalvoraExitForm)), "LPT1");
    core::Chime(*app.machine().speaker);
    if (mouse) mouse->SetShape(PointerShape::kArrow);
  }
  s.CopyPage(1, 0);
}

}  // namespace browser
