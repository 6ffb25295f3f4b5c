// A raster driver that keeps what it is sent: the whole page as a bitmap and
// the log of calls. Used by the page-to-PNG tool and by tests; it holds the
// whole page in memory, which the real drivers never do.
#pragma once

#include <cstdint>
#include <vector>

#include "render/driver_call.h"

namespace render {

class RasterCapture : public DriverEntry {
 public:
  struct RowCall {
    int row_number;
    int byte_count;
  };

  void Call(DriverWords& words) override;

  // Answer to the next open: true accepts the page.
  bool accept_open = true;

  int width_dots = 0;
  int height_dots = 0;
  int bytes_per_row = 0;
  int opens = 0;
  int closes = 0;
  int aborts = 0;
  std::vector<RowCall> rows;
  // Row r of the page (0-based) at r * bytes_per_row; bit 7 of byte 0 is dot 0.
  std::vector<std::uint8_t> bitmap;

  bool Dot(int x, int y) const;
  // Rows 0 .. height-1 holding at least one ink dot; -1 when none.
  int LastInkRow() const;
};

}  // namespace render
