// Sending a spool file to the configured port, with the status line's progress
// and outcome (rows and columns of the sheet printer's text screen):
//   message "Blatt wird gedruckt...", then at column 32 (48 wide)
//   " Ausgabe auf <printer> (<port>)"; "0%" at column 28 and after every block
//   of up to 1024 bytes the percentage (rounded) right-aligned in columns 26-28;
//   at the end the key help is cleared and the message is "Blatt gedruckt", or
//   "Druck abgebrochen!" when the send failed.
//
// LPT 1-3 take the file byte by byte (PrintByteLpt); a printer that is not
// ready is reported in a "Hinweis" window (Return tries the byte again, Esc
// breaks off). COM 1-4 are set up from the serial settings and take every
// byte. The queue gets the file by its full path and keeps it: RemoveSpoolFiles
// deletes it at the program's end. After LPT and COM the file is deleted —
// except when the port could not be opened at all: then the file stays, so
// nothing of the page is lost before the program ends.
//
// With the PDF choice (config.pdf) the file is a finished PDF document: it is
// copied to a new file "Blatt-YYYY-MM-DD.pdf" (or "...-2.pdf" and so on, never
// over an existing file) in the ports' document folder, and the status line
// says " Ausgabe auf PDF-Datei (<name>)".
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/console.h"
#include "platform/dos_file.h"
#include "platform/printer_ports.h"
#include "render/printer_types.h"

namespace render {

// Sends the file (read and deleted through files) through the ports; true
// when it went out (the send-failed flag is clear).
bool SendSpool(core::Console& console, platform::PrinterPorts& ports, platform::DosFileLayer& files,
               const std::string& spool_path, const PrinterConfig& config);
// The outcome of the last SendSpool, and the queue's words about it ("" unless
// the queue said something).
bool SendFailed();
const std::string& LastQueueMessage();
// The PDF file the last SendSpool wrote ("" when it wrote none).
const std::string& LastDocumentPath();

// One byte to parallel port 0-2, asking the user while the printer is not
// ready; false when the user broke off.
bool PrintByteLpt(core::Console& console, platform::PrinterPorts& ports, int port,
                  std::uint8_t byte);

// Called with every percentage the progress shows (tests).
void SetSendProgressHook(std::function<void(int percent)> hook);

// The percentage shown after done_bytes of size_bytes, rounded to the nearest.
int SendPercent(std::uint64_t done_bytes, std::uint64_t size_bytes);

}  // namespace render
