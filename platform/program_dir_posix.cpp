// Program directory from /proc/self/exe (symbolic links resolved by the kernel).
#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>

#include "platform/program_dir.h"

namespace platform {
namespace {
std::string g_fixed_directory;
}

std::string ProgramPath() {
  char buffer[PATH_MAX];
  const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (length <= 0) return "";
  buffer[length] = '\0';
  char resolved[PATH_MAX];
  if (::realpath(buffer, resolved) != nullptr) return resolved;
  return std::string(buffer, static_cast<std::size_t>(length));
}

std::string ProgramDirectory() {
  if (!g_fixed_directory.empty()) return g_fixed_directory;
  const std::string path = ProgramPath();
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return "";
  return path.substr(0, slash + 1);
}

void SetProgramDirectory(const std::string& directory) {
  g_fixed_directory = directory;
  if (!g_fixed_directory.empty() && g_fixed_directory.back() != '/') g_fixed_directory += '/';
}

}  // namespace platform
