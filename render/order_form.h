// The update order form: 54 fixed lines (stored packed, data/texts/
// order_form.txt) printed in the printer's resident font, in one of three
// styles, as a text file sent like any page.
//
//   PCL (types 5, 6): a setup string, then per line ESC *p220X (non-empty
//     lines only) ESC *p<y>Y text CR LF with y = 120, 175, ... (55 a line);
//     a form feed at the end when the form-feed setting is on.
//   PostScript (type 8): Courier re-encoded as "QZ-Font" (the CP437 letters
//     of the table below on codes 200-236 octal), then per non-empty line
//     "60 <y> moveto (text) show" CR LF with y = 780, 767, ... (13 a line),
//     "showpage", "grestore".
//   Plain (other types): DC2 ESC 6 ESC E, the lines, ESC F, and a form feed
//     when the setting is on.
//   PDF (the PDF choice): the lines as the PostScript style places them, in
//     the system's monospaced face at 12 points on an A4 page, "@" as the
//     copyright sign.
// "#Version" in a line becomes "4.20 / 22.05.1992".
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/console.h"
#include "core/text.h"
#include "platform/dos_file.h"
#include "platform/printer_ports.h"
#include "render/printer_types.h"

namespace render {

struct StoredBytes {
  const std::uint8_t* data;
  std::size_t size;
};

namespace fixed {
extern const StoredBytes kOrderForm;  // 54 packed lines
}  // namespace fixed

constexpr int kOrderFormLines = 54;

// The lines of a stored packed table (length byte, packed bytes, ...),
// unpacked; a table cut short gives only the lines it holds whole.
std::vector<core::Text> UnpackTable(const StoredBytes& table);
std::vector<core::Text> OrderFormLines();

// A line with its PostScript escapes: the letters of the table as \200 ...
// \236 and the parentheses as \050 and \051.
std::string PostScriptEscaped(const core::Text& line);

// The whole printer stream of the form for config's type and form-feed setting.
std::string OrderFormStream(const PrinterConfig& config, const std::vector<core::Text>& lines);

// The form as a PDF document; "" when it could not be made.
std::string OrderFormPdf(const std::vector<core::Text>& lines);

// Writes the form to a spool file and sends it (SendSpool through the ports, or the sink
// installed with SetSpoolSinkOverride). A spool file that cannot be created
// ends it silently; false then or when the stream could not be written whole.
bool PrintOrderForm(core::Console& console, platform::PrinterPorts& ports,
                    platform::DosFileLayer& files, const PrinterConfig& config);

}  // namespace render
