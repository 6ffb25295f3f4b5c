#include <unistd.h>

#include "platform/stderr_terminal.h"

namespace platform {

bool StandardErrorIsTerminal() {
  return ::isatty(STDERR_FILENO) == 1;
}

}  // namespace platform
