// The speaker: short tones that signal the user (beeps for clamped dates,
// refused keys, errors). Programs call CurrentSpeaker().Tone(); the backend in
// force decides whether that is a square wave, a terminal bell or a log entry.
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

// Records every tone; the default backend, so tests see what would have sounded.
class RecordingSpeaker : public Speaker {
 public:
  void Tone(int frequency_hz, int duration_ms) override {
    tones.push_back({frequency_hz, duration_ms});
  }
  std::vector<ToneEvent> tones;
};

// The speaker in force. Never null: until SetSpeaker is called it is a process-wide
// RecordingSpeaker. The caller of SetSpeaker keeps ownership and must reset it
// (SetSpeaker(nullptr) restores the default) before the object dies.
Speaker& CurrentSpeaker();
void SetSpeaker(Speaker* speaker);
RecordingSpeaker& DefaultSpeaker();

}  // namespace platform
