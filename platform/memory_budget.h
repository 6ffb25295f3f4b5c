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

}  // namespace platform
