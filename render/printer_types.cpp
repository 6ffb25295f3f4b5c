#include "render/printer_types.h"

#include <algorithm>
#include <charconv>

namespace render {
namespace {

struct TypeEntry {
  std::string_view dialog_name;
  std::string_view output_name;
  PrinterKind kind;
};

constexpr TypeEntry kTypes[kPrinterTypes] = {
    {"IBM Proprinter", "IBM Proprinter", PrinterKind::kDotMatrix8},
    {"IBM Proprinter XL24", "IBM Proprinter XL24", PrinterKind::kDotMatrix24},
    {"Epson FX / LX", "Epson FX/LX", PrinterKind::kDotMatrix8},
    {"Epson LQ", "Epson LQ", PrinterKind::kDotMatrix24},
    {"NEC Pinwriter", "NEC Pinwriter", PrinterKind::kDotMatrix24},
    {"HP Laserjet", "HP Laserjet II", PrinterKind::kPcl},
    {"HP Deskjet", "HP Deskjet", PrinterKind::kPcl},
    {"Kyocera Laser", "Kyocera Laser", PrinterKind::kPrescribe},
    {"Postscript", "Postscript", PrinterKind::kPostScript},
};

constexpr std::string_view kPorts[kPrinterPorts] = {"LPT 1", "LPT 2", "LPT 3", "COM 1",
                                                    "COM 2", "COM 3", "COM 4", "DOS Queue"};

const TypeEntry& Entry(int type) {
  return kTypes[type >= 0 && type < kPrinterTypes ? type : 0];
}

int Held(std::uint8_t value, int highest) {
  return std::min<int>(value, highest);
}

}  // namespace

bool ParseResolution(std::string_view text, int* index) {
  static constexpr int kDotsPerInch[4] = {300, 150, 100, 75};
  int value = -1;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return false;
  for (int i = 0; i < 4; ++i) {
    if (value == i || value == kDotsPerInch[i]) {
      *index = i;
      return true;
    }
  }
  return false;
}

PrinterKind KindOfType(int type) {
  return Entry(type).kind;
}

bool IsRasterType(int type) {
  const PrinterKind kind = KindOfType(type);
  return kind != PrinterKind::kPrescribe && kind != PrinterKind::kPostScript;
}

std::string_view TypeDialogName(int type) {
  return Entry(type).dialog_name;
}
std::string_view TypeOutputName(int type) {
  return Entry(type).output_name;
}

std::string_view PortName(int port) {
  return kPorts[port >= 0 && port < kPrinterPorts ? port : 0];
}

PrinterConfig PrinterConfigOf(const store::PrinterSettings& settings) {
  namespace at = store::printer_setting;
  PrinterConfig config;
  config.type = settings[at::kPrinterType] < kPrinterTypes ? settings[at::kPrinterType] : 0;
  config.port = settings[at::kPort] < kPrinterPorts ? settings[at::kPort] : 0;
  config.word_length = Held(settings[at::kWordLength], 1);
  config.stop_bits = Held(settings[at::kStopBits], 1);
  config.parity = Held(settings[at::kParity], 2);
  config.baud = Held(settings[at::kBaudRate], 7);
  config.unidirectional = settings[at::kUnidirectional] ? 1 : 0;
  config.resolution = Held(settings[at::kResolution], 3);
  config.form_feed = settings[at::kFormFeed] != 0;
  config.pdf = settings.pdf_output;
  return config;
}

int LayoutType(const PrinterConfig& config) {
  return config.pdf ? 8 : config.type;
}
platform::QueueFormat QueueFormatOf(const PrinterConfig& config) {
  return KindOfType(LayoutType(config)) == PrinterKind::kPostScript
             ? platform::QueueFormat::kPostScript
             : platform::QueueFormat::kPrinterLanguage;
}

int LayoutTypeOf(const store::PrinterSettings& settings) {
  return LayoutType(PrinterConfigOf(settings));
}

std::uint8_t SerialParameterByte(const PrinterConfig& config) {
  static constexpr int kParityBits[3] = {0x00, 0x08, 0x18};
  return static_cast<std::uint8_t>(config.baud * 32 + kParityBits[config.parity] +
                                   config.stop_bits * 4 + config.word_length + 2);
}

}  // namespace render
