// Batch printing: the test page and the order form as printer streams.
//   palvendo --test-print --printer N [--resolution R] [--output FILE|-] [--dir DIR]
//   palvendo --order-form --printer N [--resolution R] [--output FILE|-] [--dir DIR]
//   palvendo --test-print|--order-form --pdf FILE [--dir DIR]
// The test page goes to FILE, or to standard output ("-" or no --output, as
// with --print; never to a terminal). The order form goes to FILE or standard
// output, and without --output to the port of the stored configuration, as
// the dialog would send it. --pdf writes the page as a PDF document to FILE
// (no printer type needed). Settings not given come from Palvendo.Par.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <vector>

#include "apps/common/modes.h"
#include "apps/common/option_parser.h"
#include "apps/common/report.h"
#include "apps/palvendo/batch_output.h"
#include "core/console.h"
#include "platform/machine.h"
#include "platform/printer_ports_linux.h"
#include "platform/program_dir.h"
#include "render/dev_page.h"
#include "render/fonts.h"
#include "render/order_form.h"
#include "render/printer_select.h"
#include "render/printer_types.h"
#include "render/spool_file.h"
#include "render/spool_send.h"
#include "render/test_print.h"
#include "store/params_printer.h"

namespace palvendo {
namespace {

struct BatchOptions {
  int printer = -1;
  int resolution = -1;
  std::string output;
  std::string directory;
  bool pdf = false;
};

bool Number(const std::string& text, int low, int high, int* out) {
  char* end = nullptr;
  const long value = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end != 0 || value < low || value > high) return false;
  *out = static_cast<int>(value);
  return true;
}

bool ParseBatch(const apps::Args& args, const std::string& mode, BatchOptions* options) {
  auto output = [options](const std::string& name) {
    return [options, name](const std::string& file) -> apps::Refusal {
      if (!options->output.empty())
        return core::Refuse("nur eine Ausgabe: --output oder --pdf, und diese einmal");
      options->output = file;
      options->pdf = name == "--pdf";
      if (file.empty() || file.rfind("--", 0) == 0)
        return core::Refuse(name + " braucht einen Dateinamen");
      return {};
    };
  };
  apps::OptionParser parser;
  parser.Skip(mode)
      .Value("--printer",
             [options](const std::string& type) -> apps::Refusal {
               if (!Number(type, 0, 8, &options->printer))
                 return core::Refuse("--printer braucht einen Druckertyp 0-8, nicht " + type);
               return {};
             })
      .Value("--resolution",
             [options](const std::string& resolution) -> apps::Refusal {
               if (!render::ParseResolution(resolution, &options->resolution))
                 return core::Refuse(
                     "--resolution braucht 0-3 oder 300, 150, 100, 75 (dpi), nicht " + resolution);
               return {};
             })
      .Value("--output", output("--output"))
      // A --pdf without its file is reported as an unknown option.
      .Value("--pdf", output("--pdf"), apps::UnknownArgument("--pdf"))
      .Value("--dir", [options](const std::string& folder) -> apps::Refusal {
        options->directory = folder;
        return {};
      });
  if (apps::Refusal refusal = parser.Parse(args); !refusal.ok()) {
    apps::Report(refusal.message());
    return false;
  }
  if (options->printer < 0 && !options->pdf) {
    apps::Report(mode + " braucht --printer N (0-8) oder --pdf DATEI");
    return false;
  }
  return true;
}

render::PrinterConfig ConfigFor(const BatchOptions& options) {
  store::PrinterSettings settings = store::DefaultPrinterSettings(true);
  if (!store::ReadPrinterSettings(platform::SystemDosFiles(), platform::UserDataDirectory(),
                                  &settings)
           .ok())
    apps::Report("kann Palvendo.Par nicht lesen, es gelten die Grundeinstellungen");
  render::PrinterConfig config = render::PrinterConfigOf(settings);
  if (options.printer >= 0) config.type = options.printer;
  if (options.resolution >= 0) config.resolution = options.resolution;
  config.pdf = options.pdf;
  return config;
}

// Runs print with the output going where the options say; gives the exit status.
void ApplyDirectory(const BatchOptions& options) {
  if (options.directory.empty()) return;
  std::string directory = options.directory;
  if (directory.back() != '/') directory += '/';
  platform::SetProgramDirectory(directory);
}

int WithOutput(const BatchOptions& options, const render::PrinterConfig& config,
               const std::function<bool(const platform::Machine&, core::Console&)>& print) {
  render::FontSetDirectory(platform::SystemDosFiles(), platform::ChronicleDirectory());
  // Spool files of a batch run go to a folder of their own, so that pages the
  // interactive program keeps for the queue are never touched.
  std::string spool_template =
      (std::filesystem::temp_directory_path() / "palvendo-spool-XXXXXX").string();
  if (!::mkdtemp(spool_template.data())) {
    apps::Report("kein Ordner für die Spooldatei");
    return 1;
  }
  render::SetSpoolDirectory(spool_template);
  const bool to_stdout = options.output == "-";
  std::string target = to_stdout ? spool_template + "/stdout.prn" : options.output;
  base::Status copied = base::Status::IoError("");  // until a page is copied
  bool sent_ok = true;
  // The ports (and a first Palvendo.Ports) only when the page goes to one.
  std::vector<std::string> problems;
  platform::LinuxPorts ports = options.output.empty() ? platform::UserPorts(&problems)
                                                      : platform::LinuxPorts(platform::PortMap{});
  for (const std::string& problem : problems)
    apps::Report(std::string(platform::kPortMapFileName) + ": " + problem);
  platform::HeadlessMachine machine;
  if (options.output.empty()) machine.ports = &ports;
  core::Console console(machine);
  if (!options.output.empty()) {
    render::SetSpoolSinkOverride(render::CopyToFileSink(*machine.files, target, &copied));
  } else {
    render::SetSpoolSinkOverride([&machine, &console, &config, &sent_ok](const std::string& path) {
      sent_ok = render::SendSpool(console, *machine.ports, *machine.files, path, config);
      if (!render::LastQueueMessage().empty()) apps::Report(render::LastQueueMessage());
    });
  }
  const bool printed = print(machine, console);
  render::SetSpoolSinkOverride(nullptr);
  int status = 0;
  if (!printed) {
    apps::Report("die Seite ließ sich nicht erstellen");
    status = 1;
  } else if (!options.output.empty() && !copied.ok()) {
    apps::Report("kann " + target + " nicht schreiben" +
                 (copied.message().empty() ? "" : " (" + copied.message() + ")"));
    status = 1;
  } else if (options.output.empty() && !sent_ok) {
    apps::Report(std::string("Druck abgebrochen (der Anschluss nahm die Seite nicht an; siehe ") +
                 std::string(platform::kPortMapFileName) + ")");
    status = 1;
  }
  if (status == 0 && to_stdout) {
    std::ifstream in(target, std::ios::binary);
    std::cout << in.rdbuf();
    std::cout.flush();
    if (!std::cout) status = 1;
  }
  std::error_code ignored;
  // Only a finished page that could not be copied is worth keeping.
  if (!printed || status == 0 || options.output.empty() || to_stdout)
    std::filesystem::remove_all(spool_template, ignored);
  else
    apps::Report("die Seite bleibt in " + spool_template);
  return status;
}

int RunTestPrint(const apps::Args& args) {
  BatchOptions options;
  if (!ParseBatch(args, "--test-print", &options)) return 2;
  options.output = BatchOutputOf(options.output);
  if (RefusedAsTerminal(options.output)) return 2;
  ApplyDirectory(options);
  const render::PrinterConfig config = ConfigFor(options);
  return WithOutput(options, config,
                    [&config](const platform::Machine& machine, core::Console& console) {
                      const int result = render::TestPrintPage(console, machine, config);
                      if (result == render::kTestPageFontMissing)
                        apps::Report("die Schrift " + render::FontDirectory() +
                                     render::FontEntry(render::FontMissing()).file_name +
                                     ".CHR fehlt oder ist beschädigt; keine Testseite gedruckt");
                      else if (result != 0)
                        apps::Report("Ergebnis der Seite: " + std::to_string(result));
                      return result == 0;
                    });
}

int RunOrderForm(const apps::Args& args) {
  BatchOptions options;
  if (!ParseBatch(args, "--order-form", &options)) return 2;
  ApplyDirectory(options);
  const render::PrinterConfig config = ConfigFor(options);
  return WithOutput(
      options, config, [&config](const platform::Machine& machine, core::Console& console) {
        return render::PrintOrderForm(console, *machine.ports, *machine.files, config);
      });
}

apps::ModeRegistration test_print_reg(
    "--test-print",
    "--printer N [--resolution 0-3|300|150|100|75] [--output DATEI|-] [--dir ORDNER], oder "
    "--pdf DATEI [--dir ORDNER]: druckt die Testseite für Druckertyp N oder als PDF-Datei; ohne "
    "--output und --pdf auf die Standardausgabe, nie auf ein Terminal",
    RunTestPrint);
apps::ModeRegistration order_form_reg(
    "--order-form",
    "--printer N [--resolution R] [--output DATEI|-] [--dir ORDNER], oder --pdf DATEI [--dir "
    "ORDNER]: druckt das Bestellformular für Druckertyp N oder als PDF-Datei; ohne --output an "
    "den Anschluss der gespeicherten Einstellung",
    RunOrderForm);

}  // namespace
}  // namespace palvendo
