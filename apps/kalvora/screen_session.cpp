#include "apps/kalvora/screen_session.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "browser/program_files.h"
#include "core/cp437.h"
#include "platform/delay.h"
#include "platform/program_dir.h"
#include "platform/speaker.h"

namespace apps {
namespace {
int ToCp437(char32_t cp) {
  return core::Cp437FromCodePoint(cp);
}

std::string ValueAfter(const Args& args, std::size_t* i) {
  if (*i + 1 >= args.size()) return {};
  return args[++*i];
}
}  // namespace

ScreenSession::~ScreenSession() {
  platform::SetDelay(nullptr);
  platform::SetSpeaker(nullptr);
}

bool ScreenSession::Open(const Args& args) {
  bool headless = false;
  std::string script, progdir;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--headless") {
      headless = true;
    } else if (arg == "--keys") {
      if (i + 1 >= args.size()) return std::cerr << "kalvora: --keys needs a script\n", false;
      script = ValueAfter(args, &i);
    } else if (arg == "--screenshot") {
      if (i + 1 >= args.size()) return std::cerr << "kalvora: --screenshot needs a file\n", false;
      screenshot_ = ValueAfter(args, &i);
    } else if (arg == "--progdir") {
      if (i + 1 >= args.size()) return std::cerr << "kalvora: --progdir needs a folder\n", false;
      progdir = ValueAfter(args, &i);
    } else if (arg == "/m" || arg == "/M") {
      no_mouse_ = true;
    }
  }
  if (!screenshot_.empty() && !headless) {
    std::cerr << "kalvora: --screenshot needs --headless\n";
    return false;
  }
  if (!script.empty() && !headless) {
    std::cerr << "kalvora: --keys needs --headless\n";
    return false;
  }
  namespace fs = std::filesystem;
  if (!progdir.empty()) directories_.push_back(progdir);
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
    std::string error;
    auto events = platform::ParseKeyScript(script, ToCp437, &error);
    if (!events) {
      std::cerr << "kalvora: " << error << "\n";
      return false;
    }
    headless_ = std::make_unique<platform::HeadlessMachine>(std::move(*events));
    display_ = headless_.get();
    keys_ = headless_.get();
    mouse_ = headless_.get();
  } else {
    window_ = std::make_unique<platform::SdlMachine>(ToCp437);
    speaker_ = std::make_unique<platform::SdlSpeaker>();
    display_ = window_.get();
    keys_ = window_.get();
    mouse_ = window_.get();
    platform::SetDelay(window_.get());
    platform::SetSpeaker(speaker_.get());
  }
  return true;
}

bool ScreenSession::LoadFiles(browser::FontSet* fonts, browser::PictureSet* pictures) const {
  auto load = [&](const char* name) -> std::optional<std::vector<std::uint8_t>> {
    const auto path = browser::FindProgramFile(directories_, name);
    if (!path) {
      std::cerr << "kalvora: " << name << " not found in the program directory\n";
      return std::nullopt;
    }
    auto data = browser::ReadWholeFile(*path);
    if (!data) std::cerr << "kalvora: cannot read " << *path << "\n";
    return data;
  };
  const auto font_file = load("Kalvora.Fnt");
  if (!font_file) return false;
  if (!browser::DecodeFontSet(*font_file, fonts)) {
    std::cerr << "kalvora: Kalvora.Fnt is damaged\n";
    return false;
  }
  const auto picture_file = load("Kalvora.Pic");
  if (!picture_file) return false;
  if (!browser::DecodePictureSet(*picture_file, pictures)) {
    std::cerr << "kalvora: Kalvora.Pic is damaged\n";
    return false;
  }
  return true;
}

bool ScreenSession::FinishScreenshot() const {
  if (screenshot_.empty() || !headless_) return true;
  std::string error;
  if (headless_->SaveScreenshot(screenshot_, &error)) return true;
  std::cerr << "kalvora: " << error << "\n";
  return false;
}

}  // namespace apps
