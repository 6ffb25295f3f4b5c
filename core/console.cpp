#include "core/console.h"

namespace core {

Console::Console(platform::TextScreen& screen, platform::Keyboard& keyboard,
                 platform::Speaker& speaker)
    : screen_(&screen), keyboard_(&keyboard), speaker_(&speaker) {}

Console::Console(const platform::Machine& machine)
    : Console(*machine.screen, *machine.keyboard, *machine.speaker) {}

Console::~Console() {
  ClearWindowStack(*this);
}

}  // namespace core
