#include "render/order_form.h"

#include <string_view>

#include "base/cp437.h"
#include "core/packed_text.h"
#include "core/screen_frames.h"
#include "core/version.h"
#include "platform/printer_ports.h"
#include "render/pdf_document.h"
#include "render/printer_select.h"
#include "render/spool_file.h"
#include "render/spool_send.h"

namespace render {
namespace {

constexpr std::string_view kVersionMark = "#Version";
constexpr std::string_view kVersion = core::kVersionAndDate;
constexpr int kMessageComposing = 1;  // "Blatt wird erstellt..."

struct Glyph {
  char cp437;
  std::string_view glyph;
};

// In code order 200 ... 236 (octal).
constexpr Glyph kGlyphs[31] = {
    {'\x8E', "Adieresis"},   {'\x99', "Odieresis"},   {'\x9A', "Udieresis"},
    {'\x84', "adieresis"},   {'\x94', "odieresis"},   {'\x81', "udieresis"},
    {'\x8F', "Aring"},       {'\x86', "aring"},       {'\x80', "Ccedilla"},
    {'\x87', "ccedilla"},    {'\x90', "Eacute"},      {'\x82', "eacute"},
    {'\x88', "ecircumflex"}, {'\x89', "edieresis"},   {'\x8A', "egrave"},
    {'\xA1', "iacute"},      {'\x8C', "icircumflex"}, {'\x8B', "idieresis"},
    {'\x8D', "igrave"},      {'\xA5', "Ntilde"},      {'\xA4', "ntilde"},
    {'\xA0', "aacute"},      {'\x83', "acircumflex"}, {'\x85', "agrave"},
    {'\xA2', "oacute"},      {'\x93', "ocircumflex"}, {'\x95', "ograve"},
    {'\xA3', "uacute"},      {'\x96', "ucircumflex"}, {'\x97', "ugrave"},
    {'@', "copyright"},
};

std::string Octal(int code) {
  std::string out = "\\";
  out += static_cast<char>('0' + (code >> 6));
  out += static_cast<char>('0' + ((code >> 3) & 7));
  out += static_cast<char>('0' + (code & 7));
  return out;
}

std::string WithVersion(const core::Text& line) {
  std::string out(line);
  for (std::size_t at = out.find(kVersionMark); at != std::string::npos;
       at = out.find(kVersionMark, at + kVersion.size())) {
    out.replace(at, kVersionMark.size(), kVersion);
  }
  return out;
}

void PclStream(const std::vector<core::Text>& lines, bool form_feed, std::string* out) {
  *out +=
      "\x1b&l26A\x1b&l0O\x1b*t100R\x1b(12U\x1b(s26C\x1b(s0P\x1b(s10H\x1b(s12V\x1b(s0S\x1b("
      "s0B\x1b(s0T";
  int y = 120;
  for (const core::Text& line : lines) {
    const std::string text = WithVersion(line);
    if (!text.empty()) *out += "\x1b*p220X";
    *out += "\x1b*p" + std::to_string(y) + "Y" + text + "\r\n";
    y += 55;
  }
  if (form_feed) *out += '\x0c';
}

void PostScriptStream(const std::vector<core::Text>& lines, std::string* out) {
  for (std::string_view line :
       {"gsave", "/Courier findfont dup maxlength dict", "/newdict exch def",
        "{1 index /FID ne {newdict 3 1 roll put} {pop pop} ifelse} forall",
        "newdict /Encoding get dup length array copy", "newdict /Encoding 3 -1 roll put",
        "newdict begin"}) {
    *out += std::string(line) + "\r\n";
  }
  for (int i = 0; i < 31; ++i)
    *out += "Encoding 8#" + Octal(0200 + i).substr(1) + " /" + std::string(kGlyphs[i].glyph) +
            " put\r\n";
  for (std::string_view line :
       {"end", "newdict /FontName (QZ-Font) put", "/QZ-Font newdict definefont pop",
        "/QZ-Font findfont 12 scalefont setfont"}) {
    *out += std::string(line) + "\r\n";
  }
  int y = 780;
  for (const core::Text& line : lines) {
    const std::string text = PostScriptEscaped(WithVersion(line));
    if (!text.empty()) *out += "60 " + std::to_string(y) + " moveto (" + text + ") show\r\n";
    y -= 13;
  }
  *out += "showpage\r\ngrestore\r\n";
}

void PlainStream(const std::vector<core::Text>& lines, bool form_feed, std::string* out) {
  *out +=
      "\x12\x1b"
      "6\x1b"
      "E";
  for (const core::Text& line : lines) *out += WithVersion(line) + "\r\n";
  *out +=
      "\x1b"
      "F";
  if (form_feed) *out += '\x0c';
}

}  // namespace

std::vector<core::Text> UnpackTable(const StoredBytes& table) {
  std::vector<core::Text> lines;
  std::size_t pos = 0;
  while (pos < table.size) {
    const std::size_t length = table.data[pos++];
    if (length > table.size - pos) break;
    lines.push_back(core::UnpackText(
        std::string_view(reinterpret_cast<const char*>(table.data + pos), length)));
    pos += length;
  }
  return lines;
}

std::vector<core::Text> OrderFormLines() {
  return UnpackTable(fixed::kOrderForm);
}

std::string PostScriptEscaped(const core::Text& line) {
  std::string out;
  for (char c : line) {
    if (c == '(' || c == ')') {
      out += Octal(static_cast<unsigned char>(c));
      continue;
    }
    bool escaped = false;
    for (int i = 0; i < 31 && !escaped; ++i) {
      if (kGlyphs[i].cp437 == c) {
        out += Octal(0200 + i);
        escaped = true;
      }
    }
    // A backslash would start an escape of its own in a PostScript string.
    if (!escaped) out += c == '\\' ? std::string("\\\\") : std::string(1, c);
  }
  return out;
}

std::string OrderFormStream(const PrinterConfig& config, const std::vector<core::Text>& lines) {
  std::string out;
  switch (KindOfType(config.type)) {
    case PrinterKind::kPcl:
      PclStream(lines, config.form_feed, &out);
      break;
    case PrinterKind::kPostScript:
      PostScriptStream(lines, &out);
      break;
    default:
      PlainStream(lines, config.form_feed, &out);
      break;
  }
  return out;
}

std::string OrderFormPdf(const std::vector<core::Text>& lines) {
  PdfDocument document({595, 842}, "Bestellformular", PdfTimeNow());
  double y = 780;
  for (const core::Text& line : lines) {
    std::string text = WithVersion(line);
    if (!text.empty()) {
      std::string shown;
      for (char c : text) shown += c == '@' ? std::string("\xC2\xA9") : base::Cp437ToUtf8({&c, 1});
      document.Text(60, y, 12, shown);
    }
    y -= 13;
  }
  document.EndPage();
  std::string bytes;
  if (!document.Finish(&bytes)) return "";
  return bytes;
}

bool PrintOrderForm(core::Console& console, platform::PrinterPorts& ports,
                    platform::DosFileLayer& files, const PrinterConfig& config) {
  SpoolWriter out;
  if (!out.Create(files, SpoolName(files))) return false;
  core::ShowMessage(console, kMessageComposing);
  const std::string stream =
      config.pdf ? OrderFormPdf(OrderFormLines()) : OrderFormStream(config, OrderFormLines());
  out.SendBytes(stream);
  const bool whole = out.Close() && !stream.empty();
  if (!whole) DeleteSpoolFile(files, out.path());
  SpoolSink sink = SpoolSinkOverride();
  if (sink) {
    sink(out.path());
  } else {
    ports.BeginJob(QueueFormatOf(config));
    SendSpool(console, ports, files, out.path(), config);
  }
  return whole;
}

}  // namespace render
