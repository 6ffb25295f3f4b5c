// Dots and lines of the drawing core: the raster line walker with its 104-bit
// pattern, thick lines as parallel copies with diamond caps, and vector lines
// with dashes computed here.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "render/dev_state.h"

namespace render {
namespace detail {

void WriteDot(int x, int y) {
  PageState& page = Page();
  if (y < page.band_first || y > page.band_last || x < 0 || x >= page.width) return;
  const auto offset =
      static_cast<std::size_t>(y - page.band_first) * static_cast<std::size_t>(page.bytes_per_row) +
      static_cast<std::size_t>(x / 8);
  std::uint8_t* byte = page.store.ByteAt(offset);
  if (!byte) return;
  const auto mask = static_cast<std::uint8_t>(0x80 >> (x % 8));
  switch (page.write_mode) {
    case write_mode::kXor:
      *byte ^= mask;
      break;
    case write_mode::kClear:
      *byte &= static_cast<std::uint8_t>(~mask);
      break;
    default:
      *byte |= mask;
      break;
  }
}

namespace {

// Takes the next pattern bit; solid lines take none.
bool NextPatternBit(PageState& page) {
  if (page.line_style == line_style::kSolid) return true;
  const int bit = page.pattern_bit;
  page.pattern_bit = (bit + 1) % kPatternBits;
  return (page.pattern[static_cast<std::size_t>(bit / 8)] & (0x80 >> (bit % 8))) != 0;
}

void ThinLine(int x1, int y1, int x2, int y2) {
  PageState& page = Page();
  page.deepest_row = std::max({page.deepest_row, y1, y2});
  const int dx = std::abs(x1 - x2);
  const int dy = std::abs(y1 - y2);
  const int steps = std::max(dx, dy);
  if (std::max(y1, y2) < page.band_first || std::min(y1, y2) > page.band_last) {
    // Not in this band: the pattern still moves on as if the line were drawn,
    // so that every band sees the same dots of a patterned line.
    if (page.line_style != line_style::kSolid) {
      page.pattern_bit = (page.pattern_bit + (steps + 1) % kPatternBits) % kPatternBits;
    }
    return;
  }
  int x = x1, y = y1, other_y = y2;
  if (x1 >= x2) {
    x = x2;
    y = y2;
    other_y = y1;
  }
  const int ystep = other_y < y ? -1 : 1;
  int acc = steps / 2;
  if (NextPatternBit(page)) WriteDot(x, y);
  for (int i = 0; i < steps; ++i) {
    if (acc < dx) {
      acc += dy;
      x += 1;
    }
    if (acc >= dx) {
      acc -= dx;
      y += ystep;
    }
    if (NextPatternBit(page)) WriteDot(x, y);
  }
}

int Nearest(double v) {
  return static_cast<int>(std::lround(v));
}

void ThickLine(int x1, int y1, int x2, int y2, int thickness) {
  PageState& page = Page();
  const double r = static_cast<double>(page.aspect_x) / page.aspect_y;
  const double dx = std::abs(x1 - x2);
  const double dy = std::abs(y1 - y2);
  const bool x_major = dx > dy;
  int n = 0;
  if (x_major) {
    const double k = 1 + (r - 1) / 2 * dy / dx;
    n = dy == 0 ? thickness : Nearest(thickness * k * std::sqrt(1 + (dy / dx) * (dy / dx)));
  } else if (dy == 0) {
    n = Nearest(thickness * r);
  } else {
    const double k = r - (r - 1) / 2 * dx / dy;
    n = Nearest(thickness * k * std::sqrt(1 + (dx / dy) * (dx / dy)));
  }
  const int half = n / 2;
  const int start_bit = page.pattern_bit;
  for (int i = -half; i <= half; ++i) {
    page.pattern_bit = start_bit;
    if (x_major) {
      ThinLine(x1, y1 + i, x2, y2 + i);
    } else {
      ThinLine(x1 + i, y1, x2 + i, y2);
    }
  }
}

void DiamondCap(int x, int y, int thickness) {
  const PageState& page = Page();
  const int half = thickness / 2 * page.aspect_x / page.aspect_y;
  for (int i = -half; i <= half; ++i) {
    ThinLine(x + i, y, x, y + i);
    ThinLine(x + i, y, x, y - i);
  }
}

// A dashed vector segment from the current position to (x, y).
void DashedVectorLine(int x, int y) {
  PageState& page = Page();
  const int x0 = page.cp_x, y0 = page.cp_y;
  const int cycle = page.dash_ends[6];
  const double fx = x - x0, fy = y - y0;
  const int length = Nearest(std::sqrt(fx * fx + fy * fy));
  if (cycle <= 0) {
    // Too small a page for any dash: the segment is drawn whole.
    VectorSend(vector_cmd::kLineTo, x, y);
  } else if (length > 0) {
    const double ux = fx / length, uy = fy / length;
    int walked = 0;
    while (walked < length) {
      const int phase = page.dash_phase;
      const auto& ends = page.dash_ends;
      int end = 0;
      bool draw = false;
      if (phase <= ends[1]) {
        end = ends[1], draw = true;
      } else if (phase <= ends[2]) {
        end = ends[2];
      } else if (phase <= ends[3]) {
        end = ends[3], draw = true;
      } else if (phase <= ends[4]) {
        end = ends[4];
      } else if (phase <= ends[5]) {
        end = ends[5], draw = true;
      } else {
        end = ends[6] - 1;
      }
      const int piece = std::min(end - phase + 1, length - walked);
      if (draw) {
        VectorSend(vector_cmd::kMoveTo, x0 + Nearest(ux * walked), y0 + Nearest(uy * walked));
        VectorSend(vector_cmd::kLineTo, x0 + Nearest(ux * (walked + piece)),
                   y0 + Nearest(uy * (walked + piece)));
      }
      walked += piece;
      page.dash_phase = (phase + piece) % cycle;
    }
  }
  DevMoveTo(x, y);
}

}  // namespace
}  // namespace detail

using detail::Page;
using detail::PageState;

void DevMoveTo(int x, int y) {
  PageState& page = Page();
  page.cp_x = detail::Clamp16(x);
  page.cp_y = detail::Clamp16(y);
  page.pattern_bit = 0;
  page.dash_phase = 0;
  if (page.mode == DevMode::kVector && page.opened) {
    detail::VectorSend(vector_cmd::kMoveTo, page.cp_x, page.cp_y);
  }
}

void DevLineTo(int x, int y) {
  PageState& page = Page();
  x = detail::Clamp16(x);
  y = detail::Clamp16(y);
  if (page.mode == DevMode::kVector) {
    if (!page.opened) {
      page.cp_x = x, page.cp_y = y;
    } else if (page.line_style == line_style::kSolid) {
      detail::VectorSend(vector_cmd::kLineTo, x, y);
      page.cp_x = x, page.cp_y = y;
    } else {
      detail::DashedVectorLine(x, y);
    }
    return;
  }
  const int t = page.draw_thickness;
  if (t <= 1) {
    detail::ThinLine(page.cp_x, page.cp_y, x, y);
  } else {
    detail::ThickLine(page.cp_x, page.cp_y, x, y, t);
    if (page.line_style == line_style::kSolid) {
      detail::DiamondCap(page.cp_x, page.cp_y, t);
      detail::DiamondCap(x, y, t);
    }
  }
  page.cp_x = x;
  page.cp_y = y;
}

void DevRectangle(int x1, int y1, int x2, int y2) {
  DevMoveTo(x1, y1);
  DevLineTo(x2, y1);
  DevLineTo(x2, y2);
  DevLineTo(x1, y2);
  DevLineTo(x1, y1);
}

void DevPolyline(std::span<const DevPoint> points) {
  if (points.empty()) return;
  DevMoveTo(points[0].x, points[0].y);
  for (std::size_t i = 1; i < points.size(); ++i) DevLineTo(points[i].x, points[i].y);
}

}  // namespace render
