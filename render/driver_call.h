// The driver call interface between the drawing core and the printer drivers.
//
// A call carries four 16-bit words; the driver answers in the same words. The
// raster entry and the vector entry are separate hooks; a hook that is empty
// means "no driver present". The hooked drivers are not owned here: whoever
// hooks a driver unhooks it (passes nullptr) before the driver goes away.
//
// Raster commands (w0):
//   8001h open   w1 = 1, w2 = width, w3 = height   answer w0 = 1 ok, 0 refused
//   < 8000h row  w0 = byte count n (0 .. bytes per row), row = the bytes,
//                w3 = row number (1, 2, 3 ... within the page)
//   8002h close, 8003h abort
// Vector commands (w0), coordinates with y counted upwards from the bottom:
//   1 open (w1 = 1, w2 = width, w3 = height; answer w0 = 0 ok, else refused),
//   2 close, 3 move to (w1 = x, w2 = y), 4 line to (w1, w2), 5 set pen (w1),
//   8 start
// The DOS form passed the row address in w1:w2; here it travels in `row`.
#pragma once

#include <cstdint>

namespace render {

struct DriverWords {
  std::uint16_t w0 = 0;
  std::uint16_t w1 = 0;
  std::uint16_t w2 = 0;
  std::uint16_t w3 = 0;
  const std::uint8_t* row = nullptr;
};

namespace raster_cmd {
constexpr std::uint16_t kOpen = 0x8001;
constexpr std::uint16_t kClose = 0x8002;
constexpr std::uint16_t kAbort = 0x8003;
}  // namespace raster_cmd

namespace vector_cmd {
constexpr std::uint16_t kOpen = 1;
constexpr std::uint16_t kClose = 2;
constexpr std::uint16_t kMoveTo = 3;
constexpr std::uint16_t kLineTo = 4;
constexpr std::uint16_t kSetPen = 5;
constexpr std::uint16_t kStart = 8;
}  // namespace vector_cmd

// One driver entry point. Call may change the words to answer.
class DriverEntry {
 public:
  virtual ~DriverEntry() = default;
  virtual void Call(DriverWords& words) = 0;
};

// The two hooks. nullptr unhooks.
void HookRasterDriver(DriverEntry* driver);
void HookVectorDriver(DriverEntry* driver);
DriverEntry* RasterDriver();
DriverEntry* VectorDriver();

}  // namespace render
