#include "render/printer_select.h"

#include <vector>

#include "platform/dos_file.h"
#include "render/drv_vector.h"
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
  switch (KindOfType(config.type)) {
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

void PrinterSelect(const PrinterConfig& config) {
  if (Override()) {
    PrinterSelect(config, Override());
    return;
  }
  PrinterSelect(config, [config](const std::string& path) { SendSpool(path, config); });
}

void PrinterSelect(const PrinterConfig& config, SpoolSink sink) {
  PrinterDeselect();
  if (IsRasterType(config.type)) {
    RasterFrame().Select(config.type, config.unidirectional, config.resolution, std::move(sink));
  } else {
    VectorFrame().Select(config.type, config.resolution, std::move(sink));
  }
}

void PrinterDeselect() {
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

SpoolSink CopyToFileSink(const std::string& path, bool* ok) {
  return [path, ok](const std::string& spool_path) {
    platform::DosFileLayer& files = platform::DosFiles();
    platform::DosHandle in = platform::kNoDosHandle;
    platform::DosHandle out = platform::kNoDosHandle;
    bool whole = files.Open(spool_path, true, in) == platform::dos::kOk;
    if (whole) whole = files.Create(path, out) == platform::dos::kOk;
    std::vector<std::uint8_t> block(64 * 1024);
    while (whole) {
      std::size_t got = 0, put = 0;
      if (files.Read(in, block.data(), block.size(), got) != platform::dos::kOk) {
        whole = false;
        break;
      }
      if (got == 0) break;
      if (files.Write(out, block.data(), got, put) != platform::dos::kOk || put != got)
        whole = false;
    }
    if (in != platform::kNoDosHandle) files.Close(in);
    if (out != platform::kNoDosHandle && files.Close(out) != platform::dos::kOk) whole = false;
    if (whole) files.Delete(spool_path);
    if (ok) *ok = whole;
  };
}

}  // namespace render
