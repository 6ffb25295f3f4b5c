// Choosing the printer driver for a page: what the sheets and the test print
// call around CanvasOpen ... CanvasClose.
//
//   render::PrinterConfig config = render::PrinterConfigOf(settings);
//   render::PrinterSelect(console, ports, files, config);  // hooks the type's driver
//   render::PageFormat page = render::SheetPageFormat(config);
//   render::CanvasOpen(page.mode, page.width_dots, page.height_dots);
//   ... band loop ...; render::CanvasClose();              // the spool file is sent
//   render::PrinterDeselect();
//
// By default a finished page goes to SendSpool with the config; a sink given
// to PrinterSelect (or installed with SetSpoolSinkOverride, for batch output to
// a file) takes its place.
#pragma once

#include <string>

#include "base/status.h"
#include "core/console.h"
#include "platform/dos_file.h"
#include "platform/printer_ports.h"
#include "render/drv_raster.h"
#include "render/printer_types.h"

namespace render {

inline constexpr const char* kDefaultTitle = "Palvendo-Blatt";

struct PageFormat {
  int mode = 0;  // 0 raster, 1 vector
  int width_dots = 0;
  int height_dots = 0;
};

// The sheets' page: 8 pins 1920 x 2640, 24 pins 1440 x 1980, PCL raster and
// Prescribe vector by resolution (2400 x 3300 ... 600 x 825), PostScript vector
// 5600 x 7700. The test page uses the same dots, so that it fills the paper
// at every resolution.
PageFormat SheetPageFormat(const PrinterConfig& config);

// Unhooks any driver and hooks the driver of config.type, or the PDF driver
// when config.pdf (then the whole job, all its pages, reaches the sink as one
// file at PrinterDeselect, with title as the document's title).
// Without a sink the pages go out through the ports (SendSpool).
// The spool files are written, read and deleted through files.
// The ports' sending shows its progress and asks its questions on the console.
void PrinterSelect(core::Console& console, platform::PrinterPorts& ports,
                   platform::DosFileLayer& files, const PrinterConfig& config,
                   const std::string& title = kDefaultTitle);
void PrinterSelect(platform::DosFileLayer& files, const PrinterConfig& config, SpoolSink sink,
                   const std::string& title = kDefaultTitle);
void PrinterDeselect();

// While set, every page selected afterwards goes to this sink instead of
// SendSpool (nullptr ends it).
void SetSpoolSinkOverride(SpoolSink sink);
const SpoolSink& SpoolSinkOverride();

// A sink that copies the spool file to path ("-" standard output is handled by
// the caller) and deletes it; *copied is the outcome of the last copy (left
// as it is while no page came). The target is written as
// platform/output_file.h says: a regular file is replaced whole, a device or
// FIFO written into.
SpoolSink CopyToFileSink(platform::DosFileLayer& files, const std::string& path,
                         base::Status* copied);

}  // namespace render
