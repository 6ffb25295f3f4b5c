#include <fcntl.h>
#include <linux/lp.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/printer_ports_linux.h"
#include "platform/serial_termios_posix.h"

extern char** environ;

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
  const std::string& path = map_.parallel[port];
  // A FIFO without a reader must not hang the program: open without waiting,
  // then write in the ordinary blocking way.
  int flags = O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC;
  if (path.rfind("/dev/", 0) != 0) flags |= O_CREAT | O_APPEND;
  const int fd = ::open(path.c_str(), flags, 0644);
  if (fd < 0) return false;
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  struct stat info {};
  parallel_is_printer_ = ::fstat(fd, &info) == 0 && S_ISCHR(info.st_mode);
  parallel_fd_ = fd;
  parallel_buffer_.clear();
  parallel_buffer_.reserve(kBlockBytes);
  return true;
}

std::uint8_t LinuxPorts::ParallelStatus() const {
  if (parallel_fd_ < 0) return 0;
  if (!parallel_is_printer_) return lpt_status::kReady;
  int status = 0;
  // Devices that do not know the call (a terminal, /dev/null) count as ready.
  if (::ioctl(parallel_fd_, LPGETSTATUS, &status) != 0) return lpt_status::kReady;
  return static_cast<std::uint8_t>(status);
}

std::uint8_t LinuxPorts::FlushParallel() {
  if (parallel_fd_ < 0) return 0;
  if (parallel_buffer_.empty()) return lpt_status::kReady;
  const std::uint8_t status = ParallelStatus();
  if (!LptReady(status)) return status;
  std::size_t written = 0;
  const bool ok =
      WriteAll(parallel_fd_, parallel_buffer_.data(), parallel_buffer_.size(), &written);
  parallel_buffer_.erase(parallel_buffer_.begin(),
                         parallel_buffer_.begin() + static_cast<std::ptrdiff_t>(written));
  // A failed write leaves the selected bit clear: the user is told "not online".
  if (!ok) return lpt_status::kError;
  return lpt_status::kReady;
}

std::uint8_t LinuxPorts::PrintParallel(std::uint8_t byte) {
  if (parallel_fd_ < 0) return 0;
  if (parallel_buffer_.size() >= kBlockBytes) {
    const std::uint8_t status = FlushParallel();
    if (!LptReady(status)) return status;
  }
  parallel_buffer_.push_back(byte);
  return lpt_status::kReady;
}

void LinuxPorts::CloseParallel() {
  if (parallel_fd_ >= 0) ::close(parallel_fd_);
  parallel_fd_ = -1;
  parallel_buffer_.clear();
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

std::string LinuxPorts::QueueDestination() const {
  if (!map_.queue.empty()) return map_.queue;
  for (const char* name : {"LPDEST", "PRINTER"}) {
    const char* value = std::getenv(name);
    if (value && ValidQueueName(value)) return value;
  }
  return "";
}

QueueResult LinuxPorts::SubmitToQueue(const std::string& path) {
  if (path.empty() || path.front() != '/') return {false, "kein absoluter Pfad"};
  const std::string destination = QueueDestination();
  std::vector<std::string> args = {queue_program};
  if (!destination.empty()) args.push_back("-d" + destination);
  args.insert(args.end(), {"-o", "raw", "--", path});
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);

  int pipe_fds[2];
  if (::pipe2(pipe_fds, O_CLOEXEC) != 0) return {false, "keine Pipe für die Druckwarteschlange"};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], 1);
  posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], 2);
  pid_t pid = 0;
  const int spawned =
      ::posix_spawnp(&pid, queue_program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipe_fds[1]);
  std::string output;
  if (spawned == 0) {
    char chunk[512];
    for (;;) {
      const ssize_t got = ::read(pipe_fds[0], chunk, sizeof chunk);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) break;
      if (output.size() < 4096) output.append(chunk, static_cast<std::size_t>(got));
    }
  }
  ::close(pipe_fds[0]);
  if (spawned != 0) return {false, queue_program + " lässt sich nicht starten"};
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  std::string first_line = output.substr(0, output.find('\n'));
  const bool ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  if (!ok && first_line.empty()) first_line = queue_program + " ist gescheitert";
  return {ok, first_line};
}

PortMap LoadPortMap(const std::string& directory, std::vector<std::string>* problems) {
  PortMap map;
  std::ifstream in(directory + std::string(kPortMapFileName), std::ios::binary);
  if (!in) return map;
  std::stringstream text;
  text << in.rdbuf();
  ParsePortMap(text.str(), &map, problems);
  return map;
}

}  // namespace platform
