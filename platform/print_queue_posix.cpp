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

QueueResult LinuxPorts::SubmitToQueue(const std::string& path, QueueFormat format) {
  if (path.empty() || path.front() != '/') return {false, "not an absolute path"};
  const std::string destination = QueueDestination();
  std::vector<std::string> args = {queue_program};
  if (!destination.empty()) args.push_back("-d" + destination);
  if (format == QueueFormat::kPrinterLanguage) {
    args.insert(args.end(), {"-o", "raw"});
  } else {
    // Named, because not every page of ours starts with the usual "%!".
    args.insert(args.end(), {"-o", "document-format=application/postscript"});
  }
  args.insert(args.end(), {"--", path});
  const RunResult run = Run(queue_program, args, false);
  if (!run.started) return {false, queue_program + " cannot be started"};
  std::string first_line = run.output.substr(0, run.output.find('\n'));
  if (!run.ok && first_line.empty()) first_line = queue_program + " failed";
  return {run.ok, first_line};
}

}  // namespace platform
