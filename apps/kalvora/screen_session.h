// The browser's screen, keyboard and mouse for one run, chosen from the command
// line: the window backend, or with --headless the in-memory one fed by
// --keys "SCRIPT" and saved with --screenshot FILE.png. Also finds the
// browser's font and picture files: in the chronicle folder (the --dir folder
// when one was given), the directory of the executable, the build tree's
// progdir next to it, and $KALVORA_PROGDIR.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "apps/common/modes.h"
#include "browser/font_set.h"
#include "browser/picture_set.h"
#include "platform/ega_display.h"
#include "platform/headless_machine.h"
#include "platform/keystroke.h"
#include "platform/mouse_driver.h"
#include "platform/sdl_machine.h"
#include "platform/sdl_speaker.h"

namespace apps {

class ScreenSession {
 public:
  ScreenSession() = default;
  ~ScreenSession();
  ScreenSession(const ScreenSession&) = delete;
  ScreenSession& operator=(const ScreenSession&) = delete;

  // Reads the options; false with a message on standard error for a bad one.
  bool Open(const Args& args);

  platform::EgaDisplay& display() { return *display_; }
  platform::KeystrokeSource& keys() { return *keys_; }
  // Null when "/m" was given.
  platform::MouseDriver* mouse() { return no_mouse_ ? nullptr : mouse_; }
  bool headless() const { return headless_ != nullptr; }

  // Loads Kalvora.Fnt and Kalvora.Pic; false with a message when one is missing or damaged.
  bool LoadFiles(browser::FontSet* fonts, browser::PictureSet* pictures) const;

  // Writes the screenshot when one was asked for; false with a message on failure.
  bool FinishScreenshot() const;

 private:
  std::vector<std::string> directories_;
  std::unique_ptr<platform::HeadlessMachine> headless_;
  std::unique_ptr<platform::SdlMachine> window_;
  std::unique_ptr<platform::SdlSpeaker> speaker_;
  platform::EgaDisplay* display_ = nullptr;
  platform::KeystrokeSource* keys_ = nullptr;
  platform::MouseDriver* mouse_ = nullptr;
  std::string screenshot_;
  bool no_mouse_ = false;
};

}  // namespace apps
