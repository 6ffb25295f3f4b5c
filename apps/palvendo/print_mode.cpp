// palvendo --print daily|birthday|birth ...: prints one sheet without a screen
// and writes the printer's output to a file ("-" standard output). Several
// pages go to the one output in order. A bad request is refused with the
// dialog's message on standard error and status 2; nothing is printed.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>

#include "apps/common/modes.h"
#include "core/cp437.h"
#include "platform/program_dir.h"
#include "render/fonts.h"
#include "render/raster_capture.h"
#include "sheets/sheet_request.h"
#include "sheets/sheet_source.h"
#include "store/chronicle_sets.h"

namespace palvendo {
namespace {

// Keeps every page of a raster print as one PBM picture.
class PbmPages : public sheets::FrameScreen {
 public:
  explicit PbmPages(render::RasterCapture& capture) : capture_(capture) {}
  void PageClosed(int) override {
    bytes += "P4\n" + std::to_string(capture_.width_dots) + " " +
             std::to_string(capture_.height_dots) + "\n";
    bytes.append(capture_.bitmap.begin(), capture_.bitmap.end());
    capture_.bitmap.clear();
    capture_.rows.clear();
  }
  std::string bytes;

 private:
  render::RasterCapture& capture_;
};

bool WriteOutput(const std::string& path, const std::string& bytes) {
  if (path == "-") {
    std::cout.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(std::cout.flush());
  }
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

int RunPrint(const apps::Args& args) {
  std::vector<std::string> rest;
  bool seen = false;
  for (const std::string& a : args) {
    if (!seen && a == "--print") {
      seen = true;
      continue;
    }
    rest.push_back(a);
  }
  std::string directory;
  for (std::size_t i = 0; i + 1 < rest.size(); ++i)
    if (rest[i] == "--dir") directory = rest[i + 1];
  if (!directory.empty()) {
    if (directory.back() != '/') directory += '/';
    platform::SetProgramDirectory(directory);
  }
  directory = platform::ProgramDirectory();

  store::PrinterSettings settings = store::DefaultPrinterSettings(true);
  store::ReadPrinterSettings(directory, &settings);
  sheets::SheetRequest request;
  std::string error;
  if (!sheets::ParseSheetRequest(rest, settings, &request, &error)) {
    std::cerr << "palvendo: " << core::Cp437ToUtf8(error) << "\n";
    return 2;
  }
  if (sheets::DeviceOfPrinter(request.printer_type, request.resolution).mode != 0) {
    std::cerr << "palvendo: printer type " << request.printer_type
              << " has no output driver in this build\n";
    return 2;
  }
  render::FontSetDirectory(directory);
  if (!store::ChronicleStart()) {
    std::cerr << "palvendo: the indexed-file engine did not start\n";
    return 1;
  }
  int status = 0;
  {
    store::ChronicleFiles files;
    if (!files.OpenForPrinter(directory)) {
      std::cerr << "palvendo: the chronicle in " << directory << " cannot be opened ("
                << store::ChronicleFileName(files.failed_file()) << ", " << files.error() << ")\n";
      status = 1;
    } else {
      sheets::StoreSheetSource source(files);
      const sheets::SheetJob job = sheets::JobOfRequest(source, request);
      render::RasterCapture capture;
      PbmPages pages(capture);
      sheets::PrintTarget target{request.printer_type, request.resolution, &capture, &pages};
      const sheets::FrameResult result = sheets::PrintSheet(job, target);
      if (result.open_error != 0) {
        std::cerr << "palvendo: not enough memory for the page (" << result.open_error << ")\n";
        status = 1;
      } else if (!WriteOutput(request.output, pages.bytes)) {
        std::cerr << "palvendo: cannot write " << request.output << "\n";
        status = 1;
      }
    }
    files.Close();
  }
  store::ChronicleStop();
  return status;
}

apps::ModeRegistration reg(
    "--print",
    "prints a sheet to a file: --print daily --day DD.MM | birthday --name N --born DD.MM.YYYY "
    "--age N | birth --given G --family F --born DD.MM.YYYY; [--place P] [--printer N] "
    "[--resolution R] [--font F] [--patrons alle|komplette|keine] [--follow-titles ja|nein] "
    "[--output FILE|-] [--dir DIR] [/NC]",
    RunPrint);

}  // namespace
}  // namespace palvendo
