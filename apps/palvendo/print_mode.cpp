// palvendo --print daily|birthday|birth ...: prints one sheet without a screen
// through the driver of the printer type and writes the printer's output to a
// file ("-" standard output). The pages go to the one output in order. A bad
// request is refused with the dialog's message on standard error and status
// 2; nothing is printed then.
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>

#include "apps/common/modes.h"
#include "apps/common/report.h"
#include "core/cp437.h"
#include "platform/program_dir.h"
#include "render/fonts.h"
#include "render/printer_select.h"
#include "render/spool_file.h"
#include "sheets/sheet_request.h"
#include "sheets/sheet_source.h"
#include "store/chronicle_sets.h"

namespace palvendo {
namespace {

bool WriteOutput(const std::string& path, const std::string& bytes) {
  if (path == "-") {
    std::cout.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(std::cout.flush());
  }
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  return static_cast<bool>(out);
}

int PrintRequest(const sheets::SheetRequest& request, store::PrinterSettings settings,
                 const std::string& directory, const std::string& data_directory) {
  store::ChronicleFiles files;
  if (!files.OpenForPrinter(directory, data_directory)) {
    const bool personal = files.failed_file() == store::ChronicleFile::kPersonal;
    apps::Report("kann die Chronik in " + (personal ? data_directory : directory) +
                 " nicht öffnen (" + store::ChronicleFileName(files.failed_file()) + ", Fehler " +
                 std::to_string(files.error()) + ")");
    return 1;
  }
  sheets::StoreSheetSource source(files);
  const sheets::SheetJob job = sheets::JobOfRequest(source, request);
  files.Close();

  // Every finished page's spool file is appended to the output and removed.
  std::string output;
  bool whole = true;
  settings[store::printer_setting::kPrinterType] = static_cast<std::uint8_t>(request.printer_type);
  settings[store::printer_setting::kResolution] = static_cast<std::uint8_t>(request.resolution);
  render::PrinterSelect(render::PrinterConfigOf(settings), [&](const std::string& spool) {
    std::ifstream in(spool, std::ios::binary);
    if (!in) {
      whole = false;
      return;
    }
    output.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    in.close();
    std::remove(spool.c_str());
  });
  sheets::PrintTarget target{request.printer_type, request.resolution, nullptr, nullptr};
  const sheets::FrameResult result = sheets::PrintSheet(job, target);
  render::PrinterDeselect();
  if (result.open_error != 0) {
    apps::Report("zu wenig Speicher für die Seite (" + std::to_string(result.open_error) + ")");
    return 1;
  }
  if (!whole || !WriteOutput(request.output, output)) {
    apps::Report("kann " + request.output + " nicht schreiben");
    return 1;
  }
  return 0;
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
  directory = platform::ChronicleDirectory();
  const std::string data_directory = platform::UserDataDirectory();

  store::PrinterSettings settings = store::DefaultPrinterSettings(true);
  store::ReadPrinterSettings(data_directory, &settings);
  sheets::SheetRequest request;
  std::string error;
  if (!sheets::ParseSheetRequest(rest, settings, &request, &error)) {
    apps::Report(core::Cp437ToUtf8(error));
    return 2;
  }
  render::FontSetDirectory(directory);
  if (!store::ChronicleStart()) {
    apps::Report("die Verwaltung der indizierten Dateien startet nicht");
    return 1;
  }
  // The spool files of this run go to a folder of its own, so that runs side
  // by side never take each other's Queue.00N.
  std::string spool_pattern = (std::filesystem::temp_directory_path() / "palvendo-XXXXXX").string();
  if (!mkdtemp(spool_pattern.data())) {
    apps::Report("kein Ordner für die Spooldateien");
    store::ChronicleStop();
    return 1;
  }
  render::SetSpoolDirectory(spool_pattern);
  const int status = PrintRequest(request, settings, directory, data_directory);
  render::SetSpoolDirectory("");
  std::error_code ignored;
  std::filesystem::remove_all(spool_pattern, ignored);
  store::ChronicleStop();
  return status;
}

apps::ModeRegistration reg(
    "--print",
    "daily --day TT.MM | birthday --name NAME --born TT.MM.JJJJ --age N [--data alle|bisher] | "
    "birth --given VORNAME --family NACHNAME --born TT.MM.JJJJ; [--place ORT] [--printer N] "
    "[--resolution R] [--font F] [--patrons alle|komplette|keine] [--follow-titles ja|nein] "
    "[--output DATEI|-] [--dir ORDNER] [/NC]: druckt ein Tagesblatt, Geburtstagsblatt oder "
    "Geburtsblatt in eine Datei (- die Standardausgabe); ohne Angabe gelten die Einstellungen aus "
    "Palvendo.Par",
    RunPrint);

}  // namespace
}  // namespace palvendo
