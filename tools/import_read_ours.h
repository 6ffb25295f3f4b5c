// chronik import's reader of our own sources (patrons, feasts, persons,
// events, occupations in the project's data folder): they are read only to
// merge against; the writer copies the files themselves byte for byte.
#pragma once

#include <string>
#include <vector>

#include "tools/chronicle_source.h"

namespace tools {

// Our sources of project_data ("" reads none); every error of them and the
// counts read are reported as lines.
ChronicleSource ReadOurSources(const std::string& project_data,
                               std::vector<std::string>* report_lines);

}  // namespace tools
