#include "apps/palvendo/chronicle_files.h"

#include <filesystem>

#include "apps/palvendo/options.h"

namespace palvendo {

bool ChronicleFiles::Open() {
  // Indexed sets have a data and an index file; the others are single files.
  static const char* const kOrder[] = {"Kalvora1.DAT", "Kalvora1.IX", "Kalvora4.Dat", "Kalvora2.Dat",
                                       "Kalvora3.Dat", "Kalvora5.DAT", "Kalvora5.IX", "Kalvora6.DAT",
                                       "Kalvora6.IX"};
  std::error_code ec;
  for (const char* name : kOrder)
    if (!std::filesystem::is_regular_file(FindInDirectory(directory_, name), ec)) return false;
  open_ = true;
  return true;
}

}  // namespace palvendo
