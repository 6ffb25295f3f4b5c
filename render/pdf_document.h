// A PDF document drawn with lines and text, page by page, kept in memory until
// it is finished. Coordinates are in points (1/72 inch) with y counted upwards
// from the bottom edge of the page, as on a PostScript page.
//
// Lines are collected into one path while they join end to start and stroked
// when a move breaks the path, the pen changes or the page ends. Text is set
// in the system's monospaced face. The document carries its title and its
// creation time; Finish gives the bytes of the file, or false when the
// drawing library reported an error (nothing half-written is handed out).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace render {

struct PdfPageSize {
  double width_points = 0;
  double height_points = 0;
};

class PdfDocument {
 public:
  // created_iso: "YYYY-MM-DDThh:mm:ss" (local time), or "" for none.
  PdfDocument(PdfPageSize size, const std::string& title, const std::string& created_iso);
  ~PdfDocument();
  PdfDocument(const PdfDocument&) = delete;
  PdfDocument& operator=(const PdfDocument&) = delete;

  // The pen: line width and dash pattern (lengths), in points.
  void SetPen(double width_points, const std::vector<double>& dash_points);
  void MoveTo(double x_points, double y_points);
  void LineTo(double x_points, double y_points);
  // One line of text with its left end of the baseline at (x, y); UTF-8.
  void Text(double x_points, double y_points, double size_points, std::string_view utf8);
  // Ends the page; the next drawing starts a new one. An untouched page is
  // still a page.
  void EndPage();
  int pages() const { return pages_; }

  // Ends a page still drawn on, completes the file and gives its bytes. Once
  // only: nothing may be drawn after it.
  bool Finish(std::string* bytes);

 private:
  void Stroke();

  struct Surface;
  std::unique_ptr<Surface> surface_;
  std::string bytes_;
  PdfPageSize size_;
  bool path_open_ = false;
  bool page_touched_ = false;
  bool used_text_ = false;
  int pages_ = 0;
};

// "YYYY-MM-DDThh:mm:ss" of the machine's local time now.
std::string PdfTimeNow();

}  // namespace render
