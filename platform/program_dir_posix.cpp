// The programs' folders from /proc/self/exe (symbolic links resolved by the kernel).
#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <pwd.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "platform/dos_file.h"
#include "platform/program_dir.h"

namespace platform {
namespace {

std::string g_fixed_directory;

// The persons set marks a folder that holds the chronicle.
constexpr const char* kChronicleMarker = "Kalvora1.DAT";

std::string WithSlash(std::string directory) {
  if (!directory.empty() && directory.back() != '/') directory += '/';
  return directory;
}

bool IsDirectory(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool IsRegularFile(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string OwnDirectory() {
  const std::string path = ProgramPath();
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return "";
  return path.substr(0, slash + 1);
}

// own ends in "/bin/": the share folder beside it, else "".
std::string SharedChronicleBeside(const std::string& own) {
  const std::string bin = "/bin/";
  if (own.size() < bin.size() || own.compare(own.size() - bin.size(), bin.size(), bin) != 0)
    return "";
  const std::string shared = own.substr(0, own.size() - bin.size()) + "/share/kalvora/";
  return IsDirectory(shared) ? shared : "";
}

bool HasParameterSuffix(const std::string& name) {
  if (name.size() < 5) return false;
  std::string suffix = name.substr(name.size() - 4);
  for (char& c : suffix) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return suffix == ".par";
}

// Copies source to target unless target exists: the bytes go to a new file
// beside it, which is then linked under the target's name, so a file of that
// name written meanwhile by a running program is never replaced.
void CopyWhenMissing(const std::string& source, const std::string& target) {
  if (::access(target.c_str(), F_OK) == 0 || errno != ENOENT) return;
  const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return;
  std::string temporary = target + ".new.XXXXXX";
  const int out = ::mkstemp(temporary.data());
  bool whole = out >= 0;
  char buffer[4096];
  while (whole) {
    const ssize_t got = ::read(in, buffer, sizeof buffer);
    if (got == 0) break;
    if (got < 0 || ::write(out, buffer, static_cast<std::size_t>(got)) != got) whole = false;
  }
  ::close(in);
  if (out < 0) return;
  if (::fsync(out) != 0) whole = false;
  if (::close(out) != 0) whole = false;
  if (whole) ::link(temporary.c_str(), target.c_str());
  ::unlink(temporary.c_str());
}

void CopyParameterDefaults(const std::string& from, const std::string& to) {
  DIR* folder = ::opendir(from.c_str());
  if (folder == nullptr) return;
  std::vector<std::string> names;
  while (const dirent* entry = ::readdir(folder)) {
    const std::string name = entry->d_name;
    if (HasParameterSuffix(name) && IsRegularFile(from + name)) names.push_back(name);
  }
  ::closedir(folder);
  for (const std::string& name : names) CopyWhenMissing(from + name, to + name);
}

// Makes every missing folder of path (which ends in '/'), the new ones private.
void MakeFolders(const std::string& path) {
  for (std::size_t slash = path.find('/', 1); slash != std::string::npos;
       slash = path.find('/', slash + 1)) {
    const std::string prefix = path.substr(0, slash);
    if (!IsDirectory(prefix)) ::mkdir(prefix.c_str(), 0700);
  }
}

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? "" : value;
}

std::string HomeDirectory() {
  std::string home = Environment("HOME");
  if (!home.empty()) return home;
  if (const passwd* user = ::getpwuid(::getuid()); user != nullptr && user->pw_dir != nullptr)
    return user->pw_dir;
  return "";
}

}  // namespace

std::string ProgramPath() {
  char buffer[PATH_MAX];
  const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (length <= 0) return "";
  buffer[length] = '\0';
  char resolved[PATH_MAX];
  if (::realpath(buffer, resolved) != nullptr) return resolved;
  return std::string(buffer, static_cast<std::size_t>(length));
}

std::string ChronicleDirectory() {
  if (!g_fixed_directory.empty()) return g_fixed_directory;
  const std::string own = OwnDirectory();
  if (own.empty() || IsRegularFile(ResolveDosName(own + kChronicleMarker))) return own;
  const std::string shared = SharedChronicleBeside(own);
  return shared.empty() ? own : shared;
}

std::string ProgramDirectory() {
  return ChronicleDirectory();
}

std::string ChooseUserDataDirectory(const std::string& chronicle_directory,
                                    bool own_folder_writable, const std::string& xdg_data_home,
                                    const std::string& home) {
  if (own_folder_writable) return WithSlash(chronicle_directory);
  if (!xdg_data_home.empty() && xdg_data_home[0] == '/')
    return WithSlash(xdg_data_home) + "kalvora/";
  if (home.empty()) return "";
  return WithSlash(home) + ".local/share/kalvora/";
}

std::string UserDataDirectory() {
  if (!g_fixed_directory.empty()) return g_fixed_directory;
  const std::string chronicle = ChronicleDirectory();
  const bool own_writable = !chronicle.empty() && chronicle == OwnDirectory() &&
                            ::access(chronicle.c_str(), W_OK | X_OK) == 0;
  const std::string data = ChooseUserDataDirectory(chronicle, own_writable,
                                                   Environment("XDG_DATA_HOME"), HomeDirectory());
  if (data.empty() || data == chronicle) return data;
  MakeFolders(data);
  CopyParameterDefaults(chronicle, data);
  return data;
}

void SetProgramDirectory(const std::string& directory) {
  g_fixed_directory = WithSlash(directory);
}

}  // namespace platform
