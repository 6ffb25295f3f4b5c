// The acoustic signals, played on the speaker they are given (platform/speaker.h).
#pragma once

#include "platform/speaker.h"

namespace core {

// 1397 Hz for 100 ms: a date stopped at an end of the calendar, a full field.
void ShortBeep(platform::Speaker& speaker);
// 440 Hz for 70 ms, then 329 Hz for 100 ms: refused keys, a failed window save.
void ErrorBeep(platform::Speaker& speaker);
// 523, 659, 784 Hz for 80, 80, 90 ms.
void Chime(platform::Speaker& speaker);

}  // namespace core
