// How a text attribute (background * 16 + foreground, EGA colour numbers) is
// shown on a terminal, by what the terminal offers:
//   kDirect     direct RGB colours: the exact EGA colours
//   kRedefined  palette entries 16-31 redefined to the EGA colours
//   k256        the nearest entry of the 256-colour palette
//   kSixteen    the 16 standard colours
//   kEight      the 8 standard colours, a bright foreground in bold
//   kMono       no colours: reverse where the background is the lighter colour,
//               bold where the lighter colour is a bright one, invisible where
//               both are the same
// Bit 7 is the bright-background bit, not blinking.
#pragma once

#include <cstdint>

namespace platform {

enum class ColourMode { kMono, kEight, kSixteen, k256, kRedefined, kDirect };

struct TerminalAttribute {
  int foreground = -1;  // terminal colour numbers (RGB values in kDirect); -1 in kMono
  int background = -1;
  bool bold = false;
  bool reverse = false;
  bool invisible = false;
  bool operator==(const TerminalAttribute&) const = default;
};

std::uint32_t EgaRgb(int colour);   // 0xRRGGBB of EGA colour 0-15
int Nearest256(std::uint32_t rgb);  // palette entry 16-255 nearest to rgb
int TerminalColour(ColourMode mode, int colour);
TerminalAttribute ShowAttribute(ColourMode mode, std::uint8_t attribute);

}  // namespace platform
