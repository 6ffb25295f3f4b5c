#include <time.h>

#include <cerrno>

#include "platform/delay.h"
#include "platform/textscreen.h"

namespace platform {

void SleepingDelay::Wait(int delay_ms) {
  if (shown_) shown_->Present();
  if (delay_ms <= 0) return;
  timespec left{delay_ms / 1000, static_cast<long>(delay_ms % 1000) * 1000000L};
  while (::nanosleep(&left, &left) != 0 && errno == EINTR) {
  }
}

}  // namespace platform
