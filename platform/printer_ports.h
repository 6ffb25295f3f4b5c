// The printer ports of the PC as the sheet printer uses them: three parallel
// ports that answer every byte with a status byte, four serial ports set up
// from one parameter byte, and the system print queue that takes a whole file.
//
// The ports are a service of the machine (platform/machine.h): the headless
// ones record everything; the programs give theirs the Linux ones
// (printer_ports_posix.cpp). One parallel and one serial port are open at a
// time.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "base/status.h"

namespace platform {

// Bits of the parallel status byte. Ready means selected and not out of paper.
namespace lpt_status {
constexpr std::uint8_t kError = 0x08;
constexpr std::uint8_t kSelected = 0x10;
constexpr std::uint8_t kPaperOut = 0x20;
constexpr std::uint8_t kReady = kSelected;
}  // namespace lpt_status

constexpr bool LptReady(std::uint8_t status) {
  return (status & lpt_status::kPaperOut) == 0 && (status & lpt_status::kSelected) != 0;
}

// The serial line a parameter byte asks for:
//   bits 7-5 baud index (110 150 300 600 1200 2400 4800 9600)
//   bits 4-3 parity (00, 10 none; 01 odd; 11 even)
//   bit 2    stop bits (0 one, 1 two)
//   bits 1-0 word length (10 seven bits, 11 eight bits; 0x five and six)
struct SerialLine {
  int baud = 0;
  int data_bits = 8;
  int stop_bits = 1;
  char parity = 'N';  // 'N', 'O' or 'E'
  bool operator==(const SerialLine&) const = default;
};
SerialLine DecodeSerialByte(std::uint8_t parameter_byte);

// How the print queue is to take a job: as bytes in the printer's own
// language, passed through unchanged, or as PostScript or plain text (UTF-8)
// that the queue converts for whatever printer stands behind it.
enum class QueueFormat { kPrinterLanguage, kPostScript, kText };

// Where a port of the configuration leads (port 0-2 LPT, 3-6 COM, 7 the queue).
struct PortRoute {
  enum class Kind { kDevice, kFile, kQueue };
  Kind kind = Kind::kDevice;
  std::string target;      // the device's or file's path; the queue's name ("" none)
  bool available = false;  // the device is there, the file's folder takes files,
                           // a queue is there
};

class PrinterPorts {
 public:
  virtual ~PrinterPorts() = default;
  // Parallel port 0-2. False when the port's device cannot be opened.
  virtual bool OpenParallel(int port) = 0;
  // Offers one byte; the answer is the status after it. A byte answered with a
  // status that is not ready was not taken and must be offered again.
  virtual std::uint8_t PrintParallel(std::uint8_t byte) = 0;
  // Hands on what the backend still holds; the status as for PrintParallel
  // (not ready: nothing lost, call again).
  virtual std::uint8_t FlushParallel() = 0;
  virtual void CloseParallel() = 0;
  // Serial port 0-3 set up from the parameter byte. False when it cannot be opened.
  virtual bool OpenSerial(int port, std::uint8_t parameter_byte) = 0;
  virtual void SendSerial(std::uint8_t byte) = 0;
  virtual void CloseSerial() = 0;
  // Hands the file at path (absolute) to the print queue. Gives the queue's
  // own words (the first line of its answer); a failure's message is the
  // queue's words too, or why the job could not be handed on.
  virtual base::StatusOr<std::string> SubmitToQueue(const std::string& path,
                                                    QueueFormat format) = 0;
  // A new print job starts: a port that leads to a file replaces the file at
  // its next opening (the job's later pages are added to it), a port that
  // leads to the queue hands its bytes on in this format.
  virtual void BeginJob(QueueFormat format) = 0;
  virtual PortRoute RouteOf(int port) const = 0;
  // The folder where documents written for the user (PDF sheets) go, with a
  // trailing '/'; "" is the current directory.
  virtual std::string DocumentFolder() const = 0;
};

// Keeps what it is sent, per port; the statuses it answers can be scripted.
class HeadlessPorts : public PrinterPorts {
 public:
  bool OpenParallel(int port) override;
  std::uint8_t PrintParallel(std::uint8_t byte) override;
  std::uint8_t FlushParallel() override { return lpt_status::kReady; }
  void CloseParallel() override { parallel_open = -1; }
  bool OpenSerial(int port, std::uint8_t parameter_byte) override;
  void SendSerial(std::uint8_t byte) override;
  void CloseSerial() override { serial_open = -1; }
  base::StatusOr<std::string> SubmitToQueue(const std::string& path, QueueFormat format) override;
  void BeginJob(QueueFormat format) override { job_formats.push_back(format); }
  PortRoute RouteOf(int port) const override;
  std::string DocumentFolder() const override { return document_folder; }

  // Ports that refuse to open.
  std::array<bool, 3> parallel_missing{};
  std::array<bool, 4> serial_missing{};
  // Statuses answered to the next bytes, one each, before the port is ready.
  std::vector<std::uint8_t> parallel_statuses;
  bool queue_fails = false;

  int parallel_open = -1;
  int serial_open = -1;
  std::array<std::vector<std::uint8_t>, 3> parallel_bytes;
  std::array<std::vector<std::uint8_t>, 4> serial_bytes;
  std::array<std::uint8_t, 4> serial_parameters{};
  std::vector<std::string> queue_paths;
  std::vector<QueueFormat> queue_formats;
  std::vector<QueueFormat> job_formats;
  std::string document_folder;
};

}  // namespace platform
