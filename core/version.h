// The version of the programs and the date of the chronicle they were made
// with, as the information screen, the order form and --version show them.
#pragma once

namespace core {

inline constexpr char kVersionAndDate[] = "4.20 / 22.05.1992";

}  // namespace core
