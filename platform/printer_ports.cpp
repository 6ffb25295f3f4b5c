#include "platform/printer_ports.h"

namespace platform {

SerialLine DecodeSerialByte(std::uint8_t parameter_byte) {
  static constexpr int kBaud[8] = {110, 150, 300, 600, 1200, 2400, 4800, 9600};
  SerialLine line;
  line.baud = kBaud[parameter_byte >> 5];
  switch ((parameter_byte >> 3) & 3) {
    case 1:
      line.parity = 'O';
      break;
    case 3:
      line.parity = 'E';
      break;
    default:
      line.parity = 'N';
      break;
  }
  line.stop_bits = (parameter_byte & 4) ? 2 : 1;
  line.data_bits = 5 + (parameter_byte & 3);
  return line;
}

bool HeadlessPorts::OpenParallel(int port) {
  if (port < 0 || port > 2 || parallel_missing[port]) return false;
  parallel_open = port;
  return true;
}

std::uint8_t HeadlessPorts::PrintParallel(std::uint8_t byte) {
  if (!parallel_statuses.empty()) {
    const std::uint8_t status = parallel_statuses.front();
    parallel_statuses.erase(parallel_statuses.begin());
    if (!LptReady(status)) return status;
  }
  if (parallel_open >= 0) parallel_bytes[parallel_open].push_back(byte);
  return lpt_status::kReady;
}

bool HeadlessPorts::OpenSerial(int port, std::uint8_t parameter_byte) {
  if (port < 0 || port > 3 || serial_missing[port]) return false;
  serial_open = port;
  serial_parameters[port] = parameter_byte;
  return true;
}

void HeadlessPorts::SendSerial(std::uint8_t byte) {
  if (serial_open >= 0) serial_bytes[serial_open].push_back(byte);
}

base::StatusOr<std::string> HeadlessPorts::SubmitToQueue(const std::string& path,
                                                         QueueFormat format) {
  if (queue_fails) return base::Status::IoError("die Warteschlange hat den Auftrag abgelehnt");
  queue_paths.push_back(path);
  queue_formats.push_back(format);
  return std::string();
}

PortRoute HeadlessPorts::RouteOf(int port) const {
  if (port >= 0 && port <= 2)
    return {PortRoute::Kind::kDevice, "/dev/usb/lp" + std::to_string(port),
            !parallel_missing[port]};
  if (port >= 3 && port <= 6)
    return {PortRoute::Kind::kDevice, "/dev/ttyS" + std::to_string(port - 3),
            !serial_missing[port - 3]};
  return {PortRoute::Kind::kQueue, "", !queue_fails};
}

}  // namespace platform
