// The printer ports on Linux, led where the port map says (platform/port_map.h):
// - a parallel port writes to its device path; a printer device answers with
//   its status through the Linux printer status call, a plain file (created when
//   missing, outside /dev, and appended to) or a FIFO is always ready. Bytes go
//   out in blocks of up to 1024; the status is asked before each block.
// - a serial port opens its device and sets it up with termios from the BIOS
//   parameter byte (raw bytes, no flow control).
// - the queue runs the `lp` client directly (no shell) with "-o raw", the
//   destination of the map, else of LPDEST or PRINTER, else none (lp's default);
//   lp's exit status decides, its first line of output is the message.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/port_map.h"
#include "platform/printer_ports.h"

namespace platform {

class LinuxPorts : public PrinterPorts {
 public:
  explicit LinuxPorts(PortMap map) : map_(std::move(map)) {}
  ~LinuxPorts() override;

  bool OpenParallel(int port) override;
  std::uint8_t PrintParallel(std::uint8_t byte) override;
  std::uint8_t FlushParallel() override;
  void CloseParallel() override;
  bool OpenSerial(int port, std::uint8_t parameter_byte) override;
  void SendSerial(std::uint8_t byte) override;
  void CloseSerial() override;
  QueueResult SubmitToQueue(const std::string& path) override;

  // The line the open serial device is set to, read back from the device.
  std::optional<SerialLine> ActiveSerialLine() const;
  // The destination the queue would be given ("" for lp's default).
  std::string QueueDestination() const;
  // The program run for the queue ("lp", found on PATH); tests may point it elsewhere.
  std::string queue_program = "lp";

 private:
  std::uint8_t ParallelStatus() const;
  void FlushSerial();

  PortMap map_;
  int parallel_fd_ = -1;
  bool parallel_is_printer_ = false;
  std::vector<std::uint8_t> parallel_buffer_;
  int serial_fd_ = -1;
  std::vector<std::uint8_t> serial_buffer_;
};

// The port map of directory + "Palvendo.Ports" over the defaults; problems of
// the file are listed in *problems.
PortMap LoadPortMap(const std::string& directory, std::vector<std::string>* problems);

}  // namespace platform
