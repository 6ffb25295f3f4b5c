#include "tools/render_png/png_writer.h"

#include <cstdint>
#include <vector>

#include "platform/png_writer.h"

namespace tools {

base::Status WriteRasterPng(platform::DosFileLayer& files, const render::RasterCapture& page,
                            int reduce, const PngCrop& crop, const std::string& path) {
  if (reduce < 1) reduce = 1;
  const int x0 = crop.width > 0 ? crop.x : 0;
  const int y0 = crop.width > 0 ? crop.y : 0;
  const int area_w = crop.width > 0 ? crop.width : page.width_dots;
  const int area_h = crop.width > 0 ? crop.height : page.height_dots;
  const int width = (area_w + reduce - 1) / reduce;
  const int height = (area_h + reduce - 1) / reduce;
  if (width < 1 || height < 1) return base::Status::BadArgument(path + ": leere Seite");
  std::vector<std::uint8_t> levels(static_cast<std::size_t>(width) *
                                   static_cast<std::size_t>(height));
  std::size_t at = 0;
  for (int row = 0; row < height; ++row) {
    for (int col = 0; col < width; ++col) {
      int ink = 0;
      for (int dy = 0; dy < reduce; ++dy) {
        for (int dx = 0; dx < reduce; ++dx)
          ink += page.Dot(x0 + col * reduce + dx, y0 + row * reduce + dy);
      }
      levels[at++] = static_cast<std::uint8_t>(255 - 255 * ink / (reduce * reduce));
    }
  }
  return platform::WriteGreyPng(files, path, levels, width, height);
}

}  // namespace tools
