// A writer whose disk is slow to take its commit holds the set's lock, with
// its journal beside the set, for longer than others wait for a lock. A
// reader opening the set and another writer wait for it rather than take the
// journal for a set left damaged: both go through and see its entry.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/dos_file.h"
#include "platform/machine.h"
#include "store/chronicle_sets.h"
#include "store/personal_entries.h"
#include "store/set_sharing.h"
#include "tests/support/personal_fixture.h"

namespace {

using store::ChronicleFile;

// The first sync of a file (the journal's, early in the commit) says so on a
// pipe and then takes longer than any writer waits for the lock.
class SlowDisk : public platform::ForwardingDosFiles {
 public:
  SlowDisk(platform::DosFileLayer& inner, int say_fd)
      : ForwardingDosFiles(inner), say_fd_(say_fd) {}
  int Sync(platform::DosHandle handle) override {
    if (!stalled_) {
      stalled_ = true;
      if (::write(say_fd_, "c", 1) != 1) _exit(5);
      std::this_thread::sleep_for(std::chrono::milliseconds(store::kWriteLockWaitMs + 1000));
    }
    return inner_.Sync(handle);
  }

 private:
  int say_fd_;
  bool stalled_ = false;
};

store::PersonalRecord Entry(std::uint32_t n) {
  return {n,
          core::PackedDate::Of(1990, 3, static_cast<int>(n)),
          "Eintrag " + std::to_string(n),
          {"", "", ""}};
}

// Runs body in a child with its own engine on files; its exit status.
template <typename Body>
pid_t InChild(platform::DosFileLayer& files, Body body) {
  const pid_t child = ::fork();
  if (child != 0) return child;
  if (!store::ChronicleStart(nullptr, files)) _exit(3);
  _exit(body() ? 0 : 1);
}

int ExitOf(pid_t child) {
  int status = 0;
  if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

TEST(SlowCommit, ReadersAndWritersWaitForAWriterStillCommitting) {
  const std::string dir = testing_personal::MakeTempFolder();
  ASSERT_FALSE(dir.empty());
  ASSERT_TRUE(store::ChronicleStart(nullptr, platform::SystemDosFiles()));
  {
    platform::HeadlessMachine machine;
    store::ChronicleFiles files(machine);
    ASSERT_TRUE(files.Open(dir, ChronicleFile::kPersonal)) << files.error();
  }
  store::ChronicleStop();

  int pipe_fds[2];
  ASSERT_EQ(::pipe(pipe_fds), 0);
  SlowDisk slow(platform::SystemDosFiles(), pipe_fds[1]);
  const pid_t slow_writer = InChild(slow, [&] {
    platform::HeadlessMachine machine;
    machine.files = &slow;
    store::ChronicleFiles files(machine);
    return files.Open(dir, ChronicleFile::kPersonal) &&
           store::ChangeSharedSet(files, dir, ChronicleFile::kPersonal, [](store::IdxHandle set) {
             return store::StorePersonalEntry(set, Entry(1));
           });
  });
  ::close(pipe_fds[1]);
  char said = 0;
  ASSERT_EQ(::read(pipe_fds[0], &said, 1), 1) << "the slow writer never began its commit";
  ::close(pipe_fds[0]);
  ASSERT_TRUE(std::filesystem::exists(dir + "Kalvora8.DIA"));

  // Both start while the slow writer still holds the lock.
  const pid_t reader = InChild(platform::SystemDosFiles(), [&] {
    platform::HeadlessMachine machine;
    store::ChronicleFiles files(machine);
    if (!files.Open(dir, ChronicleFile::kPersonal)) return false;
    store::RecordRef ref = 0;
    store::PersonalRecord entry;
    return store::FindPersonalEntry(files.set(ChronicleFile::kPersonal), 1, &ref, &entry);
  });
  const pid_t writer = InChild(platform::SystemDosFiles(), [&] {
    platform::HeadlessMachine machine;
    store::ChronicleFiles files(machine);
    return files.Open(dir, ChronicleFile::kPersonal) &&
           store::ChangeSharedSet(files, dir, ChronicleFile::kPersonal, [](store::IdxHandle set) {
             return store::StorePersonalEntry(set, Entry(2));
           });
  });
  EXPECT_EQ(ExitOf(slow_writer), 0);
  EXPECT_EQ(ExitOf(reader), 0) << "the reader did not open the set, or missed the slow entry";
  EXPECT_EQ(ExitOf(writer), 0) << "the other writer gave up";

  ASSERT_TRUE(store::ChronicleStart(nullptr, platform::SystemDosFiles()));
  {
    platform::HeadlessMachine machine;
    store::ChronicleFiles files(machine);
    ASSERT_TRUE(files.Open(dir, ChronicleFile::kPersonal)) << files.error();
    for (std::uint32_t n : {1u, 2u}) {
      store::RecordRef ref = 0;
      store::PersonalRecord entry;
      EXPECT_TRUE(store::FindPersonalEntry(files.set(ChronicleFile::kPersonal), n, &ref, &entry))
          << n;
    }
  }
  store::ChronicleStop();
  std::filesystem::remove_all(dir);
}

}  // namespace
