#include "core/colour_roles.h"

#include "core/console.h"

namespace core {

std::uint8_t ColourOf(const Console& console, Role role) {
  return console.colours[static_cast<std::size_t>(role)];
}
const ColourTable& ColourTableOf(const Console& console) {
  return console.colours;
}
void SetColourTable(Console& console, const ColourTable& table) {
  console.colours = table;
}

}  // namespace core
