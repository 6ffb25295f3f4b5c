#include "apps/kalvora/screen_session.h"

#include <cstdlib>
#include <filesystem>

#include "apps/common/option_parser.h"
#include "apps/common/report.h"
#include "base/cp437.h"
#include "browser/program_files.h"
#include "platform/program_dir.h"

namespace apps {
namespace {
int ToCp437(char32_t cp) {
  return base::Cp437FromCodePoint(cp);
}
}  // namespace

ScreenSession::~ScreenSession() = default;

bool ScreenSession::Open(const Args& args) {
  bool headless = false;
  std::string script;
  OptionParser parser;
  parser.Flag("--headless", [&headless] { headless = true; })
      .Value(
          "--keys",
          [&script](const std::string& file) -> Refusal {
            script = file;
            return {};
          },
          "--keys braucht ein Tastenskript")
      .Value(
          "--screenshot",
          [this](const std::string& file) -> Refusal {
            screenshot_ = file;
            return {};
          },
          "--screenshot braucht eine Datei")
      .Value(
          "--dir",
          [](const std::string& folder) -> Refusal {
            platform::SetProgramDirectory(FolderWithSlash(folder));
            return {};
          },
          "--dir braucht einen Ordner")
      .Flag("/m", [this] { no_mouse_ = true; })
      .Flag("/M", [this] { no_mouse_ = true; })
      // The mode's own options were read before; the session passes over them.
      .Words([](const std::string&) -> Refusal { return {}; });
  if (Refusal refusal = parser.Parse(args); !refusal.ok()) {
    Report(refusal.message());
    return false;
  }
  if (!screenshot_.empty() && !headless) {
    Report("--screenshot geht nur mit --headless");
    return false;
  }
  if (!script.empty() && !headless) {
    Report("--keys geht nur mit --headless");
    return false;
  }
  namespace fs = std::filesystem;
  // The chronicle folder: the --dir folder when one was given.
  directories_.push_back(platform::ChronicleDirectory());
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    directories_.push_back(exe.parent_path().string());
    directories_.push_back((exe.parent_path().parent_path().parent_path() / "progdir").string());
  }
  if (const char* env = std::getenv("KALVORA_PROGDIR")) directories_.push_back(env);

  if (headless) {
    auto events = platform::ParseKeyScript(script, ToCp437);
    if (!events.ok()) {
      Report(events.message());
      return false;
    }
    headless_ = std::make_unique<platform::HeadlessWindow>(std::move(events).value());
    display_ = headless_.get();
    keys_ = headless_.get();
    mouse_ = headless_.get();
  } else {
    base::StatusOr<std::unique_ptr<platform::WindowBackend>> loaded =
        platform::LoadWindowBackend(ToCp437);
    if (!loaded.ok()) {
      failure_status_ = 1;
      if (loaded.status().Is(base::StatusCode::kNotFound))
        Report("Kein Grafikbildschirm vorhanden (weder DISPLAY noch WAYLAND_DISPLAY ist gesetzt).");
      else
        Report("Das Fenstermodul kann nicht geladen werden: " + loaded.message());
      ExplainTextMode();
      return false;
    }
    window_ = std::move(loaded).value();
    display_ = &window_->display();
    keys_ = &window_->keys();
    mouse_ = &window_->mouse();
    machine_.delay = &window_->delay();
    machine_.speaker = &window_->speaker();
  }
  machine_.mouse = no_mouse_ ? nullptr : mouse_;
  return true;
}

void ScreenSession::ExplainTextMode() {
  Report("Den Tag als Text zeigt: kalvora --today");
}

void ScreenSession::ExplainNoWindow() const {
  if (headless_) return;
  const char* display = std::getenv("DISPLAY");
  Report(std::string("Auf dem Bildschirm ") + (display && *display ? display : "(Wayland)") +
         " kann kein Fenster geöffnet werden.");
  ExplainTextMode();
}

bool ScreenSession::LoadFiles(graphics::FontSet* fonts, graphics::PictureSet* pictures) const {
  auto load = [&](const char* name) -> std::optional<std::vector<std::uint8_t>> {
    const auto path = browser::FindProgramFile(directories_, name);
    if (!path) {
      Report(std::string(name) + " fehlt im Programmordner");
      return std::nullopt;
    }
    auto data = browser::ReadWholeFile(*path);
    if (!data) Report("kann " + *path + " nicht lesen");
    return data;
  };
  const auto font_file = load("Kalvora.Fnt");
  if (!font_file) return false;
  if (!graphics::DecodeFontSet(*font_file, fonts).ok()) {
    Report("Kalvora.Fnt ist beschädigt");
    return false;
  }
  const auto picture_file = load("Kalvora.Pic");
  if (!picture_file) return false;
  if (!graphics::DecodePictureSet(*picture_file, pictures).ok()) {
    Report("Kalvora.Pic ist beschädigt");
    return false;
  }
  return true;
}

bool ScreenSession::FinishScreenshot() const {
  if (screenshot_.empty() || !headless_) return true;
  const base::Status saved = headless_->SaveScreenshot(screenshot_);
  if (saved.ok()) return true;
  Report("Bildschirmfoto nicht geschrieben: " + saved.message());
  return false;
}

}  // namespace apps
