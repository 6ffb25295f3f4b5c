// The printer types and ports every printing code dispatches on, with the
// names the configuration dialog and the output message show (code page 437),
// and the printer settings the drivers and ports read, taken from the sheet
// printer's settings record.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/printer_ports.h"
#include "store/params_printer.h"

namespace render {

constexpr int kPrinterTypes = 9;
constexpr int kPrinterPorts = 8;
constexpr int kQueuePort = 7;

enum class PrinterKind { kDotMatrix8, kDotMatrix24, kPcl, kPrescribe, kPostScript };

// Type 0-8; a type outside the table counts as type 0.
PrinterKind KindOfType(int type);
bool IsRasterType(int type);
std::string_view TypeDialogName(int type);
std::string_view TypeOutputName(int type);
// Port 0-7 ("LPT 1" ... "DOS Queue"); outside the table "LPT 1".
std::string_view PortName(int port);

// A resolution as the command line gives it: the index 0-3 or the dots per
// inch 300, 150, 100, 75. False for anything else.
bool ParseResolution(std::string_view text, int* index);

// The printer settings of the record, each held to its range.
struct PrinterConfig {
  int type = 0;
  int port = 0;
  int word_length = 0;  // 0 seven bits, 1 eight bits
  int stop_bits = 0;    // 0 one, 1 two
  int parity = 0;       // 0 none, 1 odd, 2 even
  int baud = 5;         // 0-7: 110 ... 9600
  std::uint8_t unidirectional = 1;
  int resolution = 0;  // 0-3: 300, 150, 100, 75 dpi
  bool form_feed = true;
  // A PDF file instead of the printer: pages are laid out as for PostScript.
  bool pdf = false;
};
PrinterConfig PrinterConfigOf(const store::PrinterSettings& settings);

// The printer type the pages are laid out for: PostScript for PDF output.
int LayoutType(const PrinterConfig& config);
int LayoutTypeOf(const store::PrinterSettings& settings);

// How the queue takes the pages of this printer: PostScript to be converted
// for any printer, every other language raw.
platform::QueueFormat QueueFormatOf(const PrinterConfig& config);

// The BIOS serial parameter byte: baud * 32 + parity bits + stop bits * 4 +
// word length + 2.
std::uint8_t SerialParameterByte(const PrinterConfig& config);

}  // namespace render
