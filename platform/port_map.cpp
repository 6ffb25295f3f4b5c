#include "platform/port_map.h"

namespace platform {
namespace {

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
    text.remove_suffix(1);
  return text;
}

std::string Upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

}  // namespace

void ParsePortMap(std::string_view text, PortMap* map, std::vector<std::string>* problems) {
  int line_number = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = Trim(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    ++line_number;
    if (line.empty() || line.front() == '#') continue;
    const std::size_t gap = line.find_first_of(" \t");
    const std::string name = Upper(line.substr(0, gap));
    const std::string_view value =
        gap == std::string_view::npos ? std::string_view() : Trim(line.substr(gap));
    const std::string where = "Zeile " + std::to_string(line_number) + ": ";
    if (value.empty()) {
      problems->push_back(where + "kein Wert für " + name);
    } else if (name.size() == 4 && name.compare(0, 3, "LPT") == 0 && name[3] >= '1' &&
               name[3] <= '3') {
      map->parallel[name[3] - '1'] = std::string(value);
    } else if (name.size() == 4 && name.compare(0, 3, "COM") == 0 && name[3] >= '1' &&
               name[3] <= '4') {
      map->serial[name[3] - '1'] = std::string(value);
    } else if (name == "QUEUE") {
      if (ValidQueueName(value)) {
        map->queue = std::string(value);
      } else {
        problems->push_back(where + "kein Name einer Druckwarteschlange");
      }
    } else {
      problems->push_back(where + "unbekannter Anschluss " + name);
    }
  }
}

bool ValidQueueName(std::string_view name) {
  if (name.empty() || name.size() > 127 || name.front() == '-') return false;
  for (char c : name) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    c == '_' || c == '.' || c == '-' || c == '@' || c == '/';
    if (!ok) return false;
  }
  return true;
}

}  // namespace platform
