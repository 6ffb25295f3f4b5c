#include "store/params_printer.h"

#include <string_view>

#include "store/program_files.h"
#include "store/whole_file.h"

namespace store {

const std::array<std::uint8_t, kColourRoleCount>& ColourSchemeBytes(ColourScheme scheme) {
  static constexpr std::array<std::uint8_t, kColourRoleCount> kColor = {
      1,  112, 112, 7,  119, 31, 112, 112, 23, 113, 8,  31, 112, 112,
      23, 116, 8,   51, 31,  48, 48,  31,  62, 63,  20, 52, 8};
  static constexpr std::array<std::uint8_t, kColourRoleCount> kMonochrom = {
      0, 16, 16, 2,  17, 10, 16, 16, 10, 25, 2,  10, 16, 16,
      2, 25, 2,  17, 10, 16, 16, 2,  25, 25, 10, 25, 2};
  static constexpr std::array<std::uint8_t, kColourRoleCount> kLaptops = {
      1, 16, 16, 9,  17, 1,  16, 25, 9,  16, 9, 1,  16, 25,
      9, 16, 9,  17, 1,  16, 25, 9,  16, 16, 9, 16, 9};
  switch (scheme) {
    case ColourScheme::kColor:
      return kColor;
    case ColourScheme::kMonochrom:
      return kMonochrom;
    case ColourScheme::kLaptops:
      break;
  }
  return kLaptops;
}

void ApplyColourScheme(ColourScheme scheme, PrinterSettings* settings) {
  const auto& colours = ColourSchemeBytes(scheme);
  for (std::size_t i = 0; i < kColourRoleCount; ++i) settings->bytes[i] = colours[i];
}

PrinterSettings DefaultPrinterSettings(bool colour_adapter) {
  using namespace printer_setting;
  PrinterSettings settings;
  ApplyColourScheme(colour_adapter ? ColourScheme::kColor : ColourScheme::kMonochrom, &settings);
  settings[kBirthSheetFont] = 2;
  settings[kBaudRate] = 5;
  settings[kFormFeed] = 1;
  settings[kDailyEvents] = 1;
  settings[kDailyBirths] = 1;
  settings[kDailyDeaths] = 1;
  settings[kDailyPatrons] = 1;
  settings[kBirthPatrons] = 1;
  settings[kBirthdayFont] = 2;
  settings[kBirthdayPatrons] = 1;
  settings[kBirthdayOutput] = 1;
  settings[kUnidirectional] = 1;
  return settings;
}

namespace {

constexpr const char* kOutputChoiceFile = "Palvendo.Ausgabe";
constexpr std::string_view kPdfWord = "PDF";
constexpr std::string_view kPrinterWord = "Drucker";

// The output choice beside the parameter file: one word, "PDF" or "Drucker".
void ReadOutputChoice(const std::string& directory, PrinterSettings* settings) {
  std::string bytes;
  if (ReadFileStart(ProgramFilePath(directory, kOutputChoiceFile), 64, &bytes) != ReadResult::kRead)
    return;
  settings->pdf_output = bytes.compare(0, kPdfWord.size(), kPdfWord) == 0;
}

bool WriteOutputChoice(const std::string& directory, const PrinterSettings& settings,
                       std::string* error) {
  const std::string path = ProgramFilePath(directory, kOutputChoiceFile);
  std::string old;
  // Without the PDF choice the file is needed only when it is there already.
  if (!settings.pdf_output && ReadFileStart(path, 64, &old) == ReadResult::kMissing) return true;
  return ReplaceFile(path, std::string(settings.pdf_output ? kPdfWord : kPrinterWord) + "\n",
                     error);
}

}  // namespace

bool ReadPrinterSettings(const std::string& directory, PrinterSettings* settings) {
  ReadOutputChoice(directory, settings);
  std::string bytes;
  const ReadResult result = ReadFileStart(ProgramFilePath(directory, kPrinterParameterFile),
                                          kPrinterSettingsSize, &bytes);
  if (result != ReadResult::kRead) return result == ReadResult::kMissing;
  for (std::size_t i = 0; i < bytes.size(); ++i)
    settings->bytes[i] = static_cast<std::uint8_t>(bytes[i]);
  return true;
}

bool WritePrinterSettings(const std::string& directory, const PrinterSettings& settings,
                          std::string* error) {
  PrinterSettings written = settings;
  written[printer_setting::kReserved29] = 0;
  written[printer_setting::kReserved37] = 0;
  std::string bytes(written.bytes.begin(), written.bytes.end());
  const bool choice_written = WriteOutputChoice(directory, settings, error);
  return ReplaceFile(ProgramFilePath(directory, kPrinterParameterFile), bytes, error) &&
         choice_written;
}

}  // namespace store
