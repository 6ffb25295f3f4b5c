// The system date. The local date of the machine, unless a fixed date was set
// (the --today switch of the programs, and tests).
#pragma once

namespace platform {

struct CivilDate {
  int year;
  int month;  // 1-12
  int day;    // 1-31
};

CivilDate SystemDate();
// Fixes the date SystemDate returns; FixSystemDate(nullptr) goes back to the clock.
void FixSystemDate(const CivilDate* date);

}  // namespace platform
