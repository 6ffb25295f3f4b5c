// The expanded-memory heap on the emulated driver: how it spreads its pages,
// where blocks go, joining on release, mappings and save slots.
#include "store/ems_heap.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/ems.h"

namespace store {
namespace {

using platform::EmulatedEms;

// MapAt answers as Map and then PhysicalPage would, in both kinds of frame:
// the address shows the mapped page's bytes, and a map that fails gives its
// status and no address.
TEST(EmulatedEms, MapAtAnswersAsMapThenPhysicalPage) {
  for (const EmulatedEms::Frame frame :
       {EmulatedEms::Frame::kAliasing, EmulatedEms::Frame::kCopying}) {
    EmulatedEms ems(8, frame);
    std::uint16_t handle = 0;
    ASSERT_EQ(ems.Allocate(2, handle), 0);
    ASSERT_EQ(ems.Map(handle, 1, 0), 0);
    ems.PhysicalPage(0)[5] = 0x42;
    std::uint8_t status = 0xFF;
    std::uint8_t* page = ems.MapAt(handle, 0, 0, status);  // page 1 out, page 0 in
    ASSERT_EQ(status, 0);
    EXPECT_EQ(page, ems.PhysicalPage(0));
    EXPECT_EQ(page[5], 0);
    page = ems.MapAt(handle, 1, 2, status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(page, ems.PhysicalPage(2));
    EXPECT_EQ(page[5], 0x42);
    EXPECT_EQ(ems.MapAt(handle, 2, 1, status), nullptr);
    EXPECT_EQ(status, 0x8A);
    EXPECT_EQ(ems.MapAt(handle, 0, 4, status), nullptr);
    EXPECT_EQ(status, 0x8B);
    EXPECT_EQ(ems.MapAt(handle + 1, 0, 0, status), nullptr);
    EXPECT_EQ(status, 0x83);
    ASSERT_EQ(ems.Release(handle), 0);
  }
}

TEST(EmsHeap, SpreadsItsPagesOverEightHandles) {
  struct Case {
    std::uint16_t free_pages;
    int heap_pages;
    int handle_pages[8];
  };
  const Case cases[] = {
      {100, 32, {4, 4, 4, 4, 4, 4, 4, 4}},
      {80, 12, {1, 1, 1, 1, 2, 2, 2, 2}},
      {76, 8, {1, 1, 1, 1, 1, 1, 1, 1}},
      {3000, 2048, {256, 256, 256, 256, 256, 256, 256, 256}},
  };
  for (const Case& c : cases) {
    EmulatedEms ems(c.free_pages);
    EmsHeap heap;
    ASSERT_TRUE(heap.Start(&ems)) << c.free_pages;
    EXPECT_EQ(heap.pages(), c.heap_pages);
    for (int h = 1; h <= 8; ++h) EXPECT_EQ(heap.handle_pages(h), c.handle_pages[h - 1]) << h;
    EXPECT_EQ(heap.descriptors(), c.heap_pages);
    EXPECT_EQ(heap.FreeUnits(), 256L * c.heap_pages);
    EXPECT_EQ(ems.open_handles(), 10);
    heap.Stop();
    EXPECT_EQ(ems.open_handles(), 0);
  }
}

TEST(EmsHeap, IsNotAvailableWithoutEnoughOfADriver) {
  EmsHeap heap;
  EXPECT_FALSE(heap.Start(nullptr));
  EmulatedEms small(75);
  EXPECT_FALSE(heap.Start(&small));
  EXPECT_EQ(small.open_handles(), 0);
  EmulatedEms old(200, EmulatedEms::Frame::kAliasing, 0x31);
  EXPECT_FALSE(heap.Start(&old));
  EmulatedEms minimal(200, EmulatedEms::Frame::kAliasing, 0x32);
  EXPECT_TRUE(heap.Start(&minimal));
  heap.Stop();
}

TEST(EmsHeap, SixPageBuffersFitInOnePage) {
  EmulatedEms ems(100);
  EmsHeap heap;
  ASSERT_TRUE(heap.Start(&ems));
  EmsBlock blocks[7];
  for (EmsBlock& b : blocks) b = heap.Allocate(2436);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(EmsHeap::HandleOf(blocks[i]), 1);
    EXPECT_EQ(EmsHeap::PageOf(blocks[i]), 0);
    EXPECT_EQ(EmsHeap::UnitOf(blocks[i]), 256 - 39 * (i + 1));  // from the end of the extent
  }
  EXPECT_FALSE(EmsHeap::HandleOf(blocks[6]) == 1 && EmsHeap::PageOf(blocks[6]) == 0);
  EXPECT_EQ(heap.FreeUnits(), 256L * 32 - 7 * 39);
  // Releasing in any order joins the extents back into whole pages.
  for (int i : {2, 0, 1, 4, 3, 5, 6}) heap.Release(blocks[i], 2436);
  EXPECT_EQ(heap.FreeUnits(), 256L * 32);
  EXPECT_EQ(heap.descriptors(), 32);
  heap.Stop();
}

TEST(EmsHeap, BlocksKeepTheirBytesAcrossMappings) {
  EmulatedEms ems(100, EmulatedEms::Frame::kCopying);
  EmsHeap heap;
  ASSERT_TRUE(heap.Start(&ems));
  std::vector<EmsBlock> blocks;
  for (int i = 0; i < 60; ++i) {
    blocks.push_back(heap.Allocate(2436));
    std::memset(heap.Map(blocks.back()), i + 1, 2436);
  }
  const EmsBlock big = heap.Allocate(20000);  // two pages, mapped side by side
  ASSERT_NE(big, 0u);
  std::memset(heap.Map(big), 0xEE, 20000);
  for (int i = 0; i < 60; ++i) {
    const std::uint8_t* p = heap.Map(blocks[static_cast<std::size_t>(i)]);
    EXPECT_EQ(p[0], i + 1);
    EXPECT_EQ(p[2435], i + 1);
  }
  const std::uint8_t* p = heap.Map(big);
  EXPECT_EQ(p[0], 0xEE);
  EXPECT_EQ(p[19999], 0xEE);
  heap.Release(big, 20000);
  // A saved mapping comes back: the block mapped before is where it was.
  std::uint8_t* before = heap.Map(blocks[0]);
  const int slot = heap.SaveMapping();
  for (int i = 1; i < 60; i += 7) heap.Map(blocks[static_cast<std::size_t>(i)]);
  heap.RestoreMapping(slot);
  EXPECT_EQ(before[0], 1);
  heap.Stop();
}

// A restore put off (the engine's end of an operation) is carried out before
// anyone else looks at the frame, and taken back only by a resume that comes
// next; the copying frame never puts it off.
TEST(EmsHeap, APutOffRestoreIsDoneBeforeAnyoneElseSeesTheFrame) {
  for (const EmulatedEms::Frame frame :
       {EmulatedEms::Frame::kAliasing, EmulatedEms::Frame::kCopying}) {
    const bool aliasing = frame == EmulatedEms::Frame::kAliasing;
    EmulatedEms ems(100, frame);
    EmsHeap heap;
    ASSERT_TRUE(heap.Start(&ems));
    std::uint16_t user = 0;  // another user of the frame, its page in physical page 0
    ASSERT_EQ(ems.Allocate(1, user), 0);
    ASSERT_EQ(ems.Map(user, 0, 0), 0);
    ems.PhysicalPage(0)[0] = 0x5A;
    EmsBlock blocks[4];
    for (int i = 0; i < 4; ++i) {
      blocks[i] = heap.Allocate(16384);  // one page each: all four physical pages change
      ASSERT_NE(blocks[i], 0u);
    }
    // Nobody else in between: the resume keeps the slot and the frame.
    int slot = heap.SaveMapping();
    for (int i = 0; i < 4; ++i) heap.Map(blocks[i])[0] = static_cast<std::uint8_t>(i + 1);
    heap.RestoreMappingLater(slot);
    EXPECT_EQ(heap.ResumeMapping(), aliasing ? slot : -1) << aliasing;
    if (!aliasing) slot = heap.SaveMapping();
    EXPECT_EQ(heap.Map(blocks[3])[0], 4);
    heap.RestoreMappingLater(slot);
    // The other user reads its page straight from the driver.
    EXPECT_EQ(ems.PhysicalPage(0)[0], 0x5A) << aliasing;
    EXPECT_EQ(heap.ResumeMapping(), -1);
    // Another call to the heap in between: the restore is done, the slot free.
    slot = heap.SaveMapping();
    EXPECT_EQ(slot, 0);
    EXPECT_EQ(heap.Map(blocks[0])[0], 1);
    heap.RestoreMappingLater(slot);
    EXPECT_NE(heap.Allocate(64), 0u);
    EXPECT_EQ(heap.ResumeMapping(), -1);
    EXPECT_EQ(heap.SaveMapping(), 0);
    EXPECT_EQ(ems.PhysicalPage(0)[0], 0x5A);
    heap.RestoreMapping(0);
    // A restore still put off at the end: the heap gives everything back.
    heap.RestoreMappingLater(heap.SaveMapping());
    heap.Stop();
    EXPECT_EQ(ems.Release(user), 0);
    EXPECT_EQ(ems.open_handles(), 0);
  }
}

TEST(EmsHeap, ANinthSavedMappingEndsTheProgram) {
  EXPECT_EXIT(
      {
        EmulatedEms ems(100);
        EmsHeap heap;
        heap.Start(&ems);
        for (int i = 0; i < 9; ++i) heap.SaveMapping();
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(EmsHeap, AFullHeapYieldsNoBlock) {
  EmulatedEms ems(76);
  EmsHeap heap;
  ASSERT_TRUE(heap.Start(&ems));
  int blocks = 0;
  while (heap.Allocate(2436) != 0) ++blocks;
  EXPECT_EQ(blocks, 8 * 6);
  heap.Stop();
}

}  // namespace
}  // namespace store
