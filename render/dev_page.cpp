// Page life cycle of the drawing core: open, band loop, close, result and the
// line-style state.
#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/keyboard.h"
#include "platform/memory_budget.h"
#include "render/dev_state.h"
#include "render/drv_vector.h"

namespace render {
namespace detail {

PageState& Page() {
  static PageState page;
  return page;
}

int Clamp16(int v) {
  return std::clamp(v, static_cast<int>(std::numeric_limits<std::int16_t>::min()),
                    static_cast<int>(std::numeric_limits<std::int16_t>::max()));
}

void VectorSend(std::uint16_t command, int x, int y) {
  DriverEntry* driver = VectorDriver();
  if (!driver) return;
  const PageState& page = Page();
  DriverWords words;
  words.w0 = command;
  words.w1 = static_cast<std::uint16_t>(std::max(x, 0));
  const int flipped = y > page.height ? 0 : page.height - std::max(y, 0);
  words.w2 = static_cast<std::uint16_t>(flipped);
  driver->Call(words);
}

namespace {

// Page-height-relative dash boundaries, in 1/12800 of the page height.
constexpr int kDashTable[5][6] = {
    {0, 0, 0, 0, 0, 0},
    {50, 100, 150, 200, 200, 200},
    {30, 130, 230, 330, 330, 330},
    {100, 200, 300, 400, 500, 600},
    {50, 470, 490, 600, 900, 900},
};

KeyPoll g_key_poll;
Activity g_activity;

void SendRaster(std::uint16_t command) {
  if (DriverEntry* driver = RasterDriver()) {
    DriverWords words;
    words.w0 = command;
    driver->Call(words);
  }
}

void ReleaseMemory(PageState& page) {
  if (page.row_table_held) {
    platform::ReleaseMemory(4 * static_cast<std::size_t>(page.height));
    page.row_table_held = false;
  }
  if (page.store.status() != StoreStatus::kEmpty) page.store.Release();
}

void ResetState(PageState& page) {
  page.result = 0;
  page.band = 1;
  page.band_count = 1;
  page.next_row_number = 1;
  page.deepest_row = 0;
  page.aborted = false;
  page.cp_x = page.cp_y = 0;
  page.line_style = line_style::kSolid;
  page.user_pattern = 0;
  page.pattern.fill(0xFF);
  page.thickness = page.draw_thickness = 1;
  page.pattern_bit = 0;
  page.dash_ends.fill(0);
  page.dash_phase = 0;
  page.aspect_x = page.aspect_y = 1;
  page.write_mode = write_mode::kSet;
}

bool OpenRasterDriver(PageState& page) {
  DriverEntry* driver = RasterDriver();
  if (!driver) {
    page.result = dev_result::kNoDriver;
    return false;
  }
  DriverWords words{raster_cmd::kOpen, 1, static_cast<std::uint16_t>(page.width),
                    static_cast<std::uint16_t>(page.height)};
  driver->Call(words);
  if (words.w0 != 1) {
    page.result = dev_result::kDriverRefused;
    return false;
  }
  return true;
}

bool OpenVectorDriver(PageState& page) {
  DriverEntry* driver = VectorDriver();
  if (!driver) {
    page.result = dev_result::kNoDriver;
    return false;
  }
  DriverWords words{vector_cmd::kOpen, 1, static_cast<std::uint16_t>(page.width),
                    static_cast<std::uint16_t>(page.height)};
  driver->Call(words);
  if (words.w0 != 0) {
    page.result = dev_result::kDriverRefused;
    return false;
  }
  DriverWords start{vector_cmd::kStart};
  driver->Call(start);
  DriverWords pen{vector_cmd::kSetPen, 0};
  driver->Call(pen);
  return true;
}

// The raster part of opening, after the driver accepted the page.
void SetUpRaster(PageState& page) {
  page.bytes_per_row = (page.width + 7) / 8;
  const auto row_table_bytes = 4 * static_cast<std::size_t>(page.height);
  if (platform::LargestFreeBlock() < row_table_bytes || !platform::ReserveMemory(row_table_bytes)) {
    page.result = dev_result::kNoRowTable;
    return;
  }
  page.row_table_held = true;
  if (page.store.SetUp(page.bytes_per_row, page.height, page.ems) != store_error::kNone) {
    page.result = dev_result::kNoBandStore;
    ReleaseMemory(page);
    return;
  }
  page.rows_per_band = std::min(page.store.rows_held(), page.height);
  if (page.rows_per_band <= 0) {
    page.result = dev_result::kNoCompleteRow;
    ReleaseMemory(page);
    return;
  }
  page.band_count = (page.height + page.rows_per_band - 1) / page.rows_per_band;
  page.store.Clear();
  page.band_first = 0;
  page.band_last = std::min(page.rows_per_band - 1, page.height - 1);
}

}  // namespace

void ComputeDashEnds(int style) {
  PageState& page = Page();
  for (int i = 0; i < 6; ++i) {
    page.dash_ends[i + 1] =
        static_cast<int>(std::lround(page.height / 12800.0 * kDashTable[style][i]));
  }
}

}  // namespace detail

using detail::Page;
using detail::PageState;

void DevSetKeyPoll(KeyPoll poll) {
  detail::g_key_poll = std::move(poll);
}

KeyPoll KeyboardKeyPoll(platform::Keyboard& keyboard) {
  return [&keyboard] {
    if (keyboard.interrupted()) return 27;
    const auto key = keyboard.ReadKey(0);
    return key ? static_cast<int>(key->ascii) : -1;
  };
}

void DevSetActivity(Activity activity) {
  detail::g_activity = std::move(activity);
}

void DevActivity() {
  if (detail::g_activity) detail::g_activity();
}

void DevOpen(int mode, int width_dots, int height_dots, platform::EmsDriver* ems) {
  PageState& page = Page();
  detail::ReleaseMemory(page);  // a page left open is given up without driver calls
  detail::ResetState(page);
  page.ems = ems;
  page.opened = false;
  page.width = detail::Clamp16(width_dots);
  page.height = detail::Clamp16(height_dots);
  page.band_first = 0;
  page.band_last = -1;
  page.rows_per_band = 0;
  if (mode != 0 && mode != 1) {
    page.result = dev_result::kNoDriver;
    return;
  }
  page.mode = static_cast<DevMode>(mode);
  if (page.mode == DevMode::kVector) {
    page.opened = detail::OpenVectorDriver(page);
    return;
  }
  page.opened = detail::OpenRasterDriver(page);
  if (!page.opened) return;
  // A page without a single dot has no complete row to hold.
  if (page.width < 1 || page.height < 1) {
    page.result = dev_result::kNoCompleteRow;
    return;
  }
  detail::SetUpRaster(page);
}

int DevResult() {
  PageState& page = Page();
  const int result = page.result;
  page.result = 0;
  return result;
}

int DevBandCount() {
  return Page().band_count;
}
int DevBandNumber() {
  return Page().band;
}
bool DevAborted() {
  return Page().aborted;
}
int DevRowsPerBand() {
  return Page().rows_per_band;
}
int DevBandFirstRow() {
  return Page().band_first;
}
int DevBandLastRow() {
  return Page().band_last;
}
int DevDeepestRow() {
  return Page().deepest_row;
}

bool DevAllDone() {
  const PageState& page = Page();
  return page.mode == DevMode::kVector || page.band > page.band_count;
}

void DevNextBand() {
  PageState& page = Page();
  if (page.mode != DevMode::kRaster || !page.opened) return;
  if (page.band > page.band_count) return;
  if (page.band > 1 && page.deepest_row < page.band_first) {
    page.band += 1;  // nothing drawn on this page reaches this band
    return;
  }
  page.aborted = false;
  DriverEntry* driver = RasterDriver();
  for (int i = 0; i < page.rows_per_band && page.band_first + i <= page.band_last; ++i) {
    const int key = detail::g_key_poll ? detail::g_key_poll() : -1;
    if (key == 3 || key == 27) {
      detail::SendRaster(raster_cmd::kAbort);
      page.aborted = true;
      break;
    }
    const std::uint8_t* row = page.store.CopyRow(i);
    int count = page.bytes_per_row;
    while (count > 0 && row[count - 1] == 0) --count;
    if (driver) {
      DriverWords words{static_cast<std::uint16_t>(count), 0, 0,
                        static_cast<std::uint16_t>(page.next_row_number), row};
      driver->Call(words);
    }
    page.next_row_number += 1;
  }
  page.band += 1;
  if (page.band > page.band_count) return;
  page.store.Clear();
  page.band_first = (page.band - 1) * page.rows_per_band;
  page.band_last = std::min(page.band * page.rows_per_band - 1, page.height - 1);
  page.draw_thickness = 1;
}

void DevAbortPage() {
  PageState& page = Page();
  if (!page.opened || page.aborted) return;
  if (page.mode == DevMode::kRaster) {
    detail::SendRaster(raster_cmd::kAbort);
  } else if (DriverEntry* driver = VectorDriver()) {
    DriverWords words{vector_cmd_extra::kAbort};
    driver->Call(words);
  }
  page.aborted = true;
}

void DevClose() {
  PageState& page = Page();
  if (page.opened) {
    if (page.mode == DevMode::kRaster) {
      detail::SendRaster(raster_cmd::kClose);
    } else if (DriverEntry* driver = VectorDriver()) {
      DriverWords words{vector_cmd::kClose};
      driver->Call(words);
    }
  }
  detail::ReleaseMemory(page);
  page.opened = false;
}

void DevReset() {
  PageState& page = Page();
  detail::ReleaseMemory(page);
  detail::ResetState(page);
  page.ems = nullptr;
  page.opened = false;
  page.mode = DevMode::kRaster;
  page.width = page.height = 0;
  page.bytes_per_row = page.rows_per_band = 0;
  page.band_first = 0;
  page.band_last = -1;
}

void DevSetLineStyle(int style, int pattern, int thickness) {
  PageState& page = Page();
  page.line_style = style;
  page.user_pattern = pattern;
  page.thickness = page.draw_thickness = thickness;
  switch (style) {
    case line_style::kSolid:
      page.pattern.fill(0xFF);
      break;
    case line_style::kDotted:
      page.pattern.fill(0xAA);
      break;
    case line_style::kCentre:
      page.pattern.fill(0xE7);
      break;
    case line_style::kDashed:
      page.pattern.fill(0xF0);
      break;
    case line_style::kUser:
      page.pattern.fill(0x00);
      break;  // the user pattern is empty
    default:
      break;
  }
  if (page.mode == DevMode::kVector && style >= 0 && style <= 4) detail::ComputeDashEnds(style);
}

DevLineStyle DevGetLineStyle() {
  const PageState& page = Page();
  return {page.line_style, page.user_pattern, page.thickness};
}

void DevSetWriteMode(int mode) {
  Page().write_mode = mode;
}
int DevGetX() {
  return Page().cp_x;
}
int DevGetY() {
  return Page().cp_y;
}

}  // namespace render
