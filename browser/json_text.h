// JSON output of the command-line modes. Documents are built as
// nlohmann::ordered_json (keys stay in the order they are set) and written
// compactly, with the escapes our outputs have always used.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace browser {

// The compact form of `value`: no blanks, strings escaped as JsonString does.
std::string JsonText(const nlohmann::ordered_json& value);

// A JSON string of UTF-8 text: quote, backslash, newline and tab as \" \\ \n \t,
// the other bytes below 0x20 as \u00xx, every other byte as it is.
std::string JsonString(std::string_view utf8);

}  // namespace browser
