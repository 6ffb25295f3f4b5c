#include "core/signals.h"

namespace core {

void ShortBeep(platform::Speaker& speaker) {
  speaker.Tone(1397, 100);
}

void ErrorBeep(platform::Speaker& speaker) {
  speaker.Tone(440, 70);
  speaker.Tone(329, 100);
}

void Chime(platform::Speaker& speaker) {
  speaker.Tone(523, 80);
  speaker.Tone(659, 80);
  speaker.Tone(784, 90);
}

}  // namespace core
