// The speaker as a square wave through the sound card. The audio device is
// opened at the first tone; when none opens, SDL's dummy driver is tried, and
// when that fails too the tones are only logged. Tone queues the tone and
// returns at once: tones play one after the other while the program goes on.
// Every tone is also kept in log() (as the recording speaker does).
#pragma once

#include <memory>
#include <vector>

#include "platform/speaker.h"

namespace platform {

class SdlSpeaker : public Speaker {
 public:
  SdlSpeaker();
  ~SdlSpeaker() override;
  SdlSpeaker(const SdlSpeaker&) = delete;
  SdlSpeaker& operator=(const SdlSpeaker&) = delete;

  void Tone(int frequency_hz, int duration_ms) override;
  const std::vector<ToneEvent>& log() const;
  // True once a device (real or dummy) was opened; false before the first tone
  // and when audio could not be had.
  bool audible() const;

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
