// Where the ports lead, seen from this machine: the mapping file in the data
// folder (written with its defaults on first use) and what each target is.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/printer_ports_linux.h"
#include "platform/program_dir.h"

namespace platform {
namespace {

std::string HomeFolder() {
  const char* home = std::getenv("HOME");
  return home && *home == '/' ? home : "";
}

std::string ExpandHome(const std::string& path) {
  if (path.rfind("~/", 0) != 0) return path;
  const std::string home = HomeFolder();
  return home.empty() ? path : home + path.substr(1);
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

bool FolderTakesFiles(const std::string& folder) {
  return ::access(folder.empty() ? "." : folder.c_str(), W_OK | X_OK) == 0;
}

PortRoute PathRoute(const std::string& path) {
  PortRoute route;
  route.target = path;
  struct stat info {};
  const bool there = ::stat(path.c_str(), &info) == 0;
  if (path.rfind("/dev/", 0) == 0 || (there && (S_ISCHR(info.st_mode) || S_ISFIFO(info.st_mode)))) {
    route.kind = PortRoute::Kind::kDevice;
    route.available = there && ::access(path.c_str(), W_OK) == 0;
  } else {
    route.kind = PortRoute::Kind::kFile;
    route.available = there ? ::access(path.c_str(), W_OK) == 0 : FolderTakesFiles(FolderOf(path));
  }
  return route;
}

}  // namespace

std::string PortMapDirectory() {
  return UserDataDirectory();
}

PortRoute LinuxPorts::RouteOf(int port) const {
  std::string queue;
  if (port >= 0 && port <= 2 && !IsQueueValue(map_.parallel[port], &queue))
    return PathRoute(map_.parallel[port]);
  if (port >= 3 && port <= 6) return PathRoute(map_.serial[port - 3]);
  PortRoute route;
  route.kind = PortRoute::Kind::kQueue;
  if (queue.empty()) {
    route.target = QueueDestination();
  } else {
    route.target = queue;
  }
  route.available = !route.target.empty();
  return route;
}

std::string LinuxPorts::DocumentFolder() const {
  std::string queue;
  if (!IsQueueValue(map_.parallel[2], &queue)) {
    const PortRoute lpt3 = PathRoute(map_.parallel[2]);
    if (lpt3.kind == PortRoute::Kind::kFile) return FolderOf(lpt3.target);
  }
  return data_directory_;
}

PortMap LoadPortMap(const std::string& directory, std::vector<std::string>* problems) {
  PortMap map;
  std::ifstream in(directory + std::string(kPortMapFileName), std::ios::binary);
  if (!in) return map;
  std::stringstream text;
  text << in.rdbuf();
  ParsePortMap(text.str(), &map, problems);
  for (std::string& path : map.parallel) path = ExpandHome(path);
  for (std::string& path : map.serial) path = ExpandHome(path);
  return map;
}

PortMap LoadOrCreatePortMap(const std::string& directory, std::vector<std::string>* problems,
                            bool* written) {
  if (written) *written = false;
  const std::string path = directory + std::string(kPortMapFileName);
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) {
    // A new file only: whatever stands under the name by now is left alone.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0) {
      const std::string text = DefaultPortMapText(directory);
      const bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
      if (::close(fd) != 0 || !ok) {
        ::unlink(path.c_str());
      } else if (written) {
        *written = true;
      }
    }
  }
  if (std::ifstream probe(path, std::ios::binary); !probe) {
    // No file that can be read, and none could be written: the defaults of
    // the file, in memory.
    PortMap map;
    ParsePortMap(DefaultPortMapText(directory), &map, problems);
    return map;
  }
  return LoadPortMap(directory, problems);
}

LinuxPorts UserPorts(std::vector<std::string>* problems) {
  const std::string directory = PortMapDirectory();
  return LinuxPorts(LoadOrCreatePortMap(directory, problems), directory);
}

}  // namespace platform
