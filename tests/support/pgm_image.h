// A binary greyscale picture ("P5") as the renderers of the tests write it
// (Ghostscript, pdftoppm): one byte a pixel, 0 black; ink is a pixel darker
// than middle grey.
#pragma once

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <string>
#include <vector>

namespace test_support {

struct PgmImage {
  int width = 0, height = 0;
  std::string pixels;

  bool InkAt(int x, int y) const {
    return static_cast<unsigned char>(pixels[static_cast<std::size_t>(y) * width + x]) < 128;
  }
  // Ink in the whole picture, or in [x0, x1) x [y0, y1) clipped to it.
  int Ink() const { return Ink(0, 0, width, height); }
  int Ink(int x0, int y0, int x1, int y1) const {
    int ink = 0;
    for (int y = std::max(0, y0); y < std::min(y1, height); ++y)
      for (int x = std::max(0, x0); x < std::min(x1, width); ++x) ink += InkAt(x, y);
    return ink;
  }
};

// "P5", width, height, maximum 255, one blank, then the pixels; "#" comments
// allowed between the fields. False for anything else.
inline bool ReadPgm(const std::string& bytes, PgmImage* image) {
  std::vector<std::string> fields;
  std::size_t p = 0;
  while (fields.size() < 4 && p < bytes.size()) {
    if (bytes[p] == '#') {
      p = bytes.find('\n', p);
      if (p == std::string::npos) return false;
    } else if (std::isspace(static_cast<unsigned char>(bytes[p]))) {
      ++p;
    } else {
      std::size_t end = p;
      while (end < bytes.size() && !std::isspace(static_cast<unsigned char>(bytes[end]))) ++end;
      fields.push_back(bytes.substr(p, end - p));
      p = end;
    }
  }
  if (fields.size() < 4 || fields[0] != "P5" || fields[3] != "255" || p >= bytes.size())
    return false;
  image->width = std::stoi(fields[1]);
  image->height = std::stoi(fields[2]);
  image->pixels = bytes.substr(p + 1);
  return image->pixels.size() == static_cast<std::size_t>(image->width) * image->height;
}

}  // namespace test_support
