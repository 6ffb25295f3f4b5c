#include "platform/ems.h"

#include <cstring>

namespace platform {
EmsDriver& ProgramEms() {
  static EmulatedEms* program_driver = new EmulatedEms(kProgramEmsPages);
  return *program_driver;
}

EmulatedEms::EmulatedEms(std::uint16_t total_pages, Frame frame, std::uint8_t bcd_version)
    : total_pages_(total_pages), free_pages_(total_pages), frame_(frame), version_(bcd_version) {
  handles_.resize(1);
  handles_[0].open = true;
  if (frame_ == Frame::kCopying) frame_bytes_.assign(kEmsPageBytes * kEmsPhysicalPages, 0);
  // Only the aliasing frame puts restores off: nothing can read a stale
  // frame there, its addresses being the logical pages themselves.
  restores_later_ = frame_ == Frame::kAliasing;
}

std::uint8_t EmulatedEms::Version(std::uint8_t& bcd_version) {
  SettleLater();
  bcd_version = version_;
  return 0;
}

std::uint8_t EmulatedEms::FreePages(std::uint16_t& free_pages) {
  SettleLater();
  free_pages = free_pages_;
  return 0;
}

std::uint8_t EmulatedEms::Allocate(std::uint16_t pages, std::uint16_t& handle) {
  SettleLater();
  if (pages > total_pages_) return 0x87;
  if (pages > free_pages_) return 0x88;
  std::size_t index = 1;
  while (index < handles_.size() && handles_[index].open) ++index;
  if (index >= 255) return 0x85;
  if (index == handles_.size()) handles_.emplace_back();
  Handle& h = handles_[index];
  h = Handle{};
  h.open = true;
  h.size_bytes = static_cast<std::size_t>(pages) * kEmsPageBytes;
  h.bytes.reset(static_cast<std::uint8_t*>(std::calloc(h.size_bytes ? h.size_bytes : 1, 1)));
  if (!h.bytes) {
    h = Handle{};
    return 0x88;
  }
  free_pages_ = static_cast<std::uint16_t>(free_pages_ - pages);
  handle = static_cast<std::uint16_t>(index);
  return 0;
}

std::uint8_t* EmulatedEms::Storage(const Slot& slot) {
  if (slot.handle < 0) return nullptr;
  return handles_[static_cast<std::size_t>(slot.handle)].bytes.get() +
         static_cast<std::size_t>(slot.logical) * kEmsPageBytes;
}

void EmulatedEms::Bind(int physical, Slot slot) {
  Slot& current = mapped_[static_cast<std::size_t>(physical)];
  if (current.handle == slot.handle && current.logical == slot.logical) return;
  if (frame_ == Frame::kCopying) {
    std::uint8_t* window = frame_bytes_.data() + static_cast<std::size_t>(physical) * kEmsPageBytes;
    if (std::uint8_t* old = Storage(current)) std::memcpy(old, window, kEmsPageBytes);
    if (std::uint8_t* fresh = Storage(slot)) {
      std::memcpy(window, fresh, kEmsPageBytes);
    } else {
      std::memset(window, 0xFF, kEmsPageBytes);  // an unmapped window reads as no memory
    }
  }
  current = slot;
}

std::uint8_t EmulatedEms::Map(std::uint16_t handle, std::uint16_t logical, int physical) {
  SettleLater();
  if (handle >= handles_.size() || handle == 0 || !handles_[handle].open) return 0x83;
  if (physical < 0 || physical >= kEmsPhysicalPages) return 0x8B;
  ++maps_;
  if (logical == 0xFFFF) {
    Bind(physical, Slot{});
    return 0;
  }
  if (static_cast<std::size_t>(logical) * kEmsPageBytes >= handles_[handle].size_bytes) {
    return 0x8A;
  }
  Bind(physical, Slot{handle, logical});
  return 0;
}

std::uint8_t EmulatedEms::Release(std::uint16_t handle) {
  SettleLater();
  if (handle >= handles_.size() || handle == 0 || !handles_[handle].open) return 0x83;
  Handle& h = handles_[handle];
  if (h.saved) return 0x86;
  for (int i = 0; i < kEmsPhysicalPages; ++i) {
    if (mapped_[static_cast<std::size_t>(i)].handle == handle) {
      mapped_[static_cast<std::size_t>(i)] = Slot{};  // its bytes go with the handle
    }
  }
  // Saved mappings of other handles no longer show its pages.
  for (Handle& other : handles_) {
    for (Slot& slot : other.save_area) {
      if (slot.handle == handle) slot = Slot{};
    }
  }
  free_pages_ = static_cast<std::uint16_t>(free_pages_ + h.size_bytes / kEmsPageBytes);
  h = Handle{};
  return 0;
}

std::uint8_t EmulatedEms::SaveMapping(std::uint16_t handle) {
  SettleLater();
  if (handle >= handles_.size() || handle == 0 || !handles_[handle].open) return 0x83;
  Handle& h = handles_[handle];
  if (h.saved) return 0x8D;
  h.save_area = mapped_;
  h.saved = true;
  return 0;
}

std::uint8_t EmulatedEms::RestoreMapping(std::uint16_t handle) {
  SettleLater();
  if (handle >= handles_.size() || handle == 0 || !handles_[handle].open) return 0x83;
  Handle& h = handles_[handle];
  if (!h.saved) return 0x8E;
  if (frame_ == Frame::kAliasing) {  // nothing to copy: the slots are the mapping
    mapped_ = h.save_area;           // (Release cleared slots of released handles)
    h.saved = false;
    return 0;
  }
  for (int i = 0; i < kEmsPhysicalPages; ++i) {
    Slot slot = h.save_area[static_cast<std::size_t>(i)];
    if (slot.handle >= 0 && !handles_[static_cast<std::size_t>(slot.handle)].open) slot = Slot{};
    Bind(i, slot);
  }
  h.saved = false;
  return 0;
}

std::uint8_t* EmulatedEms::PhysicalPage(int physical) {
  SettleLater();
  if (physical < 0 || physical >= kEmsPhysicalPages) return nullptr;
  if (frame_ == Frame::kCopying) {
    return frame_bytes_.data() + static_cast<std::size_t>(physical) * kEmsPageBytes;
  }
  return Storage(mapped_[static_cast<std::size_t>(physical)]);
}

std::uint8_t* EmulatedEms::MapAt(std::uint16_t handle, std::uint16_t logical, int physical,
                                 std::uint8_t& status) {
  status = EmulatedEms::Map(handle, logical, physical);
  if (status != 0) return nullptr;
  if (frame_ == Frame::kCopying) {
    return frame_bytes_.data() + static_cast<std::size_t>(physical) * kEmsPageBytes;
  }
  return Storage(mapped_[static_cast<std::size_t>(physical)]);
}

int EmulatedEms::open_handles() const {
  int n = 0;
  for (std::size_t i = 1; i < handles_.size(); ++i) n += handles_[i].open ? 1 : 0;
  return n;
}

}  // namespace platform
