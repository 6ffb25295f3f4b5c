// The speaker: short tones that signal the user (beeps for clamped dates,
// refused keys, errors). Programs call Tone on the speaker of their machine
// (platform/machine.h); its backend decides whether that is a square wave, a
// terminal bell or a log entry.
// Tone never blocks longer than the tone itself and never fails.
#pragma once

#include <vector>

namespace platform {

struct ToneEvent {
  int frequency_hz;
  int duration_ms;
  bool operator==(const ToneEvent&) const = default;
};

class Speaker {
 public:
  virtual ~Speaker() = default;
  virtual void Tone(int frequency_hz, int duration_ms) = 0;
};

// Records every tone: the headless machine's speaker, so tests see what would
// have sounded.
class RecordingSpeaker : public Speaker {
 public:
  void Tone(int frequency_hz, int duration_ms) override {
    tones.push_back({frequency_hz, duration_ms});
  }
  std::vector<ToneEvent> tones;
};

}  // namespace platform
