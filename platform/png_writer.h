// Writes pictures as PNG files through WriteOutputFile, so a failed write
// leaves whatever was at the path as it was and a link, FIFO or device is
// treated as every other output treats it. Both fail with "PATH: reason"
// when the picture cannot be made or written.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/status.h"

namespace platform {

class DosFileLayer;

// A picture of EGA colour indices (0-15, row by row), as an indexed PNG with
// the EGA palette.
[[nodiscard]] base::Status WriteEgaPng(DosFileLayer& files, const std::string& path,
                                       const std::vector<std::uint8_t>& indices, int width,
                                       int height);

// A picture of grey levels (0 black to 255 white, row by row).
[[nodiscard]] base::Status WriteGreyPng(DosFileLayer& files, const std::string& path,
                                        const std::vector<std::uint8_t>& levels, int width,
                                        int height);

}  // namespace platform
