#include "platform/speaker.h"

namespace platform {
namespace {
Speaker* g_speaker = nullptr;
}  // namespace

RecordingSpeaker& DefaultSpeaker() {
  static RecordingSpeaker speaker;
  return speaker;
}

Speaker& CurrentSpeaker() {
  return g_speaker ? *g_speaker : DefaultSpeaker();
}

void SetSpeaker(Speaker* speaker) {
  g_speaker = speaker;
}

}  // namespace platform
