// Variable records as chains of sections: their sizes, their bytes, and
// replacing and removing them.
#include "store/var_records.h"

#include <gtest/gtest.h>

#include <random>

#include "store/idx_format.h"
#include "tests/store/engine_fixture.h"

namespace store {
namespace {

using testing::EngineTest;
using testing::FileBytes;
using testing::WriteFileBytes;

std::vector<std::uint8_t> Bytes(std::size_t n, std::uint8_t seed) {
  std::vector<std::uint8_t> data(n);
  for (std::size_t i = 0; i < n; ++i) data[i] = static_cast<std::uint8_t>(seed + i * 31);
  return data;
}

class VarTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    h_ = CreateOpen("var", {{4, false}});
    VarFit(h_);
  }
  void TearDown() override {
    VarStop();
    EngineTest::TearDown();
  }
  std::vector<std::uint8_t> Read(RecordRef ref, std::size_t room = 65520) {
    std::vector<std::uint8_t> buffer(room);
    std::size_t n = 0;
    VarRead(h_, ref, buffer, n);
    EXPECT_TRUE(IdxOk()) << IdxError();
    buffer.resize(n);
    return buffer;
  }
  IdxHandle h_ = 0;
};

TEST_F(VarTest, SectionCountsFollowTheSectionLength) {
  const std::pair<std::size_t, int> cases[] = {{0, 1},  {26, 1}, {27, 2},
                                               {51, 2}, {52, 3}, {300, 12}};
  for (const auto& [size, sections] : cases) {
    const std::int32_t before = IdxRecordsAllocated(h_);
    RecordRef ref = 0;
    const auto data = Bytes(size, static_cast<std::uint8_t>(size));
    VarAdd(h_, ref, data);
    ASSERT_TRUE(IdxOk()) << IdxError();
    EXPECT_EQ(IdxRecordsAllocated(h_) - before, sections) << size;
    // The first section is written last, so it has the highest number.
    EXPECT_EQ(ref, IdxRecordsAllocated(h_)) << size;
    EXPECT_EQ(Read(ref), data) << size;
  }
}

TEST_F(VarTest, SectionsHaveTheirLayout) {
  RecordRef ref = 0;
  VarAdd(h_, ref, Bytes(52, 1));
  IdxClose(h_);
  const auto dat = FileBytes(Name("var.DAT"));
  // Sections: 1 holds the last byte, 2 the middle 25, 3 the first 26.
  const std::uint8_t* last = dat.data() + 1 * 32;
  const std::uint8_t* middle = dat.data() + 2 * 32;
  const std::uint8_t* first = dat.data() + 3 * 32;
  EXPECT_EQ(ref, 3);
  EXPECT_EQ(GetU16(first + 26), 26);
  EXPECT_EQ(GetI32(first + 28), 2);
  EXPECT_EQ(middle[0], 1);
  EXPECT_EQ(GetU16(middle + 26), 25);
  EXPECT_EQ(GetI32(middle + 28), 1);
  EXPECT_EQ(GetU16(last + 26), 1);
  EXPECT_EQ(GetI32(last + 28), 0);
  EXPECT_EQ(last[1], Bytes(52, 1)[51]);
  IdxOpen(h_, Name("var"));
}

TEST_F(VarTest, ReadStopsAtTheBufferSize) {
  RecordRef ref = 0;
  const auto data = Bytes(100, 9);
  VarAdd(h_, ref, data);
  EXPECT_EQ(Read(ref, 30), std::vector<std::uint8_t>(data.begin(), data.begin() + 30));
  EXPECT_EQ(Read(ref, 10), std::vector<std::uint8_t>(data.begin(), data.begin() + 10));
}

TEST_F(VarTest, ReplaceKeepsTheReferenceAndFreesTheOldSections) {
  RecordRef ref = 0;
  VarAdd(h_, ref, Bytes(120, 3));
  const std::int32_t allocated = IdxRecordsAllocated(h_);
  VarReplace(h_, ref, Bytes(20, 4));
  ASSERT_TRUE(IdxOk()) << IdxError();
  EXPECT_EQ(Read(ref), Bytes(20, 4));
  EXPECT_EQ(IdxFreeRecords(h_), 4);   // the four continuations of 120 bytes
  VarReplace(h_, ref, Bytes(80, 5));  // takes three sections back from the chain
  ASSERT_TRUE(IdxOk());
  EXPECT_EQ(Read(ref), Bytes(80, 5));
  EXPECT_EQ(IdxRecordsAllocated(h_), allocated);
  EXPECT_EQ(IdxFreeRecords(h_), 1);
  VarRemove(h_, ref);
  ASSERT_TRUE(IdxOk());
  EXPECT_EQ(IdxFreeRecords(h_), allocated);
}

