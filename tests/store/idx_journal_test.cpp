// A journal left beside a set is applied at open and removed; one that
// cannot be applied is refused with 10180 and changes nothing.
#include "store/idx_journal.h"

#include <gtest/gtest.h>

#include "store/idx_format.h"
#include "tests/store/engine_fixture.h"

namespace store {
namespace {

using testing::EngineTest;
using testing::FileBytes;
using testing::FourByteKey;
using testing::WriteFileBytes;

class JournalTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    IdxHandle h = CreateOpen("j", {{4, false}});
    IdxInsertKey(h, 1, AddRecord(h), FourByteKey(1));
    IdxClose(h);
    clean_dat_ = FileBytes(Name("j.DAT"));
    clean_ix_ = FileBytes(Name("j.IX"));
  }
  std::vector<std::uint8_t> clean_dat_, clean_ix_;
};

TEST_F(JournalTest, AValidJournalIsAppliedAndRemoved) {
  // A set left in use, with a journal holding the clean header and page.
  auto dat = clean_dat_;
  dat[20] = 1;
  auto ix = clean_ix_;
  PutU16(ix.data() + 812, 0);  // the page lost its entries
  WriteFileBytes(Name("j.DAT"), dat);
  WriteFileBytes(Name("j.IX"), ix);
  const std::vector<JournalImage> images = {
      {0, 0, std::vector<std::uint8_t>(clean_dat_.begin(), clean_dat_.begin() + 21)},
      {1, 812, std::vector<std::uint8_t>(clean_ix_.begin() + 812, clean_ix_.begin() + 812 + 19)},
  };
  WriteFileBytes(Name("j.DIA"), EncodeJournal(images));
  IdxHandle h = 0;
  IdxOpen(h, Name("j"));
  ASSERT_TRUE(IdxOk()) << IdxError();
  EXPECT_FALSE(std::filesystem::exists(Name("j.DIA")));
  RecordRef ref = 0;
  IdxFindExact(h, 1, ref, FourByteKey(1));
  EXPECT_TRUE(IdxOk());
  IdxClose(h);
}

TEST_F(JournalTest, ABrokenJournalIsRefused) {
  const std::vector<JournalImage> images = {{1, 812, std::vector<std::uint8_t>(19, 0)}};
  const auto good = EncodeJournal(images);
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
  };
  auto flipped = good;
  flipped[14] ^= 1;
  auto long_image = EncodeJournal({{1, 800000, std::vector<std::uint8_t>(19, 0)}});
  auto wrong_file = EncodeJournal({{2, 0, std::vector<std::uint8_t>(4, 0)}});
  const Case cases[] = {
      {"checksum", flipped},
      {"cut short", std::vector<std::uint8_t>(good.begin(), good.end() - 6)},
      {"empty", {}},
      {"far past the end of the file", long_image},
      {"no such file", wrong_file},
  };
  for (const Case& c : cases) {
    WriteFileBytes(Name("j.DIA"), c.bytes);
    IdxHandle h = 0;
    IdxOpen(h, Name("j"));
    EXPECT_EQ(IdxError(), err::kJournalFailed) << c.what;
    EXPECT_EQ(FileBytes(Name("j.IX")), clean_ix_) << c.what;
    EXPECT_EQ(FileBytes(Name("j.DAT")), clean_dat_) << c.what;
  }
  // A create removes a journal of the name.
  IdxCreate(Name("j"), 32, std::vector<KeySpec>{{4, false}});
  EXPECT_FALSE(std::filesystem::exists(Name("j.DIA")));
}

}  // namespace
}  // namespace store
