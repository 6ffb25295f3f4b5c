// Damaged index and data files: every impossible value read from them stops
// the operation with 10190, later operations too, and nothing more is written.
#include <gtest/gtest.h>

#include <functional>

#include "store/idx_check.h"
#include "store/idx_format.h"
#include "tests/store/engine_fixture.h"

namespace store {
namespace {

using testing::EngineTest;
using testing::FileBytes;
using testing::FourByteKey;
using testing::WriteFileBytes;

constexpr int kPage = 812;  // page size and row size of one key of length 4

class DamageTest : public EngineTest {
 public:
  void SetUp() override {
    EngineTest::SetUp();
    IdxHandle h = CreateOpen("set", {{4, false}});
    for (std::uint32_t v = 1; v <= 300; ++v) IdxInsertKey(h, 1, AddRecord(h), FourByteKey(v));
    IdxClose(h);
    dat_ = FileBytes(Name("set.DAT"));
    ix_ = FileBytes(Name("set.IX"));
    header_ = DecodeKeyHeader(ix_.data());
    ASSERT_GT(header_.pages, 4);
  }
  std::uint8_t* Page(std::vector<std::uint8_t>& ix, std::int32_t page) {
    return ix.data() + page * kPage;
  }
  // The first leaf: the leftmost child of the root.
  std::int32_t FirstLeaf() { return GetI32(Page(ix_, header_.root) + 2); }

