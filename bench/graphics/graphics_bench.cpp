// What a full redraw of the browser's screen costs in the drawing layer, each
// figure as a ratio against a peer timed in the same run:
//   - filling the screen with rectangles against setting the same pixels one by
//     one through Pixel (the row fill is the layer's fast path);
//   - a screen of view lines in font 2 (26 lines of 65 characters) against
//     the same fill, i.e. how many screen fills one page of text costs;
//   - unpacking and drawing the 31 pictures against one page copy (waits go
//     to the default recording delay, so nothing sleeps).
// Prints "name: ratio" lines; smaller is cheaper than the peer.
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "bench/lib/process_usage.h"
#include "browser/graphics_screen.h"
#include "graphics/font_set.h"
#include "graphics/picture_set.h"
#include "platform/delay.h"
#include "platform/headless_window.h"

namespace {

double SecondsPerRun(const std::function<void()>& work) {
  using Clock = std::chrono::steady_clock;
  int runs = 1;
  for (;;) {
    const auto start = Clock::now();
    for (int i = 0; i < runs; ++i) work();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (seconds > 0.3) return seconds / runs;
    runs *= 2;
  }
}

std::vector<std::uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

int main() {
  const std::string progdir = std::string(KALVORA_BINARY_DIR) + "/progdir/";
  graphics::FontSet fonts;
  graphics::PictureSet pictures;
  if (!graphics::DecodeFontSet(ReadFile(progdir + "Kalvora.Fnt"), &fonts).ok() ||
      !graphics::DecodePictureSet(ReadFile(progdir + "Kalvora.Pic"), &pictures).ok()) {
    std::fprintf(stderr, "graphics_bench: build the fonts and pictures first\n");
    return 1;
  }
  platform::HeadlessWindow window;
  platform::RecordingDelay delay;
  browser::GraphicsScreen screen(window, delay, fonts);
  screen.CheckAndSetGraphicsMode();

  const double fill = SecondsPerRun([&] { screen.FillRectangle(0, 0, 639, 349, 3); });
  const double pixels = SecondsPerRun([&] {
    for (int y = 0; y < 350; ++y)
      for (int x = 0; x < 640; ++x) screen.Pixel(x, y, 3);
  });
  const std::string line(65, 'm');
  const double text = SecondsPerRun([&] {
    for (int k = 0; k < 26; ++k) screen.DrawText(2, line, 170, 32 + 12 * k, 0, 15);
  });
  const double copy = SecondsPerRun([&] { screen.CopyPage(0, 1); });
  const double picture_set = SecondsPerRun([&] {
    for (const auto& block : pictures.blocks) screen.DrawPicture(13, 71, block);
  });

  std::printf("row fill of the screen vs pixel by pixel: %.3f\n", fill / pixels);
  std::printf("page of view lines vs a screen fill: %.2f\n", text / fill);
  std::printf("31 pictures unpacked and drawn vs a page copy: %.2f\n", picture_set / copy);
  bench::PrintProcessUsage();
  return 0;
}
