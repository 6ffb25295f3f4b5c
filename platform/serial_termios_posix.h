// The termios settings of a serial printer line: raw bytes, no flow control,
// the receiver on, modem lines ignored, and speed, word length, stop bits and
// parity of the line. Part of the Linux backend of the printer ports.
#pragma once

#include <termios.h>

#include "platform/printer_ports.h"

namespace platform {

// Changes *tio (as read from the device) for line.
void SetUpSerialTermios(const SerialLine& line, termios* tio);

}  // namespace platform
