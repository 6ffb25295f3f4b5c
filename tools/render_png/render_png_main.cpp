// render-png: draws a sample page on the page canvas in raster mode, band by
// band as a printer would get it, and writes the page as a PNG picture.
// usage: render-png [--page fonts|letters|shapes] [--dots WxH] [--reduce N]
//                   [--crop X,Y,W,H] [--fonts DIR] [--memory BYTES] --out FILE.png
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/dos_file.h"
#include "platform/memory_budget.h"
#include "platform/program_dir.h"
#include "render/canvas.h"
#include "render/fonts.h"
#include "render/raster_capture.h"
#include "tools/render_png/png_writer.h"
#include "tools/render_png/sample_pages.h"

namespace {

int Usage() {
  std::fprintf(
      stderr,
      "render-png: Aufruf: render-png [--page fonts|letters|shapes] [--dots BxH] [--reduce N]\n"
      "                  [--crop X,Y,B,H] [--fonts ORDNER] [--memory BYTES] --out DATEI.png\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string page = "fonts", out, fonts;
  int width = 2400, height = 3300, reduce = 1;
  long memory = -1;
  tools::PngCrop crop;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool has_value = i + 1 < argc;
    if (arg == "--page" && has_value) {
      page = argv[++i];
    } else if (arg == "--out" && has_value) {
      out = argv[++i];
    } else if (arg == "--fonts" && has_value) {
      fonts = argv[++i];
    } else if (arg == "--reduce" && has_value) {
      reduce = std::atoi(argv[++i]);
    } else if (arg == "--memory" && has_value) {
      memory = std::atol(argv[++i]);
    } else if (arg == "--dots" && has_value) {
      if (std::sscanf(argv[++i], "%dx%d", &width, &height) != 2) return Usage();
    } else if (arg == "--crop" && has_value) {
      if (std::sscanf(argv[++i], "%d,%d,%d,%d", &crop.x, &crop.y, &crop.width, &crop.height) != 4) {
        return Usage();
      }
    } else if (arg == "--help") {
      Usage();
      return 0;
    } else {
      return Usage();
    }
  }
  if (out.empty() || (page != "fonts" && page != "letters" && page != "shapes") || reduce < 1 ||
      reduce > 16 || width < 8 || height < 8 || width > 32767 || height > 32767) {
    return Usage();
  }
  if (memory >= 0) platform::SetMemoryBudget(static_cast<std::size_t>(memory));
  if (fonts.empty()) {
    // Beside the program in the build tree (progdir) or in the program directory.
    const std::string here = platform::ProgramDirectory();
    fonts = std::filesystem::exists(here + "../../progdir") ? here + "../../progdir" : here;
  }
  render::FontSetDirectory(platform::SystemDosFiles(), fonts);

  render::RasterCapture capture;
  render::HookRasterDriver(&capture);
  render::CanvasSetPageSize(1600, 2200);
  render::CanvasOpen(0, width, height, nullptr);
  if (render::CanvasResult() != 0) {
    std::fprintf(stderr,
                 "render-png: die Seite lässt sich nicht öffnen (Code %d): zu wenig Speicher\n",
                 render::CanvasResult());
    render::HookRasterDriver(nullptr);
    return 1;
  }
  do {
    if (page == "fonts") {
      tools::DrawFontSamplePage();
    } else if (page == "letters") {
      tools::DrawLettersSamplePage();
    } else {
      tools::DrawShapesSamplePage();
    }
    render::CanvasNextBand();
  } while (!render::CanvasDone() && !render::CanvasAborted());
  const int bands = render::DevBandCount();
  render::CanvasClose();
  render::HookRasterDriver(nullptr);

  if (const base::Status written =
          tools::WriteRasterPng(platform::SystemDosFiles(), capture, reduce, crop, out);
      !written.ok()) {
    std::fprintf(stderr, "render-png: %s\n", written.message().c_str());
    return 1;
  }
  std::printf("%s: %d x %d Punkte in %d Bereichen\n", out.c_str(), capture.width_dots,
              capture.height_dots, bands);
  return 0;
}
