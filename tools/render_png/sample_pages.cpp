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

void DrawLettersSamplePage() {
  // Code page 437: Ä Ö Ü ä ö ü ß, then é è ê ë á à â å ç ñ Ç Å É Ñ í ï ó ú û ÿ †.
  const std::string german =
      "\x8E\x99\x9A \x84\x94\x81 \xE1 Stra\xE1"
      "e M\x81nchen";
  const std::string accents =
      "\x82\x8A\x88\x89 \xA0\x85\x83\x86 \x87\xA4 \x80\x8F\x90\xA5 \xA1\x8B\x8C\x8D "
      "\xA2\x95\x93 \xA3\x97\x96\x98 \xE8 1899";
  render::FontSetJustify(render::justify::kLeft, render::justify::kTop);
  int y = 40;
  for (const SampleRow& row : kRows) {
    render::CanvasSetTextStyle(row.font, 0, 1);
    render::CanvasSetLineStyle(render::line_style::kSolid, 0, 1);
    render::CanvasSetCharSize(row.size1.rx * 0.6, row.size1.ry * 0.6);
    render::CanvasMoveTo(100, y);
    render::CanvasText(german);
    y += row.size1.advance_units * 6 / 10 + 10;
    render::CanvasMoveTo(100, y);
    render::CanvasText(accents);
    y += row.size1.advance_units * 6 / 10 + 50;
  }
  // The small font, not offered for sheets, at its natural size.
  render::CanvasSetTextStyle(2, 0, 1);
  render::CanvasSetLineStyle(render::line_style::kSolid, 0, 1);
  render::CanvasMoveTo(100, y);
  render::CanvasText(german + "  " + accents);
}

void DrawShapesSamplePage() {
  using render::CanvasPoint;
  render::FontSetJustify(render::justify::kCentre, render::justify::kTop);
  render::CanvasSetTextStyle(1, 0, 1);
  render::CanvasSetLineStyle(render::line_style::kSolid, 0, 2);
  render::CanvasSetCharSize(0.5, 0.5);
  render::CanvasTextXY(800, 60,
                       std::string("Tagesbl") + core::cp::kAe + "tter f" + core::cp::kUe +
                           "r Stra" + core::cp::kSz + "e und Pl" + core::cp::kAe + "tze");

  render::CanvasSetLineStyle(render::line_style::kSolid, 0, 5);
  render::CanvasRectangle(100, 250, 1500, 1000);
  for (int style = 0; style <= 3; ++style) {
    render::CanvasSetLineStyle(style, 0, style + 1);
    const CanvasPoint line[] = {{200, 350 + 150 * style}, {1400, 300 + 190 * style}};
    render::CanvasPolyline(line);
  }
  const CanvasPoint star[] = {{800, 1100}, {900, 1400}, {1200, 1400}, {950, 1550}, {1050, 1850},
                              {800, 1650}, {550, 1850}, {650, 1550},  {400, 1400}, {700, 1400}};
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
