// Expanded memory: the LIM driver functions the expanded-memory heap calls.
// Each call answers a LIM status byte: 0 for success, 80h and above for an
// error (80h driver fault, 83h bad handle, 85h no free handle, 87h/88h not
// enough pages, 8Ah logical page outside the handle, 8Bh physical page
// outside 0-3, 8Dh save area in use, 8Eh no saved mapping, 86h release of a
// handle whose save area holds a mapping).
//
// The driver is a service of the machine (platform/machine.h), null when the
// machine has no expanded memory (the headless one, until given some); the
// interactive programs give theirs ProgramEms. EmulatedEms keeps its pages in
// main memory. In its aliasing form a physical page's address is the
// mapped logical page itself (fast; the benchmark and the programs); in its
// copying form the frame is a real 64 KB area that mapping copies in and out,
// so a pointer kept across a remap reads the wrong bytes, as on a PC (tests).
#pragma once

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace platform {

constexpr std::size_t kEmsPageBytes = 16384;
constexpr int kEmsPhysicalPages = 4;

class EmsDriver {
 public:
  virtual ~EmsDriver() = default;
  virtual std::uint8_t Version(std::uint8_t& bcd_version) = 0;                    // 46h
  virtual std::uint8_t FreePages(std::uint16_t& free_pages) = 0;                  // 42h
  virtual std::uint8_t Allocate(std::uint16_t pages, std::uint16_t& handle) = 0;  // 43h
  // Maps a logical page of a handle into physical page 0-3 (44h).
  virtual std::uint8_t Map(std::uint16_t handle, std::uint16_t logical, int physical) = 0;
  virtual std::uint8_t Release(std::uint16_t handle) = 0;         // 45h
  virtual std::uint8_t SaveMapping(std::uint16_t handle) = 0;     // 47h
  virtual std::uint8_t RestoreMapping(std::uint16_t handle) = 0;  // 48h
  // Address of physical page 0-3 of the page frame (41h gives its segment).
  virtual std::uint8_t* PhysicalPage(int physical) = 0;
  // Map, then PhysicalPage of the same physical page, in one call where the
  // driver can answer both at once: the address, or nullptr with the status
  // of the failed map.
  virtual std::uint8_t* MapAt(std::uint16_t handle, std::uint16_t logical, int physical,
                              std::uint8_t& status) {
    status = Map(handle, logical, physical);
    return status == 0 ? PhysicalPage(physical) : nullptr;
  }

  // RestoreMapping of a handle that holds a saved mapping, except that a
  // driver that allows it puts the restore off until its next call: a caller
  // that saves the same mapping again straight away (the engine, operation
  // after operation) calls TakeBackRestore first, and when that answers true
  // the restore never happens, the save stays in place and the frame keeps
  // what it shows. Any other call sees the restored mapping. Inline and
  // without a check, as the engine makes these two calls in every operation.
  std::uint8_t RestoreMappingLater(std::uint16_t handle) {
    if (!restores_later_) return RestoreMapping(handle);
    SettleLater();
    later_ = handle;
    return 0;
  }
  bool TakeBackRestore(std::uint16_t handle) {
    if (later_ == 0 || later_ != handle) return false;
    later_ = 0;
    return true;
  }

 protected:
  // Drivers that put restores off call this first in every function.
  void SettleLater() {
    if (later_ == 0) return;
    const std::uint16_t handle = later_;
    later_ = 0;
    RestoreMapping(handle);
  }
  bool restores_later_ = false;

 private:
  std::uint16_t later_ = 0;  // handle whose restore is put off, 0 none
};

class EmulatedEms : public EmsDriver {
 public:
  enum class Frame { kAliasing, kCopying };
  explicit EmulatedEms(std::uint16_t total_pages, Frame frame = Frame::kAliasing,
                       std::uint8_t bcd_version = 0x40);

  std::uint8_t Version(std::uint8_t& bcd_version) override;
  std::uint8_t FreePages(std::uint16_t& free_pages) override;
  std::uint8_t Allocate(std::uint16_t pages, std::uint16_t& handle) override;
  std::uint8_t Map(std::uint16_t handle, std::uint16_t logical, int physical) override;
  std::uint8_t Release(std::uint16_t handle) override;
  std::uint8_t SaveMapping(std::uint16_t handle) override;
  std::uint8_t RestoreMapping(std::uint16_t handle) override;
  std::uint8_t* PhysicalPage(int physical) override;
  std::uint8_t* MapAt(std::uint16_t handle, std::uint16_t logical, int physical,
                      std::uint8_t& status) override;

  int open_handles() const;
  int maps() const { return maps_; }

 private:
  struct Slot {  // what a physical page shows
    int handle = -1;
    int logical = -1;
  };
  struct Handle {
    bool open = false;
    // Zeroed on demand: the system's zero pages until first written, so
    // that a large heap costs nothing until the program uses it.
    std::unique_ptr<std::uint8_t, void (*)(void*)> bytes{nullptr, &std::free};
    std::size_t size_bytes = 0;
    bool saved = false;
    std::array<Slot, kEmsPhysicalPages> save_area{};
  };
  std::uint8_t* Storage(const Slot& slot);
  void Bind(int physical, Slot slot);

  std::uint16_t total_pages_;
  std::uint16_t free_pages_;
  Frame frame_;
  std::uint8_t version_;
  std::vector<Handle> handles_;  // index 0 is the driver's own, never handed out
  std::array<Slot, kEmsPhysicalPages> mapped_{};
  std::vector<std::uint8_t> frame_bytes_;
  int maps_ = 0;
};

// The programs' driver: an aliasing emulation of kProgramEmsPages pages (8 MB),
// made at the first call and never destroyed, as the engine's heap may still
// give its handles back at program end.
constexpr std::uint16_t kProgramEmsPages = 512;
EmsDriver& ProgramEms();

}  // namespace platform
