// Conventional memory as the programs measure it: a budget from which the
// allocations whose size the programs choose by "largest free block" are taken
// (page buffers of the indexed files, page bands of the printer raster).
// Generous by default; tests set it small to see the programs adapt.
#pragma once

#include <cstddef>

namespace platform {

constexpr std::size_t kDefaultMemoryBudgetBytes = 512 * 1024;

// The largest block that may be had now.
std::size_t LargestFreeBlock();
// Takes size_bytes from the budget; false (nothing taken) when not that much is left.
bool ReserveMemory(std::size_t size_bytes);
void ReleaseMemory(std::size_t size_bytes);
// Sets the free amount (tests, and a --memory option).
void SetMemoryBudget(std::size_t free_bytes);

// Memory taken from the budget for as long as the holder lives (or until Drop).
class MemoryHold {
 public:
  MemoryHold() = default;
  ~MemoryHold() { Drop(); }
  MemoryHold(const MemoryHold&) = delete;
  MemoryHold& operator=(const MemoryHold&) = delete;
  // Takes size_bytes more; false (nothing more taken) when not that much is left.
  bool Take(std::size_t size_bytes) {
    if (!ReserveMemory(size_bytes)) return false;
    held_bytes_ += size_bytes;
    return true;
  }
  void Drop() {
    ReleaseMemory(held_bytes_);
    held_bytes_ = 0;
  }
  std::size_t held_bytes() const { return held_bytes_; }

 private:
  std::size_t held_bytes_ = 0;
};

}  // namespace platform
