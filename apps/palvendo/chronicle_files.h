// The chronicle as the sheet printer opens it, for as long as the chronicle
// store's own opening is not wired in: the files are looked for in the program
// directory in the program's order and count as open when they are there (the
// personal-events set may be missing: it is made when first written). Record
// counts are not read yet and show as 0.
#pragma once

#include <string>

#include "sheets/chronicle_access.h"

namespace palvendo {

class ChronicleFiles : public sheets::ChronicleAccess {
 public:
  explicit ChronicleFiles(std::string directory) : directory_(std::move(directory)) {}
  bool Open() override;
  void Close() override { open_ = false; }
  sheets::ChronicleCounts Counts() override { return {}; }
  bool open() const { return open_; }

 private:
  std::string directory_;
  bool open_ = false;
};

}  // namespace palvendo
