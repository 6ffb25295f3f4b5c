// The main memory a set takes: create and open fail with their memory codes,
// leave no set and no file behind, and closing gives the memory back.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/memory_budget.h"
#include "store/idx_set.h"
#include "tests/store/engine_fixture.h"

namespace store::testing {
namespace {

class MemoryTest : public EngineTest {};

const std::vector<KeySpec> kTwoKeys = {{4, false}, {8, true}};

TEST_F(MemoryTest, OpenTakesRecordDescriptorsAndListEntryInTurn) {
  IdxCreate(Name("set"), 32, kTwoKeys);
  ASSERT_TRUE(IdxOk()) << IdxError();
  const std::size_t descriptors = 2 * kKeyDescriptorBytes;
  struct Case {
    std::size_t free_bytes;
    std::uint16_t error;  // 0: opens
  };
  const Case cases[] = {
      {0, err::kNoOpenMemory},
      {kSetRecordBytes - 1, err::kNoOpenMemory},
      {kSetRecordBytes, err::kNoDescriptorMemory},
      {kSetRecordBytes + descriptors - 1, err::kNoDescriptorMemory},
      {kSetRecordBytes + descriptors, err::kNoOpenMemory},
      {kSetRecordBytes + descriptors + kSetListEntryBytes - 1, err::kNoOpenMemory},
      {kSetRecordBytes + descriptors + kSetListEntryBytes, 0},
  };
  for (const Case& c : cases) {
    platform::SetMemoryBudget(c.free_bytes);
    IdxHandle h = 0;
    IdxOpen(h, Name("set"));
    EXPECT_EQ(IdxError(), c.error) << c.free_bytes;
    // A failed open holds nothing; an open set holds its memory until it is closed.
    if (c.error != 0) {
      EXPECT_EQ(h, 0u);
      EXPECT_EQ(platform::LargestFreeBlock(), c.free_bytes);
      continue;
    }
    EXPECT_EQ(platform::LargestFreeBlock(), 0u);
    IdxClose(h);
    EXPECT_TRUE(IdxOk()) << IdxError();
    EXPECT_EQ(platform::LargestFreeBlock(), c.free_bytes);
  }
  // The set was never marked in use by the failed opens.
  platform::SetMemoryBudget(platform::kDefaultMemoryBudgetBytes);
  IdxHandle h = 0;
  IdxOpen(h, Name("set"));
  EXPECT_TRUE(IdxOk()) << IdxError();
  IdxClose(h);
}

TEST_F(MemoryTest, CreateWithoutMemoryForTheSetRecordMakesNoFiles) {
  platform::SetMemoryBudget(kSetRecordBytes - 1);
  IdxCreate(Name("set"), 32, kTwoKeys);
  EXPECT_EQ(IdxError(), err::kNoCreateMemory);
  EXPECT_TRUE(std::filesystem::is_empty(dir_));
  platform::SetMemoryBudget(kSetRecordBytes);
  IdxCreate(Name("set"), 32, kTwoKeys);
  EXPECT_TRUE(IdxOk()) << IdxError();
  EXPECT_EQ(platform::LargestFreeBlock(), kSetRecordBytes);
}

}  // namespace
}  // namespace store::testing
