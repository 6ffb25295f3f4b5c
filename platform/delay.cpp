#include "platform/delay.h"

namespace platform {
namespace {
Delay* g_delay = nullptr;
}  // namespace

RecordingDelay& DefaultDelay() {
  static RecordingDelay delay;
  return delay;
}

Delay& CurrentDelay() {
  return g_delay ? *g_delay : DefaultDelay();
}

void SetDelay(Delay* delay) {
  g_delay = delay;
}

}  // namespace platform
