// Writes a captured page raster as a PNG picture: ink black on white paper.
// With reduce > 1 every reduce x reduce square of dots becomes one grey pixel.
// A crop rectangle with a positive width limits the picture to that part.
// The picture goes out as every other output does (platform/output_file.h):
// a failed write leaves an old file at the path as it was.
#pragma once

#include <string>

#include "base/status.h"
#include "render/raster_capture.h"

namespace platform {
class DosFileLayer;
}

namespace tools {

struct PngCrop {
  int x = 0, y = 0, width = 0, height = 0;
};

// Fails, with "PATH: reason", when the picture cannot be made or written.
[[nodiscard]] base::Status WriteRasterPng(platform::DosFileLayer& files,
                                          const render::RasterCapture& page, int reduce,
                                          const PngCrop& crop, const std::string& path);

}  // namespace tools
