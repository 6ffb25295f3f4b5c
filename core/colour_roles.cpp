#include "core/colour_roles.h"

namespace core {
namespace {
// Until the settings are applied the screen uses the colour adapter's scheme.
ColourTable g_colours = {1,  112, 112, 7,  119, 31, 112, 112, 23, 113, 8,  31, 112, 112,
                         23, 116, 8,   51, 31,  48, 48,  31,  62, 63,  20, 52, 8};
}  // namespace

std::uint8_t ColourOf(Role role) {
  return g_colours[static_cast<std::size_t>(role)];
}
const ColourTable& CurrentColours() {
  return g_colours;
}
void SetColourTable(const ColourTable& table) {
  g_colours = table;
}

}  // namespace core
