#include "browser/browser_app.h"

#include <cstdio>

#include "base/cp437.h"
#include "browser/fixed_texts.h"
#include "core/signals.h"
#include "platform/delay.h"
#include "store/open_advice.h"

namespace browser {
namespace {

namespace cmd = core::cmd;
namespace bs = store::browser_setting;

constexpr int kF4 = cmd::kF1 + 3, kF10 = cmd::kF1 + 9;
constexpr int kShiftF4 = cmd::kShiftF1 + 3, kShiftF10 = cmd::kShiftF1 + 9;
constexpr int kAltF10 = cmd::kAltF1 + 9;

// A day move past the calendar's first or last day stays put, with the short beep.
void BeepAtCalendarEnd(platform::Speaker& speaker, bool clamped) {
  if (clamped) core::ShortBeep(speaker);
}

// Left and right command of each main-window mouse region 1-16.
constexpr int kRegionCommands[16][2] = {
    {cmd::kDown, cmd::kUp},
    {cmd::kDown, cmd::kUp},
    {cmd::kRight, cmd::kLeft},
    {cmd::kF12, cmd::kF11},
    {cmd::kPgDn, cmd::kPgUp},
    {cmd::kTab, cmd::kTab},
    {cmd::kHome, cmd::kHome},
    {cmd::kF1, cmd::kF1},
    {cmd::kF1 + 1, cmd::kF1 + 1},
    {kF4, kShiftF4},
    {cmd::kF1 + 4, cmd::kShiftF1 + 4},
    {cmd::kF1 + 5, cmd::kShiftF1 + 5},
    {cmd::kF1 + 6, cmd::kShiftF1 + 6},
    {cmd::kF1 + 7, cmd::kShiftF1 + 7},
    {cmd::kF1 + 8, cmd::kShiftF1 + 8},
    {cmd::kEsc, cmd::kEsc},
};

// View mode of F4 ... F9.
int ModeOfFunctionKey(int code) {
  switch (code - cmd::kF1 + 1) {
    case 4:
      return kPersonalView;
    case 5:
      return kBirthsView;
    case 6:
      return kDeathsView;
    case 7:
      return kEventsView;
    case 8:
      return kPatronsView;
    case 9:
      return kFeastsView;
    default:
      return -1;
  }
}

}  // namespace

BrowserApp::BrowserApp(const platform::Machine& machine, GraphicsScreen& screen,
                       const graphics::PictureSet& pictures, Mouse* mouse,
                       platform::KeystrokeSource& keys, BrowserOptions options,
                       BrowserDialogs* dialogs)
    : machine_(machine),
      screen_(screen),
      pictures_(pictures),
      mouse_(mouse),
      keys_(keys),
      options_(std::move(options)),
      dialogs_(dialogs ? dialogs : &default_dialogs_),
      files_(machine),
      navigator_(core::Today()),
      view_(screen) {}

std::array<ModeColours, 7> BrowserApp::ModeColoursFromSettings() const {
  std::array<ModeColours, 7> colours{};
  for (std::size_t m = 1; m <= 6; ++m) {
    auto at = [&](std::size_t offset) { return settings_[offset + m - 1] % 16; };
    colours[m] = {at(bs::kBackgroundColours), at(bs::kTextColours), at(bs::kHighlightColours),
                  at(bs::kFrameColours), at(bs::kTitleColours)};
  }
  return colours;
}

void BrowserApp::RedrawViewFrame() {
  view_.set_colours(ModeColoursFromSettings());
  view_.DrawFrame(view_mode());
}

int BrowserApp::Run() {
  if (!screen_.CheckAndSetGraphicsMode()) {
    std::printf("%s\n",
                base::Cp437ToUtf8("Kalvora l\x84uft nur mit einer EGA- oder VGA-Karte").c_str());
    return 1;
  }
  if (!StartUp()) return status_;
  MainLoop();
  Exit();
  return status_;
}

bool BrowserApp::StartUp() {
  screen_.ClearScreen(1);
  store_started_ = store::ChronicleStart(machine_.ems, *machine_.files);
  Mouse* m = mouse();
  if (m) {
    m->Detect();
    m->SetPosition(130, 190);
    m->SetShape(PointerShape::kHourglass);
    m->Show();
  }
  if (store::ReadBrowserSettings(*machine_.files, data_directory(), &settings_)
          .Is(base::StatusCode::kIoError)) {
    // The run-time I/O error: the program ends before it could write the
    // defaults over the settings it could not read.
    std::fprintf(stderr, "kalvora: Laufzeitfehler 100: kann %sKalvora.Par nicht lesen\n",
                 data_directory().c_str());
    if (store_started_) store::ChronicleStop();
    status_ = kReadError;
    return false;
  }
  if (settings_[bs::kViewMode] > 6) settings_[bs::kViewMode] = 0;
  // A chronicle that cannot be opened is a run that did not do its work.
  if (!store_started_) {
    std::fprintf(stderr, "kalvora: die Verwaltung der Chronikdateien startet nicht\n");
    ShowErrorBox(10455);
    status_ = 1;
    return false;
  }
  if (!files_.OpenForBrowser(options_.directory, data_directory())) {
    // Said on standard error too: a run without a screen shows the box to nobody.
    const store::OpenFailure failure =
        store::DescribeOpenFailure(files_, options_.directory, data_directory());
    std::fprintf(stderr, "kalvora: kann %s%s nicht öffnen (%s)\n", failure.folder.c_str(),
                 failure.set.c_str(), failure.words.c_str());
    ShowErrorBox(files_.error());
    status_ = 1;
    return false;
  }
  source_ = std::make_unique<ChronicleDaySource>(files_, options_.directory, data_directory());
  DrawFunctionKeyColumn(screen_);
  RedrawViewFrame();
  if (m) m->SetShape(PointerShape::kArrow);
  return true;
}

void BrowserApp::ShowErrorBox(std::uint16_t code) {
  int x1 = 130, y1 = 90, x2 = 510, y2 = 238, lines = 10, first_y = 103;
  const StoredBytes* table = &fixed::kKalvoraErrorOpen;
  if (code == 9901) {
    y1 = 114, y2 = 236, lines = 8, first_y = 127, table = &fixed::kKalvoraErrorFiles;
  } else if (code == 10455) {
    y1 = 119, y2 = 231, lines = 7, first_y = 132, table = &fixed::kKalvoraErrorEngine;
  }
  screen_.Window(x1, y1, x2, y2, 0, 7, 0);
  const std::vector<core::Text> texts = FixedTexts(*table);
  for (int i = 0; i < lines && i < static_cast<int>(texts.size()); ++i)
    screen_.DrawText(1, texts[static_cast<std::size_t>(i)], 140,
                     first_y + i * screen_.LineHeight(1), 0, 7);
  if (Mouse* m = mouse()) m->SetShape(PointerShape::kArrow);
  while (core::TranslateKeystroke(keys_.ReadKey()).code != cmd::kEsc) {
  }
  if (Mouse* m = mouse()) m->Release();
  files_.Close();
  if (store_started_) store::ChronicleStop();
  screen_.SetTextMode();
}

PanelDay BrowserApp::CurrentPanelDay() {
  PanelDay day;
  day.date = navigator_.shown();
  day.day_number = navigator_.shown_day();
  day.anchors = navigator_.anchors();
  day.country = static_cast<holidays::Country>(settings_[bs::kCountry] % 3);
  day.confession = static_cast<holidays::Confession>(settings_[bs::kConfession] % 2);
  if (face_ == PanelFace::kSaying)
    day.saying = source_->Saying(settings_[bs::kSayingStyle] % 2, day.date.month, day.date.day);
  return day;
}

void BrowserApp::Redraw() {
  face_ = PanelFace::kDaySheet;
  DrawDatePanel(screen_, pictures_, CurrentPanelDay(), face_);
  if (view_mode() != kNoView) {
    CategoryFlags categories{};
    for (std::size_t i = 0; i < categories.size(); ++i)
      categories[i] = settings_[bs::kCategories + i] != 0;
    if (Mouse* m = mouse()) m->SetShape(PointerShape::kHourglass);
    view_.Compose(view_mode(), navigator_.shown(), categories, *source_);
    if (Mouse* m = mouse()) m->SetShape(PointerShape::kArrow);
  }
  keys_.Flush();
}

core::Command BrowserApp::ReadCommand() {
  Mouse* m = mouse();
  const bool polling = m && m->present();
  for (;;) {
    // Without a mouse there is nothing to poll: wait for the key itself.
    if (!polling || keys_.KeyAvailable()) {
      core::Command c = core::TranslateKeystroke(keys_.ReadKey());
      if (c.code == cmd::kChar && c.character == '-') return {cmd::kF11, 0};
      if (c.code == cmd::kChar && c.character == '+') return {cmd::kF12, 0};
      return c;
    }
    {
      m->Read();
      const bool left = m->left_click();
      if (left || m->right_click()) {
        const MousePoint at =
            m->seen_at(left ? MouseButtons::kLeftAlone : MouseButtons::kRightAlone);
        if (int region = MainMouseRegion(at.x, at.y); region > 0)
          return {kRegionCommands[region - 1][left ? 0 : 1], 0};
      }
    }
    screen_.delay().WaitForInput(platform::kIdleWaitMs);
  }
}

void BrowserApp::SwitchMode(int mode) {
  previous_mode_ = view_mode();
  settings_[bs::kViewMode] = static_cast<std::uint8_t>(mode);
  RedrawViewFrame();
  if (mode == kNoView || navigator_.shown().empty()) return;
  CategoryFlags categories{};
  for (std::size_t i = 0; i < categories.size(); ++i)
    categories[i] = settings_[bs::kCategories + i] != 0;
  view_.Compose(mode, navigator_.shown(), categories, *source_);
}

bool BrowserApp::Dispatch(const core::Command& c) {
  const int code = c.code;
  if (code == cmd::kEsc) return false;
  if (code == cmd::kLeft)
    navigator_.PreviousMonth();
  else if (code == cmd::kRight)
    navigator_.NextMonth();
  else if (code == cmd::kUp)
    BeepAtCalendarEnd(*machine_.speaker, navigator_.PreviousDay());
  else if (code == cmd::kDown)
    BeepAtCalendarEnd(*machine_.speaker, navigator_.NextDay());
  else if (code == cmd::kF11)
    navigator_.PreviousYear();
  else if (code == cmd::kF12)
    navigator_.NextYear();
  else if (code == cmd::kPgUp)
    view_.PreviousPage();
  else if (code == cmd::kPgDn)
    view_.NextPage();
  else if (code == cmd::kHome) {
    if (auto date = RunGoToDate(screen_, mouse(), keys_, *machine_.speaker, navigator_.shown()))
      navigator_.SetTarget(*date);
  } else if (code == cmd::kDel) {
    if (view_mode() != kNoView) SwitchMode(kNoView);
  } else if (code == cmd::kIns) {
    if (view_mode() == kNoView && previous_mode_ != kNoView) SwitchMode(previous_mode_);
  } else if (code == cmd::kTab) {
    face_ = face_ == PanelFace::kDaySheet ? PanelFace::kSaying : PanelFace::kDaySheet;
    DrawDatePanel(screen_, pictures_, CurrentPanelDay(), face_);
  } else if (code == cmd::kF1) {
    dialogs_->Help(*this);
  } else if (code == cmd::kF1 + 1) {
    RunDateArithmetic(screen_, mouse(), keys_, *machine_.speaker, navigator_.shown(), arithmetic_);
  } else if (int mode = ModeOfFunctionKey(code); mode > 0) {
    if (mode != view_mode()) SwitchMode(mode);
  } else if (code == kF10) {
    if (dialogs_->Settings(*this)) RedrawAll();
  } else if (code >= kShiftF4 && code <= kShiftF4 + 5) {
    dialogs_->Search(*this, code);
  } else if (code == kShiftF10) {
    dialogs_->Information(*this);
  } else if (code == kAltF10) {
    if (dialogs_->WindowColours(*this)) {
      RedrawAll();
      RedrawViewFrame();
    }
  }
  return true;
}

void BrowserApp::MainLoop() {
  for (;;) {
    if (navigator_.PrepareRedraw()) Redraw();
    // A damaged chronicle is never shown as a day with fewer entries.
    if (const std::uint16_t damage = source_->TakeDamage()) {
      std::fprintf(stderr, "kalvora: die Chronik ist beschädigt (Fehler %u)\n", damage);
      ShowErrorBox(damage);
      status_ = 1;
      return;
    }
    if (!Dispatch(ReadCommand())) return;
  }
}

void BrowserApp::Exit() {
  source_.reset();
  files_.Close();
  if (store_started_) store::ChronicleStop();
  if (const base::Status written =
          store::WriteBrowserSettings(*machine_.files, data_directory(), settings_);
      !written.ok()) {
    // The run-time I/O error; the exit screen, which says the settings are
    // stored, is not shown.
    std::fprintf(stderr, "kalvora: Laufzeitfehler 101: kann %sKalvora.Par nicht schreiben (%s)\n",
                 data_directory().c_str(), written.message().c_str());
    status_ = kWriteError;
  } else if (!options_.no_exit_screen && status_ == 0) {
    dialogs_->ExitScreen(*this);
  }
  screen_.SetTextMode();
  if (Mouse* m = mouse()) m->Release();
}

}  // namespace browser
