#include <fcntl.h>
#include <linux/lp.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/printer_ports_linux.h"
#include "platform/serial_termios_posix.h"

namespace platform {
namespace {

constexpr std::size_t kBlockBytes = 1024;

// Writes all bytes; false when a write failed. *written_bytes tells how many
// went out, so that a retry does not send them twice.
bool WriteAll(int fd, const std::uint8_t* data, std::size_t size,
              std::size_t* written_bytes = nullptr) {
  std::size_t written = 0;
  bool ok = true;
  while (written < size) {
    const ssize_t done = ::write(fd, data + written, size - written);
    if (done < 0) {
      if (errno == EINTR) continue;
      ok = false;
      break;
    }
    written += static_cast<std::size_t>(done);
  }
  if (written_bytes) *written_bytes = written;
  return ok;
}

speed_t SpeedOf(int baud) {
  switch (baud) {
    case 110:
      return B110;
    case 150:
      return B150;
    case 300:
      return B300;
    case 600:
      return B600;
    case 1200:
      return B1200;
    case 2400:
      return B2400;
    case 4800:
      return B4800;
    default:
      return B9600;
  }
}

int BaudOf(speed_t speed) {
  switch (speed) {
    case B110:
      return 110;
    case B150:
      return 150;
    case B300:
      return 300;
    case B600:
      return 600;
    case B1200:
      return 1200;
    case B2400:
      return 2400;
    case B4800:
      return 4800;
    case B9600:
      return 9600;
    default:
      return 0;
  }
}

}  // namespace

std::string TemporaryJobTemplate() {
  const char* tmp = std::getenv("TMPDIR");
  std::string folder = tmp && *tmp ? tmp : "/tmp";
  if (folder.back() != '/') folder += '/';
  return folder + "palvendo-job-XXXXXX";
}

void SetUpSerialTermios(const SerialLine& line, termios* tio) {
  ::cfmakeraw(tio);
  tio->c_cflag &= ~static_cast<tcflag_t>(CSIZE | CSTOPB | PARENB | PARODD | CRTSCTS);
  tio->c_cflag |= CLOCAL | CREAD;
  switch (line.data_bits) {
    case 5:
      tio->c_cflag |= CS5;
      break;
    case 6:
      tio->c_cflag |= CS6;
      break;
    case 7:
      tio->c_cflag |= CS7;
      break;
    default:
      tio->c_cflag |= CS8;
      break;
  }
  if (line.stop_bits == 2) tio->c_cflag |= CSTOPB;
  if (line.parity != 'N') tio->c_cflag |= PARENB;
  if (line.parity == 'O') tio->c_cflag |= PARODD;
  tio->c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
  ::cfsetispeed(tio, SpeedOf(line.baud));
  ::cfsetospeed(tio, SpeedOf(line.baud));
}

LinuxPorts::~LinuxPorts() {
  CloseParallel();
  CloseSerial();
}

bool LinuxPorts::OpenParallel(int port) {
  CloseParallel();
  if (port < 0 || port > 2) return false;
  const std::string& value = map_.parallel[port];
  if (IsQueueValue(value, &parallel_queue_name_)) {
    // The job is gathered in a file of our own and handed to the queue whole.
    std::string path = TemporaryJobTemplate();
    const int fd = ::mkostemp(path.data(), O_CLOEXEC);
    if (fd < 0) return false;
    parallel_fd_ = fd;
    parallel_queue_path_ = path;
    parallel_is_printer_ = false;
    parallel_job_pending_ = false;
    parallel_buffer_.clear();
    parallel_buffer_.reserve(kBlockBytes);
    return true;
  }
  const std::string& path = value;
  // A FIFO without a reader must not hang the program: open without waiting,
  // then write in the ordinary blocking way.
  int flags = O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC;
  if (path.rfind("/dev/", 0) != 0) flags |= O_CREAT;
  const int fd = ::open(path.c_str(), flags, 0644);
  if (fd < 0) return false;
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  struct stat info {};
  const bool stated = ::fstat(fd, &info) == 0;
  parallel_is_printer_ = stated && S_ISCHR(info.st_mode);
  if (stated && S_ISREG(info.st_mode)) {
    // A file takes one job: its first page replaces what was there.
    if (replace_file_ && ::ftruncate(fd, 0) != 0) {
      ::close(fd);
      return false;
    }
    replace_file_ = false;
    ::lseek(fd, 0, SEEK_END);
  }
  parallel_fd_ = fd;
  parallel_buffer_.clear();
  parallel_buffer_.reserve(kBlockBytes);
  return true;
}

void LinuxPorts::BeginJob(QueueFormat format) {
  job_format_ = format;
  replace_file_ = true;
}

std::uint8_t LinuxPorts::ParallelStatus() const {
  if (parallel_fd_ < 0) return 0;
  if (!parallel_is_printer_) return lpt_status::kReady;
  int status = 0;
  // Devices that do not know the call (a terminal, /dev/null) count as ready.
  if (::ioctl(parallel_fd_, LPGETSTATUS, &status) != 0) return lpt_status::kReady;
  return static_cast<std::uint8_t>(status);
}

std::uint8_t LinuxPorts::WriteParallelBuffer() {
  if (parallel_fd_ < 0) return 0;
  if (parallel_buffer_.empty()) return lpt_status::kReady;
  const std::uint8_t status = ParallelStatus();
  if (!LptReady(status)) return status;
  std::size_t written = 0;
  const bool ok =
      WriteAll(parallel_fd_, parallel_buffer_.data(), parallel_buffer_.size(), &written);
  parallel_buffer_.erase(parallel_buffer_.begin(),
                         parallel_buffer_.begin() + static_cast<std::ptrdiff_t>(written));
  if (written > 0 && !parallel_queue_path_.empty()) parallel_job_pending_ = true;
  // A failed write leaves the selected bit clear: the user is told "not online".
  if (!ok) return lpt_status::kError;
  return lpt_status::kReady;
}

std::uint8_t LinuxPorts::SubmitParallelJob() {
  if (!parallel_job_pending_) return lpt_status::kReady;
  const base::StatusOr<std::string> result =
      SubmitJob(parallel_queue_path_, job_format_,
                parallel_queue_name_.empty() ? QueueDestination() : parallel_queue_name_);
  if (!result.ok()) return lpt_status::kError;
  // The queue has its copy; the file starts empty for the next page.
  parallel_job_pending_ = false;
  if (::ftruncate(parallel_fd_, 0) != 0 || ::lseek(parallel_fd_, 0, SEEK_SET) != 0)
    return lpt_status::kError;
  return lpt_status::kReady;
}

std::uint8_t LinuxPorts::FlushParallel() {
  const std::uint8_t status = WriteParallelBuffer();
  if (!LptReady(status) || parallel_queue_path_.empty()) return status;
  return SubmitParallelJob();
}

std::uint8_t LinuxPorts::PrintParallel(std::uint8_t byte) {
  if (parallel_fd_ < 0) return 0;
  if (parallel_buffer_.size() >= kBlockBytes) {
    const std::uint8_t status = WriteParallelBuffer();
    if (!LptReady(status)) return status;
  }
  parallel_buffer_.push_back(byte);
  return lpt_status::kReady;
}

void LinuxPorts::CloseParallel() {
  if (parallel_fd_ >= 0) ::close(parallel_fd_);
  parallel_fd_ = -1;
  parallel_buffer_.clear();
  if (!parallel_queue_path_.empty()) ::unlink(parallel_queue_path_.c_str());
  parallel_queue_path_.clear();
  parallel_job_pending_ = false;
}

bool LinuxPorts::OpenSerial(int port, std::uint8_t parameter_byte) {
  CloseSerial();
  if (port < 0 || port > 3) return false;
  const int fd = ::open(map_.serial[port].c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  termios tio{};
  if (::tcgetattr(fd, &tio) != 0) {
    ::close(fd);
    return false;
  }
  SetUpSerialTermios(DecodeSerialByte(parameter_byte), &tio);
  if (::tcsetattr(fd, TCSANOW, &tio) != 0) {
    ::close(fd);
    return false;
  }
  serial_fd_ = fd;
  serial_buffer_.clear();
  return true;
}

std::optional<SerialLine> LinuxPorts::ActiveSerialLine() const {
  termios tio{};
  if (serial_fd_ < 0 || ::tcgetattr(serial_fd_, &tio) != 0) return std::nullopt;
  SerialLine line;
  line.baud = BaudOf(::cfgetospeed(&tio));
  switch (tio.c_cflag & CSIZE) {
    case CS5:
      line.data_bits = 5;
      break;
    case CS6:
      line.data_bits = 6;
      break;
    case CS7:
      line.data_bits = 7;
      break;
    default:
      line.data_bits = 8;
      break;
  }
  line.stop_bits = (tio.c_cflag & CSTOPB) ? 2 : 1;
  line.parity = (tio.c_cflag & PARENB) ? ((tio.c_cflag & PARODD) ? 'O' : 'E') : 'N';
  return line;
}

void LinuxPorts::FlushSerial() {
  // Errors of the line are not detected, as with the BIOS service.
  if (serial_fd_ >= 0 && !serial_buffer_.empty())
    WriteAll(serial_fd_, serial_buffer_.data(), serial_buffer_.size());
  serial_buffer_.clear();
}

void LinuxPorts::SendSerial(std::uint8_t byte) {
  if (serial_fd_ < 0) return;
  serial_buffer_.push_back(byte);
  if (serial_buffer_.size() >= kBlockBytes) FlushSerial();
}

void LinuxPorts::CloseSerial() {
  FlushSerial();
  if (serial_fd_ >= 0) {
    ::tcdrain(serial_fd_);
    ::close(serial_fd_);
  }
  serial_fd_ = -1;
}

}  // namespace platform
