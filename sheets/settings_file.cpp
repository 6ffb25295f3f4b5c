#include "sheets/settings_file.h"

#include <cstdio>
#include <fstream>

namespace sheets {

bool FileSettingsStore::Read(SettingsRecord* record) {
  std::ifstream in(path_, std::ios::binary);
  if (!in) return false;
  SettingsRecord read = *record;
  in.read(reinterpret_cast<char*>(read.data()), static_cast<std::streamsize>(read.size()));
  if (in.bad()) return false;
  *record = read;
  return true;
}

bool FileSettingsStore::Write(const SettingsRecord& record) {
  SettingsRecord written = record;
  written[29] = 0;
  written[37] = 0;
  std::string temporary = path_ + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(reinterpret_cast<const char*>(written.data()), static_cast<std::streamsize>(written.size()));
    out.close();
    if (!out) {
      std::remove(temporary.c_str());
      return false;
    }
  }
  if (std::rename(temporary.c_str(), path_.c_str()) != 0) {
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}

}  // namespace sheets
