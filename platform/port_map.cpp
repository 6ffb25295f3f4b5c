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
      std::string queue;
      if (IsQueueValue(value, &queue) && !queue.empty() && !ValidQueueName(queue)) {
        problems->push_back(where + "kein Name einer Druckwarteschlange");
        continue;
      }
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
                    c == '_' || c == '.' || c == '-' || c == '@' || c == '/' ||
                    static_cast<unsigned char>(c) >= 0x80;
    if (!ok) return false;
  }
  return true;
}

bool IsQueueValue(std::string_view value, std::string* name) {
  const std::size_t gap = value.find_first_of(" \t");
  if (Upper(value.substr(0, gap)) != Upper(kQueueWord)) return false;
  name->assign(gap == std::string_view::npos ? std::string_view() : Trim(value.substr(gap)));
  return true;
}

std::string DefaultPortMapText(const std::string& data_directory) {
  std::string text =
      "# Wohin die Druckerausgänge von Palvendo führen, eine Zeile je Ausgang.\n"
      "# Ziel: \"Warteschlange\" (die Standard-Warteschlange des Systems),\n"
      "# \"Warteschlange NAME\", ein Gerät unter /dev/ oder eine Datei.\n"
      "\n"
      "# LPT1: die Standard-Warteschlange des Systems (lpstat -d)\n"
      "LPT1 Warteschlange\n"
      "# LPT2: ein Drucker am USB-Anschluss\n"
      "LPT2 /dev/usb/lp0\n"
      "# LPT3: eine Datei, bei jedem Druck ersetzt\n";
  text += "LPT3 " + data_directory + std::string(kPortFileName) + "\n";
  for (int n = 0; n < 4; ++n) {
    text += "# COM" + std::to_string(n + 1) + ": die serielle Schnittstelle " +
            std::to_string(n + 1) + "\n";
    text += "COM" + std::to_string(n + 1) + " /dev/ttyS" + std::to_string(n) + "\n";
  }
  text +=
      "# DOS Queue: die Standard-Warteschlange; eine andere mit QUEUE NAME\n"
      "# QUEUE Buero_Laser\n";
  return text;
}

}  // namespace platform
