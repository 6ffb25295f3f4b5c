// The drawing core: one printed page at a time, in printer dots (origin top
// left, y downwards).
//
// Raster mode (0) keeps a one-bit-per-dot bitmap of the current band only: the
// caller draws the whole page once per band, and each DevNextBand hands the
// band's rows to the raster driver. Vector mode (1) passes every move and line
// to the vector driver; one pass makes the page. The drivers are reached through
// render/driver_call.h.
//
// Calling order per page: DevOpen; if DevResult() != 0 give up (memory taken by
// the failed open is already given back); else repeat { draw the page;
// DevNextBand(); } until DevAllDone() or DevAborted(); then DevClose().
//
// One page is open at a time; the state is the process's. Coordinates are
// 16-bit: values outside -32768 .. 32767 are held at the limits. Errors are
// kept in a result code that DevResult returns once.
#pragma once

#include <cstdint>
#include <functional>
#include <span>

#include "platform/ems.h"
#include "platform/keyboard.h"

namespace render {

// Result codes of the drawing core and of the font reader.
namespace dev_result {
constexpr int kOk = 0;
constexpr int kNoDriver = -2;
constexpr int kDriverRefused = -3;
constexpr int kNoBandStore = -4;
constexpr int kNoCompleteRow = -5;
constexpr int kNoRowTable = -6;
constexpr int kFontNotOpened = -8;
constexpr int kFontNoMemory = -9;
constexpr int kFontNoTextEnd = -13;
constexpr int kFontNumber = -14;
constexpr int kFontEmptyEntry = -15;
constexpr int kFontDamaged = -16;
}  // namespace dev_result

enum class DevMode : std::uint8_t { kRaster = 0, kVector = 1 };

// Line styles.
namespace line_style {
constexpr int kSolid = 0;
constexpr int kDotted = 1;
constexpr int kCentre = 2;
constexpr int kDashed = 3;
constexpr int kUser = 4;
}  // namespace line_style

// Write modes of a dot.
namespace write_mode {
constexpr int kSet = 0;
constexpr int kXor = 1;
constexpr int kClear = 4;
}  // namespace write_mode

struct DevPoint {
  int x = 0;
  int y = 0;
};

struct DevLineStyle {
  int style = 0;
  int pattern = 0;
  int thickness = 1;
};

// Keyboard poll for the band loop: returns the next waiting key's character
// code (3 = Ctrl-C, 27 = Esc) and takes it, or -1 when no key waits.
using KeyPoll = std::function<int()>;
void DevSetKeyPoll(KeyPoll poll);
// The poll on a keyboard (platform/keyboard.h): the ASCII code of a
// waiting keystroke, Esc once the user interrupted the program.
KeyPoll KeyboardKeyPoll(platform::Keyboard& keyboard);

// Called once per hatch line while hatching, for an activity spinner; an
// empty function (the default) does nothing.
using Activity = std::function<void()>;
void DevSetActivity(Activity activity);
void DevActivity();

// The bands of a raster page lie in main memory and, when that is not enough,
// in the expanded memory of ems (null: none).
void DevOpen(int mode, int width_dots, int height_dots, platform::EmsDriver* ems);
int DevResult();
int DevBandCount();
int DevBandNumber();
bool DevAllDone();
bool DevAborted();
// Drops the open page as Esc during a band does: its driver deletes the spool
// file and DevAborted() is true; DevClose() follows as after Esc.
void DevAbortPage();
void DevNextBand();
void DevClose();
void DevReset();

void DevMoveTo(int x, int y);
void DevLineTo(int x, int y);
void DevRectangle(int x1, int y1, int x2, int y2);
void DevPolyline(std::span<const DevPoint> points);
void DevHatch(double angle_degrees, double spacing_dots, std::span<const DevPoint> points);
void DevSetLineStyle(int style, int pattern, int thickness);
DevLineStyle DevGetLineStyle();
void DevSetWriteMode(int mode);
int DevGetX();
int DevGetY();

// Page facts for drivers, tools and tests.
int DevRowsPerBand();
int DevBandFirstRow();
int DevBandLastRow();
int DevDeepestRow();

}  // namespace render
