#include "tools/render_png/sample_pages.h"

#include <string>

#include "core/text.h"
#include "render/canvas.h"
#include "render/fonts.h"

namespace tools {
namespace {

struct SampleLine {
  double rx, ry;
  int thickness_dots;
  int advance_units;
};

struct SampleRow {
  int font;
  SampleLine size1;
  SampleLine size4;
};

constexpr SampleRow kRows[] = {
    {1, {1.0, 1.0, 2, 132}, {0.33, 0.33, 1, 44}},  {3, {1.0, 1.0, 2, 132}, {0.33, 0.33, 1, 42}},
    {4, {1.125, 1.0, 2, 132}, {0.45, 0.4, 1, 46}}, {5, {1.0, 1.0, 2, 140}, {0.33, 0.33, 1, 42}},
    {6, {1.0, 1.0, 2, 140}, {0.4, 0.4, 1, 42}},    {7, {1.0, 1.0, 2, 138}, {0.4, 0.4, 1, 42}},
    {8, {1.0, 1.0, 2, 132}, {0.33, 0.33, 1, 42}},  {9, {0.66, 0.5, 2, 124}, {0.25, 0.2, 1, 42}},
};

}  // namespace

void DrawFontSamplePage() {
  render::FontSetJustify(render::justify::kLeft, render::justify::kTop);
  int row_index = 0;
  for (const SampleRow& row : kRows) {
    int y = 220 * row_index + 8;
    for (const auto& [line, size] : {std::pair{row.size1, 1}, std::pair{row.size4, 4}}) {
      render::CanvasSetTextStyle(row.font, 0, 1);
      render::CanvasSetLineStyle(render::line_style::kSolid, 0, line.thickness_dots);
      render::CanvasSetCharSize(line.rx, line.ry);
      render::CanvasMoveTo(168, y);
      const std::string text = std::string("Das ist ") + render::FontEntry(row.font).shown_name +
                               ", Gr" + core::cp::kOe + "sse " + std::to_string(size);
      render::CanvasText(text);
      y += line.advance_units;
    }
    ++row_index;
  }
}

void DrawShapesSamplePage() {
  using render::CanvasPoint;
  render::FontSetJustify(render::justify::kCentre, render::justify::kTop);
  render::CanvasSetTextStyle(1, 0, 1);
  render::CanvasSetLineStyle(render::line_style::kSolid, 0, 2);
  render::CanvasSetCharSize(0.5, 0.5);
  render::CanvasTextXY(800, 60, std::string("Tagesbl") + core::cp::kAe + "tter f" + core::cp::kUe +
                                    "r Stra" + core::cp::kSz + "e und Pl" + core::cp::kAe + "tze");

  render::CanvasSetLineStyle(render::line_style::kSolid, 0, 5);
  render::CanvasRectangle(100, 250, 1500, 1000);
  for (int style = 0; style <= 3; ++style) {
    render::CanvasSetLineStyle(style, 0, style + 1);
    const CanvasPoint line[] = {{200, 350 + 150 * style}, {1400, 300 + 190 * style}};
    render::CanvasPolyline(line);
  }
  const CanvasPoint star[] = {{800, 1100}, {900, 1400}, {1200, 1400}, {950, 1550},
                              {1050, 1850}, {800, 1650}, {550, 1850}, {650, 1550},
                              {400, 1400}, {700, 1400}};
  render::CanvasSetLineStyle(render::line_style::kSolid, 0, 1);
  render::CanvasHatch(30, 25, star);
  render::CanvasSetLineStyle(render::line_style::kDotted, 0, 1);
  render::CanvasHatch(120, 40, star);
  render::CanvasSetLineStyle(render::line_style::kSolid, 0, 3);
  render::CanvasPolyline(star);
  render::FontSetJustify(render::justify::kLeft, render::justify::kBottom);
  render::CanvasSetTextStyle(6, 0, 1);
  render::CanvasSetLineStyle(render::line_style::kSolid, 0, 1);
  render::CanvasSetCharSize(0.4, 0.4);
  render::CanvasTextXY(100, 2150, "Seite 1");
}

}  // namespace tools
