#include "platform/memory_budget.h"

namespace platform {
namespace {
std::size_t g_free = kDefaultMemoryBudgetBytes;
}  // namespace

std::size_t LargestFreeBlock() {
  return g_free;
}

bool ReserveMemory(std::size_t size_bytes) {
  if (size_bytes > g_free) return false;
  g_free -= size_bytes;
  return true;
}

void ReleaseMemory(std::size_t size_bytes) {
  g_free += size_bytes;
}

void SetMemoryBudget(std::size_t free_bytes) {
  g_free = free_bytes;
}

}  // namespace platform
