#include "browser/json_text.h"

#include <nlohmann/json.hpp>

namespace browser {
namespace {

// The library writes backspace, form feed and carriage return as \b \f \r;
// our outputs spell them \u0008 \u000c \u000d, so readers that compare the
// bytes see no change. Every backslash in the library's output starts an
// escape, so walking the escapes pairwise finds exactly these three.
std::string WithControlsAsCodes(const std::string& dumped) {
  std::string out;
  out.reserve(dumped.size());
  for (std::size_t i = 0; i < dumped.size(); ++i) {
    if (dumped[i] != '\\' || i + 1 == dumped.size()) {
      out += dumped[i];
      continue;
    }
    const char escape = dumped[++i];
    switch (escape) {
      case 'b':
        out += "\\u0008";
        break;
      case 'f':
        out += "\\u000c";
        break;
      case 'r':
        out += "\\u000d";
        break;
      default:
        out += '\\';
        out += escape;
    }
  }
  return out;
}

}  // namespace

std::string JsonText(const nlohmann::ordered_json& value) {
  // Our texts come from the code-page conversion and are always well-formed
  // UTF-8; should one not be, its bad bytes become U+FFFD instead of an
  // exception ending the program.
  return WithControlsAsCodes(
      value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

std::string JsonString(std::string_view utf8) {
  return JsonText(std::string(utf8));
}

}  // namespace browser