  std::vector<std::uint8_t> dat_;
  std::vector<std::uint8_t> ix_;
  KeyHeader header_;
};

TEST_F(DamageTest, ImpossiblePagesStopEveryOperation) {
  struct Case {
    const char* what;
    std::function<void(DamageTest&, std::vector<std::uint8_t>&)> damage;
  };
  const Case cases[] = {
      {"root with no entries",
       [](DamageTest& t, auto& ix) { PutU16(t.Page(ix, t.header_.root), 0); }},
      {"leaf with 63 entries",
       [](DamageTest& t, auto& ix) { PutU16(t.Page(ix, t.FirstLeaf()), 63); }},
      {"key longer than the key length",
       [](DamageTest& t, auto& ix) { t.Page(ix, t.FirstLeaf())[6 + 13 * 3 + 8] = 5; }},
      {"child beyond the pages",
       [](DamageTest& t, auto& ix) { PutI32(t.Page(ix, t.header_.root) + 2, 77); }},
      {"leaf and inner children mixed",
       [](DamageTest& t, auto& ix) { PutI32(t.Page(ix, t.header_.root) + 6 + 4, 0); }},
      {"reference beyond the records",
       [](DamageTest& t, auto& ix) { PutI32(t.Page(ix, t.FirstLeaf()) + 6 + 13, 5000); }},
      {"child pointing back at the root",
       [](DamageTest& t, auto& ix) { PutI32(t.Page(ix, t.header_.root) + 2, t.header_.root); }},
  };
  for (const Case& c : cases) {
    auto ix = ix_;
    c.damage(*this, ix);
    WriteFileBytes(Name("set.IX"), ix);
    WriteFileBytes(Name("set.DAT"), dat_);
    IdxHandle h = 0;
    IdxOpen(h, Name("set"));
    ASSERT_TRUE(IdxOk()) << c.what;
    bool damaged = false;
    std::string key;
    RecordRef ref = 0;
    IdxResetPosition(h, 1);
    for (int i = 0; i < 400 && !damaged; ++i) {
      IdxStepNext(h, 1, ref, key);
      damaged = IdxError() == err::kSetDamaged;
    }
    IdxResetPosition(h, 1);
    for (int i = 0; i < 400 && !damaged; ++i) {
      IdxStepBack(h, 1, ref, key);
      damaged = IdxError() == err::kSetDamaged;
    }
    EXPECT_TRUE(damaged) << c.what;
    IdxInsertKey(h, 1, 1, FourByteKey(1000));
    EXPECT_EQ(IdxError(), err::kSetDamaged) << c.what;
    RecordRef fresh = 0;
    IdxAddRecord(h, fresh, std::vector<std::uint8_t>(32));
    EXPECT_EQ(IdxError(), err::kSetDamaged) << c.what;
    EXPECT_FALSE(IdxCheck(h).ok) << c.what;
    IdxClose(h);
    EXPECT_EQ(IdxError(), err::kSetDamaged) << c.what;
    EXPECT_EQ(FileBytes(Name("set.IX")), ix) << c.what << ": nothing written";
    EXPECT_EQ(FileBytes(Name("set.DAT")), dat_) << c.what << ": nothing written";
  }
}

TEST_F(DamageTest, ImpossibleHeadersAreRefusedAtOpen) {
  struct Case {
    const char* what;
    bool data_file;
    std::size_t offset;
    std::int32_t value;
  };
  const Case cases[] = {
      {"root beyond the pages", false, 16, 999},
      {"negative entry count", false, 22, -4},
      {"root without entries", false, 22, 0},
      {"free page beyond the pages", false, 0, 999},
      {"more free pages than pages", false, 4, 999},
      {"records beyond the file", true, 8, 100000},
      {"free record beyond the records", true, 0, 301 + 5},
      {"negative free records", true, 4, -1},
  };
  for (const Case& c : cases) {
    auto dat = dat_;
    auto ix = ix_;
    PutI32((c.data_file ? dat : ix).data() + c.offset, c.value);
    WriteFileBytes(Name("set.DAT"), dat);
    WriteFileBytes(Name("set.IX"), ix);
    IdxHandle h = 0;
    IdxOpen(h, Name("set"));
    EXPECT_EQ(IdxError(), err::kSetDamaged) << c.what;
    EXPECT_EQ(h, 0u) << c.what;
  }
  // An index file cut short of its pages.
  WriteFileBytes(Name("set.DAT"), dat_);
  WriteFileBytes(Name("set.IX"), std::vector<std::uint8_t>(ix_.begin(), ix_.end() - kPage));
  IdxHandle h = 0;
  IdxOpen(h, Name("set"));
  EXPECT_EQ(IdxError(), err::kSetDamaged);
}

TEST_F(DamageTest, CheckFindsBrokenInvariantsOfAReadableSet) {
  struct Case {
    const char* what;
    std::function<void(DamageTest&, std::vector<std::uint8_t>&, std::vector<std::uint8_t>&)> damage;
    const char* problem;  // part of the report
  };
  const Case cases[] = {
      {"keys out of order",
       [](DamageTest& t, auto& ix, auto&) { t.Page(ix, t.FirstLeaf())[6 + 13 * 2 + 9 + 3] = 0xFF; },
       "nicht in Reihenfolge"},
      {"entry count off", [](DamageTest&, auto& ix, auto&) { PutI32(ix.data() + 22, 299); },
       "der Kopf sagt"},
      {"reference to a free record",
       [](DamageTest& t, auto&, auto& dat) {
         PutI32(dat.data() + 0, 7);  // record 7 on the free chain
         PutI32(dat.data() + 4, 1);
         PutI32(dat.data() + 7 * 32, -1);
         (void)t;
       },
       "freien Satz"},
      {"free page chain in a cycle",
       [](DamageTest& t, auto& ix, auto&) {
         PutI32(ix.data() + 0, t.header_.pages);
         PutI32(ix.data() + 4, 1);
         PutI32(t.Page(ix, t.header_.pages), t.header_.pages);
       },
       "im Kreis"},
      {"underfull leaf",
       [](DamageTest& t, auto& ix, auto&) { PutU16(t.Page(ix, t.FirstLeaf()), 20); }, "Einträge"},
  };
  for (const Case& c : cases) {
    auto dat = dat_;
    auto ix = ix_;
    c.damage(*this, ix, dat);
    WriteFileBytes(Name("set.DAT"), dat);
    WriteFileBytes(Name("set.IX"), ix);
    IdxHandle h = 0;
    IdxOpen(h, Name("set"));
    ASSERT_TRUE(IdxOk()) << c.what << " " << IdxError();
    const IdxCheckReport report = IdxCheck(h);
    EXPECT_FALSE(report.ok) << c.what;
    bool named = false;
    for (const std::string& p : report.problems) named |= p.find(c.problem) != std::string::npos;
    EXPECT_TRUE(named) << c.what << ": " << (report.problems.empty() ? "" : report.problems[0]);
    IdxClose(h);
  }
}

}  // namespace
}  // namespace store
