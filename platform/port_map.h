// Where the PC's printer ports lead on this machine: the user's mapping file
// "Palvendo.Ports" in the user's data folder, one setting a line:
//
//   # comment
//   LPT1 Warteschlange       parallel ports LPT1-LPT3: the system's print queue
//   LPT1 Warteschlange Büro  ... a queue by its name
//   LPT2 /dev/usb/lp0        ... a printer device (a path below /dev/)
//   LPT3 ~/Druck.prn         ... a file or a FIFO ("~/" is the home folder)
//   COM1 /dev/ttyS0          serial ports COM1-COM4: a serial device
//   QUEUE office-laser       the print queue's destination (else LPDEST, PRINTER,
//                            else the system's default queue)
//
// Names and the word "Warteschlange" are matched without regard to case; the
// value is the rest of the line without surrounding blanks. For settings the
// file leaves out LPTn is /dev/usb/lp(n-1) and COMn is /dev/ttyS(n-1). The
// file written on first use (DefaultPortMapText) leads LPT1 to the queue,
// LPT2 to /dev/usb/lp0 and LPT3 to the file Druck.prn in the data folder.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

inline constexpr std::string_view kPortMapFileName = "Palvendo.Ports";
inline constexpr std::string_view kQueueWord = "Warteschlange";
inline constexpr std::string_view kPortFileName = "Druck.prn";

struct PortMap {
  std::array<std::string, 3> parallel{"/dev/usb/lp0", "/dev/usb/lp1", "/dev/usb/lp2"};
  std::array<std::string, 4> serial{"/dev/ttyS0", "/dev/ttyS1", "/dev/ttyS2", "/dev/ttyS3"};
  std::string queue;  // empty: from the environment or the queue's default
};

// Reads the settings of text over *map. Lines it cannot use are listed in
// *problems ("line 3: unknown port XYZ") and otherwise ignored.
void ParsePortMap(std::string_view text, PortMap* map, std::vector<std::string>* problems);

// True when name can be handed to the queue as a destination: 1-127 bytes of
// letters, digits, "_.-@/" and UTF-8 letters (bytes from 80h), not starting
// with "-".
bool ValidQueueName(std::string_view name);

// True when a parallel port's value leads to the queue ("Warteschlange", then
// maybe a queue's name, which goes to *name; "" for the default queue).
bool IsQueueValue(std::string_view value, std::string* name);

// The text of the mapping file written on first use, for the data folder
// data_directory (with a trailing '/'): a comment line above each port.
std::string DefaultPortMapText(const std::string& data_directory);

}  // namespace platform
