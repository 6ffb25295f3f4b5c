#include "render/raster_capture.h"

#include <algorithm>

namespace render {

void RasterCapture::Call(DriverWords& words) {
  switch (words.w0) {
    case raster_cmd::kOpen:
      opens += 1;
      width_dots = words.w2;
      height_dots = words.w3;
      bytes_per_row = (width_dots + 7) / 8;
      bitmap.assign(static_cast<std::size_t>(bytes_per_row) * height_dots, 0);
      rows.clear();
      words.w0 = accept_open ? 1 : 0;
      break;
    case raster_cmd::kClose:
      closes += 1;
      break;
    case raster_cmd::kAbort:
      aborts += 1;
      break;
    default: {
      if (words.w0 >= 0x8000) break;
      const int row_number = words.w3;
      const int count = std::min<int>(words.w0, bytes_per_row);
      rows.push_back({row_number, words.w0});
      if (row_number >= 1 && row_number <= height_dots && words.row) {
        std::copy(words.row, words.row + count,
                  bitmap.begin() + static_cast<std::ptrdiff_t>(row_number - 1) * bytes_per_row);
      }
    }
  }
}

bool RasterCapture::Dot(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_dots || y >= height_dots) return false;
  const auto byte =
      bitmap[static_cast<std::size_t>(y) * bytes_per_row + static_cast<std::size_t>(x / 8)];
  return (byte & (0x80 >> (x % 8))) != 0;
}

int RasterCapture::LastInkRow() const {
  for (int y = height_dots - 1; y >= 0; --y) {
    const auto begin = bitmap.begin() + static_cast<std::ptrdiff_t>(y) * bytes_per_row;
    if (std::any_of(begin, begin + bytes_per_row, [](std::uint8_t b) { return b != 0; })) return y;
  }
  return -1;
}

}  // namespace render
