// Every output the programs write, into every kind of target: a regular file
// is replaced whole, a link keeps pointing where it did, a FIFO and a device
// node are written into and stay what they are, and a write that fails
// (a full device) ends with a message "prog: ..." and a non-zero status.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "tests/support/run_program.h"

namespace {

namespace fs = std::filesystem;
using test_support::BuiltProgram;
using test_support::RunProgram;

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The fixture chronicle with the program files beside it, built once.
class OutputTargets : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    char pattern[] = "/tmp/kalvora-outputs-XXXXXX";
    root_ = mkdtemp(pattern);
    dir_ = root_ + "/chronicle/";
    // A printer output that could not be written is kept in a spool folder
    // under TMPDIR; these runs keep theirs here.
    if (const char* old = std::getenv("TMPDIR")) old_tmpdir_ = old;
    ::setenv("TMPDIR", root_.c_str(), 1);
    auto built = RunProgram({BuiltProgram("chronik"), "build",
                             std::string(KALVORA_SOURCE_DIR) + "/data/fixture", dir_});
    ASSERT_EQ(built.status, 0) << built.err;
    for (const auto& entry : fs::directory_iterator(std::string(KALVORA_BINARY_DIR) + "/progdir"))
      fs::copy_file(entry.path(), dir_ / entry.path().filename(),
                    fs::copy_options::overwrite_existing);
  }
  static void TearDownTestSuite() {
    if (old_tmpdir_.empty()) {
      ::unsetenv("TMPDIR");
    } else {
      ::setenv("TMPDIR", old_tmpdir_.c_str(), 1);
    }
    fs::remove_all(root_);
  }

  void SetUp() override {
    char pattern[] = "/tmp/kalvora-target-XXXXXX";
    case_dir_ = mkdtemp(pattern);
  }
  void TearDown() override { fs::remove_all(case_dir_); }

  static std::string root_, old_tmpdir_;
  static fs::path dir_;
  fs::path case_dir_;
};
std::string OutputTargets::root_, OutputTargets::old_tmpdir_;
fs::path OutputTargets::dir_;

struct Mode {
  const char* name;
  const char* program;
  std::function<std::vector<std::string>(const std::string& dir, const std::string& target)> args;
};

const Mode kModes[] = {
    {"export-ics", "chronik",
     [](const std::string& dir, const std::string& target) {
       return std::vector<std::string>{"export-ics", dir, target};
     }},
    {"screenshot", "kalvora",
     [](const std::string& dir, const std::string& target) {
       return std::vector<std::string>{"--headless", "--keys", "F7", "--screenshot",
                                       target,       "--dir",  dir,  "/o"};
     }},
    {"screen-dump", "palvendo",
     [](const std::string& dir, const std::string& target) {
       return std::vector<std::string>{"--headless", "--keys", "i", "--screen-dump",
                                       target,       "--dir",  dir, "/nc"};
     }},
    {"test-print", "palvendo",
     [](const std::string& dir, const std::string& target) {
       return std::vector<std::string>{"--test-print", "--printer", "0", "--output",
                                       target,         "--dir",     dir};
     }},
    {"print", "palvendo",
     [](const std::string& dir, const std::string& target) {
       return std::vector<std::string>{"--print", "daily",    "--day", "24.12", "--printer",
                                       "8",       "--output", target,  "--dir", dir};
     }},
    {"print as PDF", "palvendo",
     [](const std::string& dir, const std::string& target) {
       return std::vector<std::string>{"--print", "daily", "--day", "24.12",
                                       "--pdf",   target,  "--dir", dir};
     }},
    {"order form", "palvendo",
     [](const std::string& dir, const std::string& target) {
       return std::vector<std::string>{"--order-form", "--printer", "8", "--output",
                                       target,         "--dir",     dir};
     }},
    {"page picture", "render-png",
     [](const std::string& /*dir*/, const std::string& target) {
       return std::vector<std::string>{"--page", "shapes", "--dots", "400x300", "--out", target};
     }},
};

// The programs are built under apps/, the tool that draws a page under tools/.
std::string ProgramPath(const std::string& name) {
  if (name == "render-png")
    return std::string(KALVORA_BINARY_DIR_FOR_TESTS) + "/tools/render_png/render-png";
  return BuiltProgram(name);
}

