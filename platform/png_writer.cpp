#include "platform/png_writer.h"

#include <png.h>

#include "platform/dos_file.h"
#include "platform/ega_pages.h"
#include "platform/output_file.h"

namespace platform {
namespace {

// The picture made in memory (8 bits a pixel, row by row): it is written as
// a whole once it is complete, never in pieces that a failure could cut.
// With a palette the pixels index it, without one they are grey levels.
base::Status WritePng(DosFileLayer& files, const std::string& path,
                      const std::vector<std::uint8_t>& pixels, int width, int height,
                      const std::vector<png_color>* palette) {
  auto fail = [&](const char* why) { return base::Status::BadArgument(path + ": " + why); };
  if (width <= 0 || height <= 0 ||
      pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
    return fail("Bildgröße passt nicht zu den Bildpunkten");
  std::string encoded;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  bool ok = png && info;
  if (ok && setjmp(png_jmpbuf(png)) == 0) {
    png_set_write_fn(
        png, &encoded,
        [](png_structp self, png_bytep data, png_size_t length) {
          static_cast<std::string*>(png_get_io_ptr(self))
              ->append(reinterpret_cast<const char*>(data), length);
        },
        [](png_structp) {});
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 palette ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (palette) png_set_PLTE(png, info, palette->data(), static_cast<int>(palette->size()));
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
      png_write_row(png, &pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width)]);
    }
    png_write_end(png, info);
  } else {
    ok = false;
  }
  png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
  if (!ok) return fail("Bild nicht erzeugt");
  return WriteOutputFile(files, path, encoded);
}

}  // namespace

base::Status WriteEgaPng(DosFileLayer& files, const std::string& path,
                         const std::vector<std::uint8_t>& indices, int width, int height) {
  std::vector<png_color> palette;
  for (const auto& colour : kEgaPalette) palette.push_back({colour.r, colour.g, colour.b});
  return WritePng(files, path, indices, width, height, &palette);
}

base::Status WriteGreyPng(DosFileLayer& files, const std::string& path,
                          const std::vector<std::uint8_t>& levels, int width, int height) {
  return WritePng(files, path, levels, width, height, nullptr);
}

}  // namespace platform