TEST_F(VarTest, ManyRecordsSurviveReopening) {
  std::mt19937 rng(7);
  std::vector<std::pair<RecordRef, std::vector<std::uint8_t>>> stored;
  for (int i = 0; i < 300; ++i) {
    const auto data = Bytes(std::uniform_int_distribution<std::size_t>(0, 400)(rng),
                            static_cast<std::uint8_t>(i));
    RecordRef ref = 0;
    VarAdd(h_, ref, data);
    ASSERT_TRUE(IdxOk());
    stored.emplace_back(ref, data);
    if (i % 3 == 0) {
      VarRemove(h_, stored[static_cast<std::size_t>(i / 2)].first);
      stored[static_cast<std::size_t>(i / 2)].second.clear();
      stored[static_cast<std::size_t>(i / 2)].first = 0;
    }
  }
  IdxClose(h_);
  IdxOpen(h_, Name("var"));
  for (const auto& [ref, data] : stored) {
    if (ref != 0) {
      EXPECT_EQ(Read(ref), data);
    }
  }
}

TEST_F(VarTest, DamagedChainsStopWithSetDamaged) {
  RecordRef ref = 0;
  VarAdd(h_, ref, Bytes(60, 1));  // sections 1, 2 and first section 3
  IdxClose(h_);
  const auto good = FileBytes(Name("var.DAT"));
  struct Case {
    const char* what;
    std::size_t offset;
    std::int32_t value;
    bool is_count;
  };
  const Case cases[] = {
      {"first count above L-6", 3 * 32 + 26, 27, true},
      {"continuation count above L-7", 2 * 32 + 26, 26, true},
      {"next beyond the records", 3 * 32 + 28, 99, false},
      {"next in a cycle", 1 * 32 + 28, 2, false},
  };
  for (const Case& c : cases) {
    auto bad = good;
    if (c.is_count) {
      PutU16(bad.data() + c.offset, static_cast<std::uint16_t>(c.value));
    } else {
      PutI32(bad.data() + c.offset, c.value);
    }
    WriteFileBytes(Name("var.DAT"), bad);
    IdxOpen(h_, Name("var"));
    ASSERT_TRUE(IdxOk()) << c.what;
    std::vector<std::uint8_t> buffer(65520);
    std::size_t n = 0;
    VarRead(h_, ref, buffer, n);
    EXPECT_EQ(IdxError(), err::kSetDamaged) << c.what;
    VarRemove(h_, ref);
    EXPECT_EQ(IdxError(), err::kSetDamaged) << c.what;
    IdxClose(h_);
    EXPECT_EQ(FileBytes(Name("var.DAT")), bad) << c.what << ": a damaged set is not written";
  }
  WriteFileBytes(Name("var.DAT"), good);
  IdxOpen(h_, Name("var"));
}

// A continuation that points at itself in a set with more records than a
// whole-record buffer has sections: the buffer fills long before the step
// bound, and the read must still see the loop.
TEST_F(VarTest, SelfLoopInALargeSetIsDamaged) {
  RecordRef ref = 0;
  for (int i = 0; i < 3000; ++i) VarAdd(h_, ref, Bytes(20, static_cast<std::uint8_t>(i)));
  VarAdd(h_, ref, Bytes(60, 1));
  IdxClose(h_);
  auto bytes = FileBytes(Name("var.DAT"));
  const std::int32_t second = GetI32(bytes.data() + ref * 32 + 28);
  ASSERT_NE(second, 0);
  PutI32(bytes.data() + second * 32 + 28, second);
  PutU16(bytes.data() + second * 32 + 26, 25);  // a full continuation
  WriteFileBytes(Name("var.DAT"), bytes);
  IdxOpen(h_, Name("var"));
  ASSERT_TRUE(IdxOk());
  std::vector<std::uint8_t> buffer(kVarMaxRecordBytes);
  std::size_t n = 0;
  VarRead(h_, ref, buffer, n);
  EXPECT_EQ(IdxError(), err::kSetDamaged);
  // A smaller buffer asks for the start of the record only.
  std::vector<std::uint8_t> start(40);
  VarRead(h_, ref, start, n);
  EXPECT_EQ(IdxError(), err::kSetDamaged) << "the set stays damaged once found so";
}

}  // namespace
}  // namespace store
