// The acoustic signals, played on the speaker in force (platform/speaker.h).
#pragma once

namespace core {

// 1397 Hz for 100 ms: a date stopped at an end of the calendar, a full field.
void ShortBeep();
// 440 Hz for 70 ms, then 329 Hz for 100 ms: refused keys, a failed window save.
void ErrorBeep();
// 523, 659, 784 Hz for 80, 80, 90 ms.
void Chime();

}  // namespace core