enum class Target { kRegular, kLinkToRegular, kDanglingLink, kFifo, kNullNode, kFullNode };

struct TargetCase {
  const char* name;
  Target target;
  bool write_fails;
};

const TargetCase kTargets[] = {
    {"regular file", Target::kRegular, false},
    {"link to a regular file", Target::kLinkToRegular, false},
    {"link that leads nowhere", Target::kDanglingLink, false},
    {"FIFO", Target::kFifo, false},
    {"device that takes everything", Target::kNullNode, false},
    {"full device", Target::kFullNode, true},
};

// Reads a FIFO until its writer closes it; Finish unblocks a reader whose
// writer never came.
class FifoReader {
 public:
  explicit FifoReader(const fs::path& path) : path_(path) {
    thread_ = std::thread([this] {
      const int fd = ::open(path_.c_str(), O_RDONLY);
      if (fd < 0) return;
      char buffer[4096];
      ssize_t got;
      while ((got = ::read(fd, buffer, sizeof buffer)) > 0) bytes_.append(buffer, got);
      ::close(fd);
    });
  }
  std::string Finish() {
    const int unblock = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK);
    if (unblock >= 0) ::close(unblock);
    thread_.join();
    return bytes_;
  }

 private:
  fs::path path_;
  std::string bytes_;
  std::thread thread_;
};

