// The EGA stand-in's memory: two display pages of 640 x 350 colour indices
// (0-15, one byte per pixel, row by row from the top), and which page is shown.
// The drawing layer of the browser writes the pages; the backends show the
// visible one. The 16 colours are the fixed standard EGA palette.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace platform {

constexpr int kEgaWidth = 640;
constexpr int kEgaHeight = 350;
constexpr int kEgaPageCount = 2;

struct Rgb {
  std::uint8_t r, g, b;
};
// The standard EGA colours 0-15 (black, blue, green, cyan, red, magenta, brown,
// light grey, dark grey, light blue ... white).
extern const std::array<Rgb, 16> kEgaPalette;

class EgaPages {
 public:
  EgaPages();
  // page 0 or 1; x, y within the screen (callers clip).
  std::uint8_t* Row(int page, int y) {
    return &pages_[page & 1][static_cast<std::size_t>(y) * kEgaWidth];
  }
  const std::uint8_t* Row(int page, int y) const {
    return &pages_[page & 1][static_cast<std::size_t>(y) * kEgaWidth];
  }
  std::uint8_t Pixel(int page, int x, int y) const { return Row(page, y)[x]; }
  std::vector<std::uint8_t>& Page(int page) { return pages_[page & 1]; }
  const std::vector<std::uint8_t>& Page(int page) const { return pages_[page & 1]; }

  int visible_page() const { return visible_page_; }
  void set_visible_page(int page) { visible_page_ = page & 1; }

 private:
  std::array<std::vector<std::uint8_t>, kEgaPageCount> pages_;
  int visible_page_ = 0;
};

}  // namespace platform
