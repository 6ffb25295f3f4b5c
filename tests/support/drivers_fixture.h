// Shared by the driver tests: a fresh spool folder per test (mkdtemp), the
// drawing core and the drivers put back to their start state, recorded ports,
// and helpers to read files and run a page through the drawing core.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "core/console.h"
#include "platform/dos_file.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/memory_budget.h"
#include "platform/printer_ports.h"
#include "platform/textscreen.h"
#include "render/canvas.h"
#include "render/dev_page.h"
#include "render/driver_call.h"
#include "render/fonts.h"
#include "render/printer_select.h"
#include "render/raster_capture.h"
#include "render/spool_file.h"
#include "render/spool_send.h"
#include "tests/support/files_in_front.h"
#include "tests/support/pgm_image.h"

namespace drivers_test {

inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

inline void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

inline std::string MakeTempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "drivers-test-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) return "";
  return pattern;
}

// A binary PGM picture (as Ghostscript writes it, comments allowed).
using Pgm = test_support::PgmImage;
using test_support::ReadPgm;

// Runs Ghostscript on a PostScript file into a grey picture; false when gs failed.
inline bool RenderPostScript(const std::string& ps_path, const std::string& pgm_path, int dpi,
                             Pgm* pgm) {
  const std::string command = "gs -dSAFER -dBATCH -dNOPAUSE -q -sDEVICE=pgmraw -r" +
                              std::to_string(dpi) + " -sOutputFile='" + pgm_path + "' '" + ps_path +
                              "' > /dev/null 2>&1";
  if (std::system(command.c_str()) != 0) return false;
  return ReadPgm(ReadFile(pgm_path), pgm);
}

inline bool HaveGhostscript() {
  return std::system("gs --version > /dev/null 2>&1") == 0;
}

// A row of a text screen as text (code page 437 bytes).
inline std::string ScreenRow(const platform::TextScreen& screen, int row) {
  std::string text;
  for (int column = 1; column <= 80; ++column)
    text += static_cast<char>(screen.At(column, row).character);
  return text;
}

// Draws a page with lines across the bands: diagonals, a frame, a short
// stroke near the right edge, and a dot in the last row.
inline void DrawSamplePage(int width, int height) {
  render::DevMoveTo(0, 0);
  render::DevLineTo(width - 1, height - 1);
  render::DevMoveTo(width - 1, 0);
  render::DevLineTo(0, height - 1);
  render::DevRectangle(3, 5, width - 4, height - 6);
  render::DevMoveTo(width - 9, 2);
  render::DevLineTo(width - 1, 2);
  render::DevMoveTo(width / 2, height - 1);
  render::DevLineTo(width / 2, height - 1);
}

// One raster page through the drawing core with whatever driver is hooked.
inline int RunRasterPage(int width, int height,
                         const std::function<void(int, int)>& draw = DrawSamplePage) {
  render::DevOpen(0, width, height, nullptr);
  if (const int result = render::DevResult(); result != 0) return result;
  do {
    draw(width, height);
    render::DevNextBand();
  } while (!render::DevAllDone() && !render::DevAborted());
  render::DevClose();
  return 0;
}

class DriversTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset();
    dir = MakeTempDir();
    ASSERT_FALSE(dir.empty());
    render::SetSpoolDirectory(dir);
    machine.ports = &ports;
    machine.files = &test_files;
  }
  void TearDown() override {
    Reset();
    render::SetSpoolDirectory("");
    std::error_code ignored;
    if (!dir.empty()) std::filesystem::remove_all(dir, ignored);
  }
  static void Reset() {
    render::PrinterDeselect();
    render::SetSpoolSinkOverride(nullptr);
    render::SetSendProgressHook(nullptr);
    render::DevReset();
    render::CanvasReset();
    render::DevSetKeyPoll(nullptr);
    render::DevSetActivity(nullptr);
    platform::SetMemoryBudget(platform::kDefaultMemoryBudgetBytes);
  }
  std::string Spool(int n) const { return dir + "/Queue.00" + std::to_string(n); }
  std::string Row(int row) const { return ScreenRow(screen, row); }

  std::string dir;
  platform::HeadlessPorts ports;
  platform::HeadlessTextScreen screen;
  platform::HeadlessKeyboard keyboard;
  platform::RecordingSpeaker speaker;
  // The text screen the sending and the dialogs show on.
  core::Console console{screen, keyboard, speaker};
  // The spool files' layer; a test puts its own in front with test_files.Use.
  testing_files::FilesInFront test_files;
  // The pages' machine: the recording ports and the files above (from SetUp
  // on), no expanded memory.
  platform::HeadlessMachine machine;
};

// A sink that keeps the spool file's bytes (or notes that there was none).
struct KeptSpool {
  render::SpoolSink Sink() {
    return [this](const std::string& path) {
      ++sends;
      last_path = path;
      exists = std::filesystem::exists(path);
      bytes = exists ? ReadFile(path) : std::string();
    };
  }
  int sends = 0;
  bool exists = false;
  std::string last_path;
  std::string bytes;
};

}  // namespace drivers_test
