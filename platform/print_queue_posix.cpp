// The print queue through the system's `lp` and `lpstat` clients, run
// directly (no shell) with their output read back.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/printer_ports_linux.h"

extern char** environ;

namespace platform {
namespace {

struct RunResult {
  bool started = false;
  bool ok = false;     // exit status 0
  std::string output;  // standard output and error, the first 4 KiB
};

// Runs program with args; c_locale runs it with the untranslated messages,
// so that its answers can be read.
RunResult Run(const std::string& program, std::vector<std::string> args, bool c_locale) {
  RunResult result;
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  std::vector<std::string> env_strings;
  for (char** e = environ; *e; ++e) {
    if (c_locale && (std::strncmp(*e, "LC_", 3) == 0 || std::strncmp(*e, "LANG", 4) == 0)) continue;
    env_strings.emplace_back(*e);
  }
  if (c_locale) env_strings.emplace_back("LC_ALL=C");
  std::vector<char*> envp;
  for (std::string& e : env_strings) envp.push_back(e.data());
  envp.push_back(nullptr);

  int pipe_fds[2];
  if (::pipe2(pipe_fds, O_CLOEXEC) != 0) return result;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], 1);
  posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], 2);
  pid_t pid = 0;
  const int spawned =
      ::posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipe_fds[1]);
  if (spawned == 0) {
    char chunk[512];
    for (;;) {
      const ssize_t got = ::read(pipe_fds[0], chunk, sizeof chunk);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) break;
      if (result.output.size() < 4096) result.output.append(chunk, static_cast<std::size_t>(got));
    }
  }
  ::close(pipe_fds[0]);
  if (spawned != 0) return result;
  result.started = true;
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  result.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return result;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    if (end > start) lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// The queue's converters know PostScript by its first two bytes "%!"; a page
// that starts straight with its program gets a copy with that line in front.
// Gives the path to hand on ("" when the copy could not be made) and sets
// *copy when it is a copy of our own, to be removed.
std::string WithPostScriptHead(const std::string& path, std::string* copy) {
  const int in = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return path;  // lp says what is wrong with it
  char head[2] = {0, 0};
  const bool marked = ::read(in, head, 2) == 2 && head[0] == '%' && head[1] == '!';
  if (marked || ::lseek(in, 0, SEEK_SET) != 0) {
    ::close(in);
    return path;
  }
  std::string copy_path = TemporaryJobTemplate();
  const int out = ::mkostemp(copy_path.data(), O_CLOEXEC);
  bool ok = out >= 0;
  if (ok) {
    static constexpr char kHead[] = "%!PS\r\n";
    ok = ::write(out, kHead, sizeof kHead - 1) == static_cast<ssize_t>(sizeof kHead - 1);
    char block[8192];
    for (ssize_t got; ok && (got = ::read(in, block, sizeof block)) != 0;) {
      if (got < 0) {
        ok = errno == EINTR;
        continue;
      }
      ok = ::write(out, block, static_cast<std::size_t>(got)) == got;
    }
    if (::close(out) != 0) ok = false;
    *copy = copy_path;
  }
  ::close(in);
  return ok ? copy_path : "";
}

}  // namespace

std::string LinuxPorts::SystemQueue() const {
  const RunResult by_default = Run(lpstat_program, {lpstat_program, "-d"}, true);
  if (by_default.ok) {
    // "system default destination: NAME"
    for (const std::string& line : Lines(by_default.output)) {
      const std::size_t colon = line.find("destination: ");
      if (colon == std::string::npos) continue;
      const std::string name = line.substr(colon + 13);
      if (ValidQueueName(name)) return name;
    }
  }
  // No default: a machine with exactly one queue means that one.
  const RunResult all = Run(lpstat_program, {lpstat_program, "-e"}, true);
  if (!all.ok) return "";
  std::vector<std::string> names;
  for (const std::string& line : Lines(all.output))
    if (ValidQueueName(line)) names.push_back(line);
  return names.size() == 1 ? names[0] : "";
}

std::string LinuxPorts::QueueDestination() const {
  if (!map_.queue.empty()) return map_.queue;
  for (const char* name : {"LPDEST", "PRINTER"}) {
    const char* value = std::getenv(name);
    if (value && ValidQueueName(value)) return value;
  }
  return SystemQueue();
}

base::StatusOr<std::string> LinuxPorts::SubmitToQueue(const std::string& path, QueueFormat format) {
  return SubmitJob(path, format, QueueDestination());
}

base::StatusOr<std::string> LinuxPorts::SubmitJob(const std::string& path, QueueFormat format,
                                                  const std::string& destination) {
  if (path.empty() || path.front() != '/') return base::Status::BadArgument("kein absoluter Pfad");
  std::string copy;
  const std::string handed =
      format == QueueFormat::kPostScript ? WithPostScriptHead(path, &copy) : path;
  struct RemoveCopy {
    const std::string& path;
    ~RemoveCopy() {
      if (!path.empty()) ::unlink(path.c_str());
    }
  } remove_copy{copy};
  if (handed.empty()) return base::Status::IoError("kein Platz für den Druckauftrag");
  std::vector<std::string> args = {queue_program};
  if (!destination.empty()) args.push_back("-d" + destination);
  switch (format) {
    case QueueFormat::kPrinterLanguage:
      args.insert(args.end(), {"-o", "raw"});
      break;
    case QueueFormat::kPostScript:
      // Named, because not every page of ours starts with the usual "%!".
      args.insert(args.end(), {"-o", "document-format=application/postscript"});
      break;
    case QueueFormat::kText:
      args.insert(args.end(), {"-o", "document-format=text/plain"});
      break;
  }
  args.insert(args.end(), {"--", handed});
  const RunResult run = Run(queue_program, args, false);
  if (!run.started) return base::Status::IoError(queue_program + " lässt sich nicht starten");
  std::string first_line = run.output.substr(0, run.output.find('\n'));
  if (run.ok) return first_line;
  if (first_line.empty()) first_line = queue_program + " ist gescheitert";
  return base::Status::IoError(first_line);
}

}  // namespace platform
