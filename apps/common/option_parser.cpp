#include "apps/common/option_parser.h"

namespace apps {

std::string FolderWithSlash(const std::string& folder) {
  return folder.empty() || folder.back() != '/' ? folder + "/" : folder;
}

}  // namespace apps
