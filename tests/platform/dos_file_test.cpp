// The DOS file layer's answers on Linux, its fault injection, and the
// program directory.
#include "platform/dos_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/program_dir.h"
#include "tests/store/engine_fixture.h"

namespace platform {
namespace {

class DosFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("dos_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
            "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  // SET.IX: 64 KB of 'a', an index file the layer will map.
  void WriteIndexFile() const {
    std::ofstream(Path("SET.IX"), std::ios::binary) << std::string(65536, 'a');
  }
  std::filesystem::path dir_;
};

// Reads one byte at offset into *byte as often as the layer needs to map a
// file read in scattered places (it maps after a few dozen reads); the first
// failure's DOS error, or 0.
int ReadUntilMapped(DosFileLayer& dos, DosHandle handle, std::uint64_t offset, char* byte) {
  std::size_t done = 0;
  for (int i = 0; i < 40; ++i) {
    if (const int e = dos.ReadAt(handle, offset, byte, 1, done)) return e;
  }
  return dos::kOk;
}

TEST_F(DosFileTest, ErrorsAreDosNumbers) {
  DosFileLayer& dos = SystemDosFiles();
  DosHandle h = kNoDosHandle;
  EXPECT_EQ(dos.Open(Path("missing"), false, h), dos::kFileNotFound);
  EXPECT_EQ(dos.Create(Path("no/dir/file"), h), dos::kPathNotFound);
  EXPECT_EQ(dos.Open(dir_.string(), false, h), dos::kAccessDenied);
  std::size_t done = 0;
  char byte = 0;
  EXPECT_EQ(dos.Read(12345, &byte, 1, done), dos::kInvalidHandle);
  EXPECT_EQ(dos.Close(kNoDosHandle), dos::kInvalidHandle);
  EXPECT_EQ(dos.Delete(Path("missing")), dos::kFileNotFound);
}

TEST_F(DosFileTest, NamesMatchWhateverTheirCase) {
  { std::ofstream(Path("KALVORA1.DAT")) << "abc"; }
  DosFileLayer& dos = SystemDosFiles();
  DosHandle h = kNoDosHandle;
  ASSERT_EQ(dos.Open(Path("Kalvora1.Dat"), true, h), dos::kOk);
  std::uint64_t size = 0;
  EXPECT_EQ(dos.Size(h, size), dos::kOk);
  EXPECT_EQ(size, 3u);
  dos.Close(h);
  bool exists = false;
  dos.Exists(Path("kalvora1.dat"), exists);
  EXPECT_TRUE(exists);
  EXPECT_EQ(ResolveDosName(Path("kalvora1.dat")), Path("KALVORA1.DAT"));
  // A create reuses the spelling on disk.
  ASSERT_EQ(dos.Create(Path("kalvora1.DAT"), h), dos::kOk);
  dos.Close(h);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_),
                          std::filesystem::directory_iterator()),
            1);
}

// A rename finds its file under any spelling and replaces a file of the new
// name under the spelling on disk, as a create does.
TEST_F(DosFileTest, RenameReplacesUnderTheSpellingOnDisk) {
  { std::ofstream(Path("KALVORA8.DAT")) << "old"; }
  { std::ofstream(Path("Kalvora8-repair.DAT")) << "new"; }
  DosFileLayer& dos = SystemDosFiles();
  EXPECT_EQ(dos.Rename(Path("missing"), Path("other")), dos::kFileNotFound);
  ASSERT_EQ(dos.Rename(Path("kalvora8.dat"), Path("Kalvora8.DAT.old")), dos::kOk);
  ASSERT_EQ(dos.Rename(Path("kalvora8-repair.dat"), Path("KALVORA8.DAT.OLD")), dos::kOk);
  std::ifstream in(Path("Kalvora8.DAT.old"));
  std::string content;
  in >> content;
  EXPECT_EQ(content, "new");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_),
                          std::filesystem::directory_iterator()),
            1);
}

