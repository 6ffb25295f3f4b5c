#include "render/printer_select.h"

#include <vector>

#include "platform/dos_file.h"
#include "platform/output_file.h"
#include "platform/printer_ports.h"
#include "render/drv_pdf.h"
#include "render/drv_vector.h"
#include "render/spool_file.h"
#include "render/spool_send.h"

namespace render {
namespace {

SpoolSink& Override() {
  static SpoolSink sink;
  return sink;
}

constexpr PageFormat kByResolution[4] = {
    {0, 2400, 3300}, {0, 1200, 1650}, {0, 800, 1100}, {0, 600, 825}};

}  // namespace

PageFormat SheetPageFormat(const PrinterConfig& config) {
  switch (KindOfType(LayoutType(config))) {
    case PrinterKind::kDotMatrix8:
      return {0, 1920, 2640};
    case PrinterKind::kDotMatrix24:
      return {0, 1440, 1980};
    case PrinterKind::kPcl:
      return kByResolution[config.resolution & 3];
    case PrinterKind::kPrescribe: {
      PageFormat page = kByResolution[config.resolution & 3];
      page.mode = 1;
      return page;
    }
    case PrinterKind::kPostScript:
      return {1, 5600, 7700};
  }
  return {0, 1920, 2640};
}

void PrinterSelect(core::Console& console, platform::PrinterPorts& ports,
                   platform::DosFileLayer& files, const PrinterConfig& config,
                   const std::string& title) {
  if (Override()) {
    PrinterSelect(files, config, Override(), title);
    return;
  }
  ports.BeginJob(QueueFormatOf(config));
  PrinterSelect(
      files, config,
      [&console, &ports, &files, config](const std::string& path) {
        SendSpool(console, ports, files, path, config);
      },
      title);
}

void PrinterSelect(platform::DosFileLayer& files, const PrinterConfig& config, SpoolSink sink,
                   const std::string& title) {
  PrinterDeselect();
  if (config.pdf) {
    PdfFrame().Select(files, title, std::move(sink));
  } else if (IsRasterType(config.type)) {
    RasterFrame().Select(files, config.type, config.unidirectional, config.resolution,
                         std::move(sink));
  } else {
    VectorFrame().Select(files, config.type, config.resolution, std::move(sink));
  }
}

void PrinterDeselect() {
  PdfFrame().Deselect();
  RasterFrame().Deselect();
  VectorFrame().Deselect();
  HookRasterDriver(nullptr);
  HookVectorDriver(nullptr);
}

void SetSpoolSinkOverride(SpoolSink sink) {
  Override() = std::move(sink);
}
const SpoolSink& SpoolSinkOverride() {
  return Override();
}

SpoolSink CopyToFileSink(platform::DosFileLayer& files, const std::string& path,
                         base::Status* copied) {
  return [&files, path, copied](const std::string& spool_path) {
    platform::DosHandle in = platform::kNoDosHandle;
    std::string page;
    bool read = files.Open(spool_path, true, in) == platform::dos::kOk;
    std::vector<char> block(64 * 1024);
    while (read) {
      std::size_t got = 0;
      if (files.Read(in, block.data(), block.size(), got) != platform::dos::kOk) read = false;
      if (got == 0) break;
      page.append(block.data(), got);
    }
    if (in != platform::kNoDosHandle) files.Close(in);
    // The page is written as a whole, so a failed copy leaves the target as it was.
    base::Status status = read ? platform::WriteOutputFile(files, path, page)
                               : base::Status::IoError(spool_path + ": nicht lesbar");
    if (status.ok()) DeleteSpoolFile(files, spool_path);
    *copied = std::move(status);
  };
}

}  // namespace render
