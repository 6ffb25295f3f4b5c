// Where the PC's printer ports lead on this machine: the user's mapping file
// "Palvendo.Ports" in the program directory, one setting a line:
//
//   # comment
//   LPT1 /dev/usb/lp0        parallel ports LPT1-LPT3: a printer device, a file or a FIFO
//   COM1 /dev/ttyS0          serial ports COM1-COM4: a serial device
//   QUEUE office-laser       the print queue's destination (else LPDEST, PRINTER,
//                            else the queue's default)
//
// Names are matched without regard to case; the value is the rest of the line
// without surrounding blanks. Without the file (or for settings it leaves out)
// LPTn is /dev/usb/lp(n-1) and COMn is /dev/ttyS(n-1).
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

inline constexpr std::string_view kPortMapFileName = "Palvendo.Ports";

struct PortMap {
  std::array<std::string, 3> parallel{"/dev/usb/lp0", "/dev/usb/lp1", "/dev/usb/lp2"};
  std::array<std::string, 4> serial{"/dev/ttyS0", "/dev/ttyS1", "/dev/ttyS2", "/dev/ttyS3"};
  std::string queue;  // empty: from the environment or the queue's default
};

// Reads the settings of text over *map. Lines it cannot use are listed in
// *problems ("line 3: unknown port XYZ") and otherwise ignored.
void ParsePortMap(std::string_view text, PortMap* map, std::vector<std::string>* problems);

// True when name can be handed to the queue as a destination: 1-127 characters
// of letters, digits and "_.-@/", not starting with "-".
bool ValidQueueName(std::string_view name);

}  // namespace platform