TEST_F(DosFileTest, FaultsHitTheNthTransfer) {
  FaultyDosFiles faulty(SystemDosFiles());
  DosHandle h = kNoDosHandle;
  ASSERT_EQ(faulty.Create(Path("f"), h), dos::kOk);
  faulty.ArmWrite(2, FaultyDosFiles::Fault::kShorten);
  std::size_t done = 0;
  const char data[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  EXPECT_EQ(faulty.Write(h, data, 8, done), dos::kOk);
  EXPECT_EQ(done, 8u);
  EXPECT_EQ(faulty.Write(h, data, 8, done), dos::kOk);
  EXPECT_EQ(done, 4u);
  EXPECT_TRUE(faulty.fired());
  faulty.ArmRead(1, FaultyDosFiles::Fault::kFail);
  char back[8];
  faulty.Seek(h, 0);
  EXPECT_NE(faulty.Read(h, back, 8, done), dos::kOk);
  EXPECT_EQ(faulty.Read(h, back, 8, done), dos::kOk);
  EXPECT_EQ(done, 8u);
  faulty.Close(h);
}

// An index (scattered reads) open for writing is written in place through its
// mapping once it is mapped: every reader sees the bytes at once, a write past
// the end still grows the file (and the mapping with it), and a handle open
// for reading only is never written.
TEST_F(DosFileTest, ScatteredFileIsWrittenInPlace) {
  WriteIndexFile();
  DosFileLayer& dos = SystemDosFiles();
  DosHandle h = kNoDosHandle;
  ASSERT_EQ(dos.Open(Path("SET.IX"), false, h), dos::kOk);
  dos.ExpectScatteredReads(h);
  char byte = 0;
  std::size_t done = 0;
  ASSERT_EQ(ReadUntilMapped(dos, h, 100, &byte), dos::kOk);
  const std::string middle = "in place";
  ASSERT_EQ(dos.WriteAt(h, 30000, middle.data(), middle.size(), done), dos::kOk);
  EXPECT_EQ(done, middle.size());
  ASSERT_EQ(dos.WriteAt(h, 65536, "end", 3, done), dos::kOk);
  ASSERT_EQ(dos.WriteAt(h, 65537, "N", 1, done), dos::kOk);  // in the grown part
  std::uint64_t size = 0;
  dos.Size(h, size);
  EXPECT_EQ(size, 65539u);
  {
    std::ifstream in(Path("SET.IX"), std::ios::binary);
    const std::string content((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(content.substr(30000, middle.size()), middle);
    EXPECT_EQ(content.substr(65536), "eNd");
  }
  DosHandle reader = kNoDosHandle;
  ASSERT_EQ(dos.Open(Path("SET.IX"), true, reader), dos::kOk);
  dos.ExpectScatteredReads(reader);
  ASSERT_EQ(ReadUntilMapped(dos, reader, 30000, &byte), dos::kOk);
  EXPECT_EQ(byte, 'i');
  EXPECT_NE(dos.WriteAt(reader, 0, "x", 1, done), dos::kOk);
  dos.ReadAt(h, 0, &byte, 1, done);
  EXPECT_EQ(byte, 'a');
  dos.Close(reader);
  dos.Close(h);
}

// A view is given only from a mapping that covers its bytes: none before the
// file is mapped and none past the end a handle has mapped (the file grown
// through another handle), where ReadAt reads the new bytes. Over a fault
// layer, a view is a read like any other; a layer that passes calls on
// gives none, so its ReadAt sees every read.
TEST_F(DosFileTest, ViewsComeFromTheMappingAndCountAsReads) {
  WriteIndexFile();
  DosFileLayer& dos = SystemDosFiles();
  DosHandle h = kNoDosHandle;
  ASSERT_EQ(dos.Open(Path("SET.IX"), false, h), dos::kOk);
  dos.ExpectScatteredReads(h);
  const std::uint8_t* view = nullptr;
  std::size_t done = 0;
  ASSERT_EQ(dos.ViewAt(h, 100, 8, view, done), dos::kOk);
  EXPECT_EQ(view, nullptr);
  char bytes[8];
  ASSERT_EQ(ReadUntilMapped(dos, h, 100, bytes), dos::kOk);
  ASSERT_EQ(dos.WriteAt(h, 30000, "in place", 8, done), dos::kOk);
  ASSERT_EQ(dos.ViewAt(h, 30000, 8, view, done), dos::kOk);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(done, 8u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(view), 8), "in place");

  DosHandle reader = kNoDosHandle;
  ASSERT_EQ(dos.Open(Path("SET.IX"), true, reader), dos::kOk);
  dos.ExpectScatteredReads(reader);
  ASSERT_EQ(ReadUntilMapped(dos, reader, 100, bytes), dos::kOk);
  ASSERT_EQ(dos.ViewAt(reader, 65528, 8, view, done), dos::kOk);
  ASSERT_NE(view, nullptr);
  ASSERT_EQ(dos.WriteAt(h, 65536, "grown", 5, done), dos::kOk);
  ASSERT_EQ(dos.ViewAt(reader, 65536, 5, view, done), dos::kOk);
  EXPECT_EQ(view, nullptr) << "past the reader's mapping";
  ASSERT_EQ(dos.ReadAt(reader, 65536, bytes, 5, done), dos::kOk);
  EXPECT_EQ(std::string(bytes, done), "grown");

  FaultyDosFiles faulty(dos);
  faulty.ArmRead(2, FaultyDosFiles::Fault::kFail);
  EXPECT_EQ(faulty.ViewAt(h, 0, 8, view, done), dos::kOk);
  EXPECT_NE(faulty.ViewAt(h, 0, 8, view, done), dos::kOk);
  EXPECT_EQ(view, nullptr);
  EXPECT_EQ(faulty.reads_seen(), 2);
  faulty.ArmRead(1, FaultyDosFiles::Fault::kShorten);
  EXPECT_EQ(faulty.ViewAt(h, 0, 8, view, done), dos::kOk);
  EXPECT_LT(done, 8u);
  DosHandle unmapped = kNoDosHandle;
  ASSERT_EQ(faulty.Open(Path("SET.IX"), true, unmapped), dos::kOk);
  faulty.ArmRead(1, FaultyDosFiles::Fault::kFail);
  EXPECT_EQ(faulty.ViewAt(unmapped, 0, 8, view, done), dos::kOk);
  EXPECT_EQ(view, nullptr);
  EXPECT_EQ(faulty.reads_seen(), 0) << "the ReadAt that follows is the read";
  ForwardingDosFiles passing(dos);
  EXPECT_EQ(passing.ViewAt(h, 0, 8, view, done), dos::kOk);
  EXPECT_EQ(view, nullptr);
  dos.Close(unmapped);
  dos.Close(reader);
  dos.Close(h);
}

TEST(ProgramDirectory, IsTheExecutablesDirectory) {
  const std::string dir = ProgramDirectory();
  ASSERT_FALSE(dir.empty());
  EXPECT_EQ(dir.back(), '/');
  EXPECT_EQ(ProgramPath().rfind(dir, 0), 0u);
  EXPECT_TRUE(std::filesystem::exists(ProgramPath()));
  // The build tree is a private layout: both folders are the executable's.
  EXPECT_EQ(UserDataDirectory(), dir);
  SetProgramDirectory("/tmp/elsewhere");
  EXPECT_EQ(ProgramDirectory(), "/tmp/elsewhere/");
  EXPECT_EQ(UserDataDirectory(), "/tmp/elsewhere/");
  SetProgramDirectory("");
  EXPECT_EQ(ProgramDirectory(), dir);
}

TEST(UserDataDirectory, ChoiceOfFolder) {
  struct Case {
    bool own_writable;
    const char* xdg;
    const char* home;
    const char* expected;
  } cases[] = {
      {true, "/x/data", "/home/u", "/srv/k/"},  // a private install keeps one folder
      {false, "/x/data", "/home/u", "/x/data/kalvora/"},
      {false, "/x/data/", "/home/u", "/x/data/kalvora/"},
      {false, "", "/home/u", "/home/u/.local/share/kalvora/"},
      {false, "relative/data", "/home/u/", "/home/u/.local/share/kalvora/"},
      {false, "", "", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ChooseUserDataDirectory("/srv/k/", c.own_writable, c.xdg, c.home), c.expected)
        << c.own_writable << " '" << c.xdg << "' '" << c.home << "'";
}

}  // namespace
}  // namespace platform