TEST_F(OutputTargets, EveryOutputIntoEveryKindOfTarget) {
  const bool may_mknod = [&] {
    const fs::path probe = case_dir_ / "probe";
    const bool made = ::mknod(probe.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
    fs::remove(probe);
    return made;
  }();
  if (!may_mknod) std::cerr << "device node cases skipped: mknod is not permitted here\n";
  int case_number = 0;
  for (const Mode& mode : kModes) {
    for (const TargetCase& t : kTargets) {
      if ((t.target == Target::kNullNode || t.target == Target::kFullNode) && !may_mknod) continue;
      SCOPED_TRACE(std::string(mode.name) + " into a " + t.name);
      const fs::path folder = case_dir_ / std::to_string(++case_number);
      fs::create_directory(folder);
      const fs::path target = folder / "out";
      const fs::path linked = folder / "linked";
      std::unique_ptr<FifoReader> reader;
      switch (t.target) {
        case Target::kRegular:
          std::ofstream(target) << "old";
          ::chmod(target.c_str(), 0640);
          break;
        case Target::kLinkToRegular:
          std::ofstream(linked) << "old";
          fs::create_symlink("linked", target);
          break;
        case Target::kDanglingLink:
          fs::create_symlink("linked", target);
          break;
        case Target::kFifo:
          ASSERT_EQ(::mkfifo(target.c_str(), 0600), 0);
          reader = std::make_unique<FifoReader>(target);
          break;
        case Target::kNullNode:
          ASSERT_EQ(::mknod(target.c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
          break;
        case Target::kFullNode:
          ASSERT_EQ(::mknod(target.c_str(), S_IFCHR | 0666, makedev(1, 7)), 0);
          break;
      }
      std::vector<std::string> argv = mode.args(dir_.string(), target.string());
      argv.insert(argv.begin(), ProgramPath(mode.program));
      const auto run = RunProgram(argv);
      const std::string fifo_bytes = reader ? reader->Finish() : "";

      if (t.write_fails) {
        EXPECT_NE(run.status, 0) << run.err;
        EXPECT_NE(run.err.find(std::string(mode.program) + ": "), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(target.string()), std::string::npos) << run.err;
      } else {
        EXPECT_EQ(run.status, 0) << run.err;
      }
      const fs::file_status after = fs::symlink_status(target);
      switch (t.target) {
        case Target::kRegular: {
          EXPECT_TRUE(fs::is_regular_file(after));
          EXPECT_NE(ReadAll(target), "old");
          EXPECT_GT(fs::file_size(target), 0u);
          struct stat info;
          ASSERT_EQ(::stat(target.c_str(), &info), 0);
          EXPECT_EQ(info.st_mode & 0777, 0640u);  // the old file's permissions
          break;
        }
        case Target::kLinkToRegular:
        case Target::kDanglingLink:
          EXPECT_TRUE(fs::is_symlink(after));
          EXPECT_EQ(fs::read_symlink(target), "linked");
          EXPECT_TRUE(fs::is_regular_file(linked));
          EXPECT_NE(ReadAll(linked), "old");
          EXPECT_GT(fs::file_size(linked), 0u);
          break;
        case Target::kFifo:
          EXPECT_TRUE(fs::is_fifo(after));
          EXPECT_FALSE(fifo_bytes.empty());
          break;
        case Target::kNullNode:
        case Target::kFullNode:
          EXPECT_TRUE(fs::is_character_file(after));
          break;
      }
      // Nothing but the target (and what it links to) is left in its folder.
      int entries = 0;
      for (const auto& entry : fs::directory_iterator(folder)) {
        ++entries;
        EXPECT_TRUE(entry.path() == target || entry.path() == linked) << entry.path();
      }
      EXPECT_LE(entries, 2);
    }
  }
}

// A regular file the user may not write is refused, though its folder would
// let a new file take its name. Run as a plain user: root may write anything.
TEST_F(OutputTargets, AFileTheUserMayNotWriteStaysAsItIs) {
  std::vector<std::string> as_user;
  if (::geteuid() == 0) {
    std::string setpriv;
    std::stringstream path(std::getenv("PATH") ? std::getenv("PATH") : "");
    for (std::string folder; setpriv.empty() && std::getline(path, folder, ':');)
      if (fs::exists(fs::path(folder) / "setpriv"))
        setpriv = (fs::path(folder) / "setpriv").string();
    if (setpriv.empty()) GTEST_SKIP() << "setpriv is not installed";
    as_user = {setpriv, "--reuid=65534", "--regid=65534", "--clear-groups"};
    std::vector<std::string> probe = as_user;
    probe.push_back("true");
    if (RunProgram(probe).status != 0) GTEST_SKIP() << "setpriv cannot change the user here";
  }
  // A chronicle of that user's own, and a folder where it may make files.
  const fs::path chronicle = case_dir_ / "chronicle";
  fs::copy(dir_, chronicle);
  for (const auto& entry : fs::directory_iterator(chronicle))
    fs::permissions(entry.path(), fs::perms::all);
  fs::permissions(chronicle, fs::perms::all);
  fs::permissions(case_dir_, fs::perms::all);
  const fs::path target = case_dir_ / "kept.ics";
  std::ofstream(target) << "old";
  fs::permissions(target, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  // The programs where that user can reach them: chronik starts its helper
  // beside it, which the user could not do inside a build folder under /root.
  std::string chronik = BuiltProgram("chronik");
  char pattern[] = "/tmp/kalvora-programs-XXXXXX";
  const fs::path programs = as_user.empty() ? fs::path() : fs::path(mkdtemp(pattern));
  if (!as_user.empty()) {
    for (const char* name : {"chronik", "chronik-ical"})
      fs::copy_file(fs::path(chronik).parent_path() / name, programs / name);
    fs::permissions(programs,
                    fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    chronik = (programs / "chronik").string();
  }
  std::vector<std::string> argv = as_user;
  for (const std::string& arg :
       {chronik, std::string("export-ics"), chronicle.string(), target.string()})
    argv.push_back(arg);
  const auto run = RunProgram(argv);
  if (!programs.empty()) fs::remove_all(programs);
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_NE(run.err.find("keine Schreibberechtigung"), std::string::npos) << run.err;
  EXPECT_EQ(ReadAll(target), "old");
  for (const auto& entry : fs::directory_iterator(case_dir_))
    EXPECT_TRUE(entry.path() == target || entry.path() == chronicle) << entry.path();
}

// Runs argv with standard output on `out` and standard error into `err`; the
// exit status.
int RunWithOutputs(const std::vector<std::string>& argv, const fs::path& out, const fs::path& err) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Standard output that cannot take what a batch mode prints: the run says so
// and ends with 1, never with the success of a result nobody got.
TEST_F(OutputTargets, StandardOutputOnAFullDevice) {
  const fs::path full = case_dir_ / "full";
  if (::mknod(full.c_str(), S_IFCHR | 0666, makedev(1, 7)) != 0)
    GTEST_SKIP() << "mknod is not permitted here";
  const std::string dir = dir_.string();
  const std::vector<std::vector<std::string>> runs = {
      {BuiltProgram("kalvora"), "--print-day", "24.12.1992", "--dir", dir},
      {BuiltProgram("kalvora"), "--almanac", "2000-01-01", "2000-12-31"},
      {BuiltProgram("kalvora"), "--search", "events", "--keyword", "Ein", "--dir", dir},
      {BuiltProgram("kalvora"), "--help"},
      {BuiltProgram("palvendo"), "--test-print", "--printer", "8", "--dir", dir},
      {BuiltProgram("palvendo"), "--print", "daily", "--day", "24.12", "--printer", "8", "--output",
       "-", "--dir", dir},
      {BuiltProgram("palvendo"), "--order-form", "--printer", "8", "--output", "-", "--dir", dir},
      {BuiltProgram("chronik"), "check", dir},
  };
  const fs::path err = case_dir_ / "err.txt";
  for (const auto& argv : runs) {
    SCOPED_TRACE(argv[0] + " " + argv[1]);
    EXPECT_EQ(RunWithOutputs(argv, full, err), 1);
    const std::string said = ReadAll(err);
    EXPECT_NE(said.find("nicht schreiben"), std::string::npos) << said;
    EXPECT_TRUE(fs::is_character_file(fs::symlink_status(full)));
  }
}

// The parameter files written at the end: a link stays a link, a device that
// cannot take them is a failure both programs say, never "stored".
TEST_F(OutputTargets, ParameterFilesThatAreLinksOrDevices) {
  const fs::path probe = case_dir_ / "probe";
  const bool may_mknod = ::mknod(probe.c_str(), S_IFCHR | 0666, makedev(1, 7)) == 0;
  fs::remove(probe);
  struct Case {
    const char* program;
    const char* file;
    bool full_device;
    int status;
  };
  const Case kCases[] = {
      {"palvendo", "Palvendo.Par", false, 0},
      {"palvendo", "Palvendo.Par", true, 1},
      {"kalvora", "Kalvora.Par", false, 0},
      {"kalvora", "Kalvora.Par", true, 101},
  };
  for (const Case& c : kCases) {
    if (c.full_device && !may_mknod) continue;
    SCOPED_TRACE(std::string(c.file) + (c.full_device ? " on a full device" : " as a link"));
    const fs::path folder =
        case_dir_ / (std::string(c.program) + (c.full_device ? "-full" : "-link"));
    fs::copy(dir_, folder);
    const fs::path settings = folder / c.file;
    const fs::path kept = case_dir_ / (std::string(c.file) + ".kept");
    fs::remove(settings);
    if (c.full_device) {
      ASSERT_EQ(::mknod(settings.c_str(), S_IFCHR | 0666, makedev(1, 7)), 0);
    } else {
      std::ofstream(kept) << "old";
      fs::create_symlink(kept, settings);
    }
    const fs::path dump = case_dir_ / "closing.txt";
    std::vector<std::string> argv =
        std::string(c.program) == "palvendo"
            ? std::vector<std::string>{BuiltProgram("palvendo"),
                                       "--headless",
                                       "--keys",
                                       "Esc Esc",
                                       "--screen-dump",
                                       dump.string(),
                                       "--dir",
                                       folder.string(),
                                       "/nc"}
            : std::vector<std::string>{
                  BuiltProgram("kalvora"), "--headless", "--keys", "Esc", "--dir",
                  folder.string(),         "/o"};
    const auto run = RunProgram(argv);
    EXPECT_EQ(run.status, c.status) << run.err;
    if (c.full_device) {
      EXPECT_TRUE(fs::is_character_file(fs::symlink_status(settings)));
      if (std::string(c.program) == "palvendo") {
        const std::string screen = ReadAll(dump);
        EXPECT_NE(screen.find("Einstellungen nicht gespeichert!"), std::string::npos) << screen;
        EXPECT_EQ(screen.find("sind gespeichert"), std::string::npos) << screen;
        // A run whose screen nobody watches hears it on standard error.
        EXPECT_NE(run.err.find("palvendo: kann " + settings.string() + " nicht schreiben"),
                  std::string::npos)
            << run.err;
      } else {
        EXPECT_NE(run.err.find("kalvora: Laufzeitfehler 101"), std::string::npos) << run.err;
      }
    } else {
      EXPECT_TRUE(fs::is_symlink(fs::symlink_status(settings)));
      EXPECT_EQ(fs::file_size(kept), std::string(c.program) == "palvendo" ? 512u : 128u);
    }
  }
}

}  // namespace
