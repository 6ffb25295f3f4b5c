// A set opened read-only is read like any other; every change is refused with
// 9908, nothing reaches its files (not even at close), and a journal beside it,
// which only a writer could apply, makes the open fail with 10010.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>

#include "store/idx_journal.h"
#include "store/var_records.h"
#include "tests/store/engine_fixture.h"

namespace store {
namespace {

using testing::EngineTest;
using testing::FileBytes;
using testing::FourByteKey;
using testing::WriteFileBytes;

class ReadOnlyTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    IdxHandle h = CreateOpen("r", {{4, false}});
    ref_ = AddRecord(h);
    IdxInsertKey(h, 1, ref_, FourByteKey(7));
    IdxClose(h);
    dat_ = FileBytes(Name("r.DAT"));
    ix_ = FileBytes(Name("r.IX"));
  }
  RecordRef ref_ = 0;
  std::vector<std::uint8_t> dat_, ix_;
};

TEST_F(ReadOnlyTest, ReadsButRefusesEveryChange) {
  // File modes without write permission, as in a folder of a system install.
  ::chmod(Name("r.DAT").c_str(), 0444);
  ::chmod(Name("r.IX").c_str(), 0444);
  IdxHandle h = 0;
  IdxOpenReadOnly(h, Name("r"));
  ASSERT_TRUE(IdxOk()) << IdxError();
  RecordRef ref = 0;
  IdxFindExact(h, 1, ref, FourByteKey(7));
  EXPECT_TRUE(IdxOk());
  EXPECT_EQ(ref, ref_);
  std::vector<std::uint8_t> record(32);
  IdxReadRecord(h, ref, record);
  EXPECT_TRUE(IdxOk());

  const std::vector<std::uint8_t> other(32, 0x33);
  RecordRef added = 0;
  struct Change {
    const char* what;
    std::function<void()> run;
  } changes[] = {
      {"add record", [&] { IdxAddRecord(h, added, other); }},
      {"write record", [&] { IdxWriteRecord(h, ref_, other); }},
      {"free record", [&] { IdxFreeRecord(h, ref_); }},
      {"insert key", [&] { IdxInsertKey(h, 1, ref_, FourByteKey(8)); }},
      {"remove key", [&] { IdxRemoveKey(h, 1, ref_, FourByteKey(7)); }},
  };
  for (const Change& c : changes) {
    c.run();
    EXPECT_EQ(IdxError(), err::kAccessDenied) << c.what;
  }
  IdxClose(h);
  EXPECT_TRUE(IdxOk()) << IdxError();
  EXPECT_EQ(FileBytes(Name("r.DAT")), dat_);
  EXPECT_EQ(FileBytes(Name("r.IX")), ix_);
}

TEST_F(ReadOnlyTest, AJournalBesideTheSetIsNotAppliedButRefused) {
  std::vector<std::uint8_t> journal(kJournalHeaderBytes, 0);
  EncodeJournalSlot({1, 0, 0, kFnvStart, {dat_.size(), ix_.size()}},
                    journal.data() + kJournalSlotBytes);
  WriteFileBytes(Name("r.DIA"), journal);
  IdxHandle h = 0;
  IdxOpenReadOnly(h, Name("r"));
  EXPECT_EQ(IdxError(), err::kNotClosed);
  EXPECT_TRUE(std::filesystem::exists(Name("r.DIA")));
  EXPECT_EQ(FileBytes(Name("r.DAT")), dat_);
}

}  // namespace
}  // namespace store
