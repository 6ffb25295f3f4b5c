#include "render/spool_send.h"

#include <cstdio>
#include <filesystem>
#include <vector>

#include "core/colour_roles.h"
#include "core/key_commands.h"
#include "core/screen_frames.h"
#include "core/screen_write.h"
#include "core/window_stack.h"
#include "platform/clock.h"
#include "platform/dos_file.h"
#include "platform/printer_ports.h"
#include "render/printer_select.h"
#include "render/spool_file.h"

namespace render {
namespace {

constexpr int kStatusRow = 25;
constexpr int kMessagePrinting = 14;  // "Blatt wird gedruckt..."
constexpr int kMessageAborted = 2;    // "Druck abgebrochen!"
constexpr int kMessagePrinted = 3;    // "Blatt gedruckt"
constexpr int kKeysRetry = 15;        // "[Return] Ok, neuer Versuch      [Esc] Abbrechen"

bool g_send_failed = false;
std::string g_document_path;
std::string g_queue_message;
std::function<void(int)> g_progress_hook;

std::uint8_t StatusColour(const core::Console& console) {
  return core::ColourOf(console, core::Role::kStatusLine);
}

void ShowPercent(core::Console& console, int percent, bool first) {
  if (first) {
    core::WriteAt(console, 28, kStatusRow, StatusColour(console), "0%");
  } else {
    std::string shown = std::to_string(percent);
    shown.insert(0, shown.size() < 3 ? 3 - shown.size() : 0, ' ');
    core::WriteAt(console, 26, kStatusRow, StatusColour(console), shown);
  }
  if (g_progress_hook) g_progress_hook(percent);
}

// Reads the spool file block by block and hands each byte to put; put returns
// false to stop. Gives false when put stopped.
template <typename Put>
bool CopyBlocks(core::Console& console, platform::DosFileLayer& files, platform::DosHandle handle,
                Put put) {
  std::uint64_t size = 0;
  files.Size(handle, size);
  ShowPercent(console, 0, true);
  std::vector<std::uint8_t> block(1024);
  std::uint64_t done_bytes = 0;
  for (;;) {
    std::size_t got = 0;
    if (files.Read(handle, block.data(), block.size(), got) != platform::dos::kOk) return false;
    if (got == 0) break;
    for (std::size_t i = 0; i < got; ++i) {
      if (!put(block[i])) return false;
    }
    done_bytes += got;
    ShowPercent(console, SendPercent(done_bytes, size), false);
    if (got < block.size()) break;
  }
  return true;
}

bool OpenSpool(platform::DosFileLayer& files, const std::string& path,
               platform::DosHandle& handle) {
  return files.Open(path, true, handle) == platform::dos::kOk;
}

// Asks what to do about a printer that is not ready: true to try again.
bool AskNotReady(core::Console& console, int port, std::uint8_t status) {
  core::SaveScreen(console);
  core::OpenDialogFrame(console, "Hinweis", 23, 9, 34, 7);
  const std::uint8_t colour = core::ColourOf(console, core::Role::kDialogLabel);
  core::WriteAt(console, 26, 12, colour, "Der Drucker an LPT" + std::to_string(port + 1) + ":");
  core::WriteAt(
      console, 26, 13, colour,
      (status & platform::lpt_status::kPaperOut) ? "hat kein Papier." : "ist nicht Online.");
  core::ShowKeys(console, kKeysRetry);
  bool again = false;
  for (;;) {
    const core::Command command = core::ReadCommand(console);
    if (command.code == core::cmd::kEnter) {
      again = true;
      break;
    }
    if (command.code == core::cmd::kEsc) break;
  }
  core::RestoreScreen(console);
  return again;
}

void SendParallel(core::Console& console, platform::PrinterPorts& ports,
                  platform::DosFileLayer& files, const std::string& path, int port) {
  platform::DosHandle handle = platform::kNoDosHandle;
  if (!OpenSpool(files, path, handle)) return;
  if (!ports.OpenParallel(port)) {
    files.Close(handle);
    return;  // the file stays for a later try
  }
  g_send_failed = false;
  bool ok = CopyBlocks(console, files, handle, [&console, &ports, port](std::uint8_t byte) {
    return PrintByteLpt(console, ports, port, byte);
  });
  while (ok) {
    const std::uint8_t status = ports.FlushParallel();
    if (platform::LptReady(status)) break;
    ok = AskNotReady(console, port, status);
  }
  if (!ok) g_send_failed = true;
  ports.CloseParallel();
  files.Close(handle);
  DeleteSpoolFile(files, path);
}

void SendSerial(core::Console& console, platform::PrinterPorts& ports,
                platform::DosFileLayer& files, const std::string& path, int port,
                std::uint8_t parameter_byte) {
  platform::DosHandle handle = platform::kNoDosHandle;
  if (!OpenSpool(files, path, handle)) return;
  if (!ports.OpenSerial(port, parameter_byte)) {
    files.Close(handle);
    return;
  }
  g_send_failed = false;
  CopyBlocks(console, files, handle, [&ports](std::uint8_t byte) {
    ports.SendSerial(byte);
    return true;
  });
  ports.CloseSerial();
  files.Close(handle);
  DeleteSpoolFile(files, path);
}

// The name of a new PDF sheet in folder: "Blatt-YYYY-MM-DD.pdf", or with
// "-2", "-3" ... before ".pdf" when that is taken; never one that exists.
std::string NewDocumentName(const std::string& folder) {
  const platform::CivilDate today = platform::SystemDate();
  char date[16];
  std::snprintf(date, sizeof date, "%04d-%02d-%02d", today.year, today.month, today.day);
  for (int n = 1; n < 1000; ++n) {
    const std::string name =
        "Blatt-" + std::string(date) + (n > 1 ? "-" + std::to_string(n) : "") + ".pdf";
    std::error_code error;
    if (!std::filesystem::exists(std::filesystem::symlink_status(folder + name, error)))
      return name;
  }
  return "";
}

void SendDocument(core::Console& console, platform::PrinterPorts& ports,
                  platform::DosFileLayer& files, const std::string& path) {
  const std::string folder = ports.DocumentFolder();
  const std::string name = NewDocumentName(folder);
  if (name.empty()) return;
  g_document_path = folder + name;
  const std::string where = " Ausgabe auf PDF-Datei (" + name + ")";
  core::WriteField(console, core::kKeysColumn, kStatusRow, core::kKeysWidth, StatusColour(console),
                   where);
  base::Status copied = base::Status::IoError("");
  CopyToFileSink(files, g_document_path, &copied)(path);
  if (copied.ok()) g_send_failed = false;
}

void SendQueue(platform::PrinterPorts& ports, platform::DosFileLayer& files,
               const std::string& path, platform::QueueFormat format) {
  bool exists = false;
  if (files.Exists(path, exists) != platform::dos::kOk || !exists) return;
  std::error_code error;
  const std::filesystem::path full = std::filesystem::absolute(path, error);
  if (error) return;
  const base::StatusOr<std::string> queued = ports.SubmitToQueue(full.string(), format);
  g_queue_message = queued.ok() ? *queued : queued.message();
  if (queued.ok()) g_send_failed = false;
}

}  // namespace

int SendPercent(std::uint64_t done_bytes, std::uint64_t size_bytes) {
  if (size_bytes == 0) return 100;
  return static_cast<int>((done_bytes * 100 + size_bytes / 2) / size_bytes);
}

void SetSendProgressHook(std::function<void(int)> hook) {
  g_progress_hook = std::move(hook);
}

bool SendFailed() {
  return g_send_failed;
}
const std::string& LastQueueMessage() {
  return g_queue_message;
}
const std::string& LastDocumentPath() {
  return g_document_path;
}

bool PrintByteLpt(core::Console& console, platform::PrinterPorts& ports, int port,
                  std::uint8_t byte) {
  for (;;) {
    const std::uint8_t status = ports.PrintParallel(byte);
    if (platform::LptReady(status)) return true;
    if (!AskNotReady(console, port, status)) return false;
  }
}

bool SendSpool(core::Console& console, platform::PrinterPorts& ports, platform::DosFileLayer& files,
               const std::string& spool_path, const PrinterConfig& config) {
  core::ShowMessage(console, kMessagePrinting);
  g_send_failed = true;
  g_queue_message.clear();
  g_document_path.clear();
  if (config.pdf) {
    SendDocument(console, ports, files, spool_path);
    core::ShowKeys(console, 0);
    core::ShowMessage(console, g_send_failed ? kMessageAborted : kMessagePrinted);
    // The file's name stays in sight: the user has to find the sheet.
    if (!g_send_failed)
      core::WriteField(console, core::kKeysColumn, kStatusRow, core::kKeysWidth,
                       StatusColour(console),
                       " Ausgabe auf PDF-Datei (" +
                           g_document_path.substr(g_document_path.rfind('/') + 1) + ")");
    return !g_send_failed;
  }
  const std::string where = " Ausgabe auf " + std::string(TypeOutputName(config.type)) + " (" +
                            std::string(PortName(config.port)) + ")";
  core::WriteField(console, core::kKeysColumn, kStatusRow, core::kKeysWidth, StatusColour(console),
                   where);
  if (config.port == kQueuePort) {
    SendQueue(ports, files, spool_path, QueueFormatOf(config));
  } else if (config.port <= 2) {
    SendParallel(console, ports, files, spool_path, config.port);
  } else {
    SendSerial(console, ports, files, spool_path, config.port - 3, SerialParameterByte(config));
  }
  core::ShowKeys(console, 0);
  core::ShowMessage(console, g_send_failed ? kMessageAborted : kMessagePrinted);
  return !g_send_failed;
}

}  // namespace render
