#include <cairo-pdf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <ctime>

#include "render/pdf_document.h"

namespace render {

struct PdfDocument::Surface {
  cairo_surface_t* surface = nullptr;
  cairo_t* cr = nullptr;
};

namespace {

cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

PdfDocument::PdfDocument(PdfPageSize size, const std::string& title, const std::string& created_iso)
    : surface_(std::make_unique<Surface>()), size_(size) {
  surface_->surface = cairo_pdf_surface_create_for_stream(AppendBytes, &bytes_, size.width_points,
                                                          size.height_points);
  cairo_pdf_surface_set_metadata(surface_->surface, CAIRO_PDF_METADATA_TITLE, title.c_str());
  cairo_pdf_surface_set_metadata(surface_->surface, CAIRO_PDF_METADATA_CREATOR, "Palvendo");
  if (!created_iso.empty())
    cairo_pdf_surface_set_metadata(surface_->surface, CAIRO_PDF_METADATA_CREATE_DATE,
                                   created_iso.c_str());
  surface_->cr = cairo_create(surface_->surface);
  // Page coordinates with y upwards from the bottom edge.
  cairo_translate(surface_->cr, 0, size.height_points);
  cairo_scale(surface_->cr, 1, -1);
  cairo_set_source_rgb(surface_->cr, 0, 0, 0);
  cairo_set_line_cap(surface_->cr, CAIRO_LINE_CAP_BUTT);
  cairo_set_line_join(surface_->cr, CAIRO_LINE_JOIN_ROUND);
}

PdfDocument::~PdfDocument() {
  if (surface_->cr) cairo_destroy(surface_->cr);
  if (surface_->surface) cairo_surface_destroy(surface_->surface);
  // The font caches of text outlive the document otherwise; no other drawing
  // object of the library exists outside a document, so they can go with it.
  if (used_text_) {
    cairo_debug_reset_static_data();
    FcFini();
  }
}

void PdfDocument::Stroke() {
  if (path_open_) cairo_stroke(surface_->cr);
  path_open_ = false;
}

void PdfDocument::SetPen(double width_points, const std::vector<double>& dash_points) {
  Stroke();
  cairo_set_line_width(surface_->cr, width_points);
  cairo_set_dash(surface_->cr, dash_points.data(), static_cast<int>(dash_points.size()), 0);
}

void PdfDocument::MoveTo(double x_points, double y_points) {
  Stroke();
  cairo_move_to(surface_->cr, x_points, y_points);
}

void PdfDocument::LineTo(double x_points, double y_points) {
  if (!cairo_has_current_point(surface_->cr)) cairo_move_to(surface_->cr, x_points, y_points);
  cairo_line_to(surface_->cr, x_points, y_points);
  path_open_ = true;
  page_touched_ = true;
}

void PdfDocument::Text(double x_points, double y_points, double size_points,
                       std::string_view utf8) {
  Stroke();
  cairo_t* cr = surface_->cr;
  cairo_save(cr);
  // Text is drawn in the ordinary downward y, from the baseline's left end.
  cairo_identity_matrix(cr);
  cairo_select_font_face(cr, "monospace", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size_points);
  cairo_move_to(cr, x_points, size_.height_points - y_points);
  const std::string text(utf8);
  cairo_show_text(cr, text.c_str());
  cairo_restore(cr);
  cairo_new_path(cr);
  page_touched_ = true;
  used_text_ = true;
}

void PdfDocument::EndPage() {
  Stroke();
  cairo_new_path(surface_->cr);
  cairo_show_page(surface_->cr);
  ++pages_;
  page_touched_ = false;
}

bool PdfDocument::Finish(std::string* bytes) {
  if (page_touched_) EndPage();
  cairo_destroy(surface_->cr);
  surface_->cr = nullptr;
  cairo_surface_finish(surface_->surface);
  const bool ok = cairo_surface_status(surface_->surface) == CAIRO_STATUS_SUCCESS && pages_ > 0;
  cairo_surface_destroy(surface_->surface);
  surface_->surface = nullptr;
  if (!ok) return false;
  *bytes = std::move(bytes_);
  return true;
}

std::string PdfTimeNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
  return text;
}

}  // namespace render
