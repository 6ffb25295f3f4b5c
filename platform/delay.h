// Waiting a number of milliseconds (mode changes, page copies, the mouse's
// confirmation reading). Programs call CurrentDelay().Wait(); the default backend
// only adds the time to a counter, so headless runs and tests never sleep. The
// window backend sleeps and keeps its window alive meanwhile.
#pragma once

namespace platform {

class Delay {
 public:
  virtual ~Delay() = default;
  virtual void Wait(int delay_ms) = 0;
};

// Sleeps not at all; counts the time that would have passed.
class RecordingDelay : public Delay {
 public:
  void Wait(int delay_ms) override {
    total_ms += delay_ms;
    ++waits;
  }
  long total_ms = 0;
  int waits = 0;
};

// Never null; the caller of SetDelay keeps ownership and resets it
// (SetDelay(nullptr) restores the default) before the object dies.
Delay& CurrentDelay();
void SetDelay(Delay* delay);
RecordingDelay& DefaultDelay();

}  // namespace platform
