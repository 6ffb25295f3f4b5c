#include "platform/clock.h"

#include <ctime>
#include <optional>

namespace platform {
namespace {
std::optional<CivilDate> g_fixed;
}  // namespace

CivilDate SystemDate() {
  if (g_fixed) return *g_fixed;
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

void FixSystemDate(const CivilDate* date) {
  if (date)
    g_fixed = *date;
  else
    g_fixed.reset();
}

}  // namespace platform
