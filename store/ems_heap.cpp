#include "store/ems_heap.h"

#include <cstdio>
#include <cstdlib>

namespace store {
namespace {
constexpr std::uint32_t kTwoPageFlag = 1u << 20;

EmsBlock MakeBlock(int handle, int page, int unit, bool two_pages) {
  return static_cast<EmsBlock>(handle) << 16 | static_cast<EmsBlock>(page) << 8 |
         static_cast<EmsBlock>(unit) | (two_pages ? kTwoPageFlag : 0);
}
}  // namespace

EmsHeap& ProgramEmsHeap() {
  static EmsHeap heap;
  return heap;
}

void EmsHeap::Fail(int code) {
  std::printf("\nEMSHeap: error %d\n", code);
  std::fflush(stdout);
  std::exit(0);
}

bool EmsHeap::Start(platform::EmsDriver* driver) {
  if (available_) return true;
  driver_ = driver;
  if (driver_ == nullptr) return false;
  std::uint8_t version = 0;
  // BCD 32h (decimal 50) is version 3.2.
  if (driver_->Version(version) != 0 || version <= 49) return false;
  std::uint16_t free_pages = 0;
  if (driver_->FreePages(free_pages) != 0 || free_pages < 76) return false;
  pages_ = free_pages - 68;
  if (pages_ > 2048) pages_ = 2048;

  auto release_all = [&](int heap_handles) {
    for (int i = 0; i < heap_handles; ++i)
      driver_->Release(lim_handles_[static_cast<std::size_t>(i)]);
    if (table_handle_3_ != 0) driver_->Release(table_handle_3_);
    if (table_handle_1_ != 0) driver_->Release(table_handle_1_);
    table_handle_1_ = table_handle_3_ = 0;
    pages_ = 0;
    return false;
  };
  if (driver_->Allocate(1, table_handle_1_) != 0) {
    table_handle_1_ = 0;
    return release_all(0);
  }
  if (driver_->Allocate(3, table_handle_3_) != 0) {
    table_handle_3_ = 0;
    return release_all(0);
  }
  const int base = pages_ / kHeapHandles;
  const int smaller = kHeapHandles - pages_ % kHeapHandles;
  for (int i = 0; i < kHeapHandles; ++i) {
    handle_pages_[static_cast<std::size_t>(i)] = i < smaller ? base : base + 1;
    if (driver_->Allocate(static_cast<std::uint16_t>(handle_pages_[static_cast<std::size_t>(i)]),
                          lim_handles_[static_cast<std::size_t>(i)]) != 0) {
      return release_all(i);
    }
  }

  // Table pages into the frame, one descriptor per heap page.
  if (driver_->SaveMapping(table_handle_1_) != 0) Fail(100);
  if (driver_->Map(table_handle_1_, 0, 0) != 0) Fail(140);
  for (int j = 1; j < 4; ++j) {
    if (driver_->Map(table_handle_3_, static_cast<std::uint16_t>(j - 1), j) != 0) Fail(140);
  }
  FindTable();
  descriptor_count_ = 0;
  for (int h = 1; h <= kHeapHandles; ++h) {
    for (int page = 0; page < handle_pages_[static_cast<std::size_t>(h - 1)]; ++page) {
      SetDescriptor(descriptor_count_++, {h, page, 0, kUnitsPerPage});
    }
  }
  for (int i = descriptor_count_; i <= kMaxDescriptors; ++i) SetDescriptor(i, {0, 0, 0, 1});
  if (driver_->SaveMapping(table_handle_3_) != 0) Fail(102);
  if (driver_->RestoreMapping(table_handle_1_) != 0) Fail(103);
  order_ = 27;
  frame_ = {};
  ForgetAddresses();
  slots_ = {};
  available_ = true;
  return true;
}

void EmsHeap::Stop() {
  if (!available_) return;
  Settle();
  ForgetAddresses();
  for (int i = kHeapHandles - 1; i >= 0; --i) {
    const std::uint16_t h = lim_handles_[static_cast<std::size_t>(i)];
    if (driver_->Release(h) == 0x86) {
      driver_->RestoreMapping(h);
      driver_->Release(h);
    }
  }
  for (std::uint16_t h : {table_handle_3_, table_handle_1_}) {
    if (driver_->Release(h) == 0x86) {
      driver_->RestoreMapping(h);
      driver_->Release(h);
    }
  }
  table_handle_1_ = table_handle_3_ = 0;
  available_ = false;
  pages_ = 0;
  descriptor_count_ = 0;
}

// Descriptor bytes: handle, page, first unit, units - 1. The table is mapped
// (EnterTable) whenever these run.
EmsHeap::Descriptor EmsHeap::GetDescriptor(int index) {
  const std::size_t offset = static_cast<std::size_t>(index) * 4;
  const std::uint8_t* p =
      table_[offset / platform::kEmsPageBytes] + offset % platform::kEmsPageBytes;
  return {p[0], p[1], p[2], p[3] + 1};
}

void EmsHeap::SetDescriptor(int index, const Descriptor& d) {
  const std::size_t offset = static_cast<std::size_t>(index) * 4;
  std::uint8_t* p = table_[offset / platform::kEmsPageBytes] + offset % platform::kEmsPageBytes;
  p[0] = static_cast<std::uint8_t>(d.handle);
  p[1] = static_cast<std::uint8_t>(d.page);
  p[2] = static_cast<std::uint8_t>(d.unit);
  p[3] = static_cast<std::uint8_t>(d.units - 1);
}

void EmsHeap::FindTable() {
  for (int i = 0; i < 4; ++i) table_[static_cast<std::size_t>(i)] = driver_->PhysicalPage(i);
}

void EmsHeap::EnterTable() {
  ForgetAddresses();
  if (driver_->SaveMapping(table_handle_1_) != 0) Fail(100);
  if (driver_->RestoreMapping(table_handle_3_) != 0) Fail(101);
  FindTable();
}

void EmsHeap::LeaveTable() {
  if (driver_->SaveMapping(table_handle_3_) != 0) Fail(102);
  if (driver_->RestoreMapping(table_handle_1_) != 0) Fail(103);
}

long EmsHeap::FreeUnits() {
  Settle();
  if (!available_) return 0;
  EnterTable();
  long units = 0;
  for (int i = 0; i < descriptor_count_; ++i) units += GetDescriptor(i).units;
  LeaveTable();
  return units;
}

EmsBlock EmsHeap::Allocate(std::size_t size_bytes) {
  Settle();
  if (!available_) Fail(50);
  if (size_bytes > 32768) Fail(120);
  int units = static_cast<int>((size_bytes + kUnitBytes - 1) / kUnitBytes);
  if (units == 0) units = 1;
  EmsBlock block = 0;
  EnterTable();
  if (units <= kUnitsPerPage) {
    for (int i = 0; i < descriptor_count_; ++i) {
      Descriptor d = GetDescriptor(i);
      if (d.units < units) continue;
      d.units -= units;
      block = MakeBlock(d.handle, d.page, d.unit + d.units, false);
      if (d.units == 0) {
        SetDescriptor(i, GetDescriptor(descriptor_count_ - 1));
        --descriptor_count_;
      } else {
        SetDescriptor(i, d);
      }
      break;
    }
  } else {
    const int rest = units - kUnitsPerPage;
    for (int i = 0; i < descriptor_count_ && block == 0; ++i) {
      const Descriptor whole = GetDescriptor(i);
      if (whole.unit != 0 || whole.units != kUnitsPerPage) continue;
      for (int j = 0; j < descriptor_count_; ++j) {
        Descriptor next = GetDescriptor(j);
        if (next.handle != whole.handle || next.page != whole.page + 1 || next.unit != 0 ||
            next.units < rest) {
          continue;
        }
        block = MakeBlock(whole.handle, whole.page, 0, true);
        // The rest comes from the start of the next page, next to the whole one.
        next.unit += rest;
        next.units -= rest;
        auto remove = [&](int index) {
          SetDescriptor(index, GetDescriptor(descriptor_count_ - 1));
          --descriptor_count_;
        };
        if (next.units == 0) {
          remove(i > j ? i : j);
          remove(i > j ? j : i);
        } else {
          SetDescriptor(j, next);
          remove(i);
        }
        break;
      }
    }
  }
  LeaveTable();
  return block;
}

void EmsHeap::Release(EmsBlock block, std::size_t size_bytes) {
  Settle();
  if (!available_) Fail(50);
  if (block == 0) Fail(130);
  const int handle = HandleOf(block);
  int page = PageOf(block);
  int unit = UnitOf(block);
  const bool two_pages = (block & kTwoPageFlag) != 0;
  int units = static_cast<int>((size_bytes + kUnitBytes - 1) / kUnitBytes);
  if (units == 0) units = 1;
  if (handle < 1 || handle > kHeapHandles ||
      page >= handle_pages_[static_cast<std::size_t>(handle - 1)]) {
    Fail(131);
  }
  if (two_pages != (units > kUnitsPerPage) || (!two_pages && unit + units > kUnitsPerPage) ||
      (two_pages &&
       (unit != 0 || page + 1 >= handle_pages_[static_cast<std::size_t>(handle - 1)]))) {
    Fail(132);
  }
  EnterTable();
  if (two_pages) {
    if (descriptor_count_ >= kMaxDescriptors) Fail(121);
    SetDescriptor(descriptor_count_++, {handle, page, 0, kUnitsPerPage});
    ++page;
    unit = 0;
    units -= kUnitsPerPage;
  }
  int before = -1, after = -1;
  for (int i = 0; i < descriptor_count_; ++i) {
    const Descriptor d = GetDescriptor(i);
    if (d.handle != handle || d.page != page) continue;
    if (d.unit + d.units == unit) before = i;
    if (d.unit == unit + units) after = i;
  }
  if (before >= 0 && after >= 0) {
    Descriptor joined = GetDescriptor(before);
    joined.units += units + GetDescriptor(after).units;
    SetDescriptor(before, joined);
    SetDescriptor(after, GetDescriptor(descriptor_count_ - 1));
    --descriptor_count_;
  } else if (before >= 0) {
    Descriptor d = GetDescriptor(before);
    d.units += units;
    SetDescriptor(before, d);
  } else if (after >= 0) {
    Descriptor d = GetDescriptor(after);
    d.unit = unit;
    d.units += units;
    SetDescriptor(after, d);
  } else {
    if (descriptor_count_ >= kMaxDescriptors) Fail(121);
    SetDescriptor(descriptor_count_++, {handle, page, unit, units});
  }
  LeaveTable();
}

namespace {
// The order byte with a physical page's 2-bit field taken out and appended at
// the most recent end, for every order byte and page: a look-up instead of a
// loop of hard-to-predict branches on every map.
struct TouchTable {
  std::uint8_t next[256][4];
  constexpr TouchTable() : next{} {
    for (int order = 0; order < 256; ++order) {
      for (int physical = 0; physical < 4; ++physical) {
        std::uint8_t rebuilt = 0;
        if ((order & 3) == physical) {
          rebuilt = static_cast<std::uint8_t>(order);  // already the most recent
        } else {
          for (int shift = 6; shift >= 0; shift -= 2) {
            const int p = order >> shift & 3;
            if (p != physical) rebuilt = static_cast<std::uint8_t>(rebuilt << 2 | p);
          }
          rebuilt = static_cast<std::uint8_t>(rebuilt << 2 | physical);
        }
        next[order][physical] = rebuilt;
      }
    }
  }
};
constexpr TouchTable kTouch;
}  // namespace

void EmsHeap::TouchPhysical(int physical) {
  order_ = kTouch.next[order_][physical];
}

int EmsHeap::TakeLeastRecent() {
  const int physical = order_ >> 6 & 3;
  order_ = static_cast<std::uint8_t>(order_ << 2 | physical);
  return physical;
}

std::uint8_t* EmsHeap::MapPage(int heap_handle, int page, bool two_pages) {
  const std::uint16_t lim = lim_handles_[static_cast<std::size_t>(heap_handle - 1)];
  if (!two_pages) {
    const int recent = order_ & 3;
    if (frame_[static_cast<std::size_t>(recent)].handle == heap_handle &&
        frame_[static_cast<std::size_t>(recent)].page == page) {
      return Address(recent);
    }
    // The first physical page holding it, found without branches: handle and
    // page compared as one 64-bit value.
    auto pack = [](int h, int p) {
      return static_cast<std::uint64_t>(static_cast<std::uint32_t>(h)) << 32 |
             static_cast<std::uint32_t>(p);
    };
    const std::uint64_t wanted = pack(heap_handle, page);
    int held = -1;
    for (int i = 3; i >= 0; --i) {
      const FrameEntry& entry = frame_[static_cast<std::size_t>(i)];
      held = pack(entry.handle, entry.page) == wanted ? i : held;
    }
    if (held >= 0) {
      TouchPhysical(held);
      return Address(held);
    }
    const int physical = TakeLeastRecent();
    std::uint8_t status = 0;
    std::uint8_t* address = driver_->MapAt(lim, static_cast<std::uint16_t>(page), physical, status);
    if (status != 0) Fail(141);
    frame_[static_cast<std::size_t>(physical)] = {heap_handle, page};
    return frame_address_[static_cast<std::size_t>(physical)] = address;
  }
  // Two adjacent physical pages, the first even: the pair without the most recent page.
  const int most_recent = order_ & 3;
  const int first = most_recent < 2 ? 2 : 0;
  if (driver_->Map(lim, static_cast<std::uint16_t>(page), first) != 0) Fail(142);
  if (driver_->Map(lim, static_cast<std::uint16_t>(page + 1), first + 1) != 0) Fail(143);
  frame_[static_cast<std::size_t>(first)] = {heap_handle, page};
  frame_[static_cast<std::size_t>(first + 1)] = {heap_handle, page + 1};
  TouchPhysical(first);
  TouchPhysical(first + 1);
  std::uint8_t* low = frame_address_[static_cast<std::size_t>(first)] =
      driver_->PhysicalPage(first);
  frame_address_[static_cast<std::size_t>(first + 1)] = driver_->PhysicalPage(first + 1);
  if (frame_address_[static_cast<std::size_t>(first + 1)] != low + platform::kEmsPageBytes) {
    Fail(200);
  }
  return low;
}

std::uint8_t* EmsHeap::MapAnew(EmsBlock block) {
  Settle();
  if (!available_) Fail(50);
  const int handle = HandleOf(block);
  if (block == 0 || handle < 1 || handle > kHeapHandles) Fail(140);
  const bool two_pages = (block & kTwoPageFlag) != 0;
  std::uint8_t* page = MapPage(handle, PageOf(block), two_pages);
  if (page == nullptr) Fail(144);
  last_block_ = two_pages ? 0 : block;  // two pages: the most recent is the second
  last_address_ = page + UnitOf(block) * kUnitBytes;
  return last_address_;
}

int EmsHeap::SaveMapping() {
  Settle();
  if (!available_) Fail(50);
  for (int slot = 0; slot < kSaveSlots; ++slot) {
    SaveSlot& s = slots_[static_cast<std::size_t>(slot)];
    if (s.used) continue;
    if (driver_->SaveMapping(lim_handles_[static_cast<std::size_t>(slot)]) != 0) Fail(110);
    s.used = true;
    s.frame = frame_;
    s.order = order_;
    return slot;
  }
  Fail(111);
}

void EmsHeap::RestoreMapping(int slot) {
  Settle();
  if (!available_) Fail(50);
  SaveSlot& s = slots_[static_cast<std::size_t>(slot & 7)];
  if (!s.used || driver_->RestoreMapping(lim_handles_[static_cast<std::size_t>(slot & 7)]) != 0) {
    Fail(112);
  }
  TakeSlotBack(slot & 7);
}

void EmsHeap::TakeSlotBack(int slot) {
  ForgetAddresses();
  SaveSlot& s = slots_[static_cast<std::size_t>(slot)];
  frame_ = s.frame;
  order_ = s.order;
  s.used = false;
}

void EmsHeap::RestoreMappingLaterChecked(int slot) {
  if (!available_) Fail(50);
  Settle();
  SaveSlot& s = slots_[static_cast<std::size_t>(slot & 7)];
  if (!s.used ||
      driver_->RestoreMappingLater(lim_handles_[static_cast<std::size_t>(slot & 7)]) != 0) {
    Fail(112);
  }
  // The frame table stays as the frame is until the restore is known done.
  later_slot_ = slot & 7;
}

int EmsHeap::ResumeMappingAfterRestore() {
  if (!available_) Fail(50);
  if (later_slot_ < 0) return -1;
  TakeSlotBack(later_slot_);  // the driver has restored the mapping already
  later_slot_ = -1;
  return -1;
}

void EmsHeap::FinishLater() {
  const int slot = later_slot_;
  later_slot_ = -1;
  const std::uint16_t lim = lim_handles_[static_cast<std::size_t>(slot)];
  if (driver_->TakeBackRestore(lim) && driver_->RestoreMapping(lim) != 0) Fail(112);
  TakeSlotBack(slot);
}

}  // namespace store
