// The printer ports on Linux, led where the port map says (platform/port_map.h):
// - a parallel port writes to its device path; a printer device answers with
//   its status through the Linux printer status call, a plain file (created when
//   missing, outside /dev; replaced at the first opening of a job, added to
//   after that) or a FIFO is always ready. Bytes go out in blocks of up to
//   1024; the status is asked before each block.
// - a parallel port led to the queue gathers the bytes in a temporary file and
//   hands them to the queue when they are flushed; a queue that refuses them
//   reads as a printer that is not online (flushing again tries again).
// - a serial port opens its device and sets it up with termios from the BIOS
//   parameter byte (raw bytes, no flow control).
// - the queue runs the `lp` client directly (no shell): printer language with
//   "-o raw", PostScript as a document the queue converts for its printer. The
//   destination is the port's queue name or the map's QUEUE, else LPDEST or
//   PRINTER, else the system's default (`lpstat -d`), else the only queue
//   there is (`lpstat -e`), else none (lp's own default). lp's exit status
//   decides, its first line of output is the message.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/port_map.h"
#include "platform/printer_ports.h"

namespace platform {

class LinuxPorts : public PrinterPorts {
 public:
  // data_directory: the folder for documents (PDF sheets) when LPT3 does not
  // lead to a file; with a trailing '/'.
  explicit LinuxPorts(PortMap map, std::string data_directory = "")
      : map_(std::move(map)), data_directory_(std::move(data_directory)) {}
  ~LinuxPorts() override;
  LinuxPorts(const LinuxPorts&) = delete;
  LinuxPorts& operator=(const LinuxPorts&) = delete;

  bool OpenParallel(int port) override;
  std::uint8_t PrintParallel(std::uint8_t byte) override;
  std::uint8_t FlushParallel() override;
  void CloseParallel() override;
  bool OpenSerial(int port, std::uint8_t parameter_byte) override;
  void SendSerial(std::uint8_t byte) override;
  void CloseSerial() override;
  base::StatusOr<std::string> SubmitToQueue(const std::string& path, QueueFormat format) override;
  void BeginJob(QueueFormat format) override;
  PortRoute RouteOf(int port) const override;
  std::string DocumentFolder() const override;

  // The line the open serial device is set to, read back from the device.
  std::optional<SerialLine> ActiveSerialLine() const;
  // The destination the queue would be given ("" for lp's default).
  std::string QueueDestination() const;
  // The programs run for the queue (found on PATH); tests may point them elsewhere.
  std::string queue_program = "lp";
  std::string lpstat_program = "lpstat";

 private:
  std::uint8_t ParallelStatus() const;
  std::uint8_t WriteParallelBuffer();
  std::uint8_t SubmitParallelJob();
  void FlushSerial();
  std::string SystemQueue() const;
  // lp with the file for destination ("" lp's own default).
  base::StatusOr<std::string> SubmitJob(const std::string& path, QueueFormat format,
                                        const std::string& destination);

  PortMap map_;
  std::string data_directory_;
  QueueFormat job_format_ = QueueFormat::kPrinterLanguage;
  bool replace_file_ = true;
  int parallel_fd_ = -1;
  bool parallel_is_printer_ = false;
  std::string parallel_queue_path_;  // the job file of a port led to the queue
  std::string parallel_queue_name_;
  bool parallel_job_pending_ = false;
  std::vector<std::uint8_t> parallel_buffer_;
  int serial_fd_ = -1;
  std::vector<std::uint8_t> serial_buffer_;
};

// The pattern (for mkstemp) of job files of our own in the temporary folder.
std::string TemporaryJobTemplate();

// The folder the port map lives in: the user's data folder.
std::string PortMapDirectory();

// The port map of directory + "Palvendo.Ports" over the defaults ("~/" in a
// path is the home folder); problems of the file are listed in *problems.
PortMap LoadPortMap(const std::string& directory, std::vector<std::string>* problems);
// As LoadPortMap; when there is no file, first writes DefaultPortMapText
// there (never replacing a file that appeared meanwhile). *written tells
// whether it was written.
PortMap LoadOrCreatePortMap(const std::string& directory, std::vector<std::string>* problems,
                            bool* written = nullptr);
// The ports of the user's port map in PortMapDirectory() (created there on
// first use), with that folder as the document folder's fallback.
LinuxPorts UserPorts(std::vector<std::string>* problems);

}  // namespace platform
