// Moon phase and zodiac sign of a day, from a low-precision computation of the
// ecliptic longitudes of sun and moon at the start and the end of the day.
#pragma once

#include "core/dates.h"
#include "core/text.h"

namespace core {

struct MoonDayResult {
  int phase_class;   // 1 new moon ... 5 full moon ... 8 waning crescent
  int zodiac_index;  // 0 Widder ... 11 Fische, the sun's sign at the end of the day
};

// Phase angle (moon minus sun, degrees 0..360) and the sun's longitude (degrees).
struct SunMoonAngles {
  double phase_deg;
  double sun_deg;
};

SunMoonAngles SunMoonLongitudes(double t_days);
// The class from the phase angles at the start and the end of a day.
int PhaseClassOf(double phase_start_deg, double phase_end_deg);
MoonDayResult MoonDay(const PackedDate& date);
Text MoonPhaseName(const PackedDate& date, bool short_form);
Text PhaseClassName(int phase_class, bool short_form);
Text ZodiacName(int zodiac_index);  // "" outside 0-11
// The caller's text is left unchanged for an index outside 0-11.
bool ZodiacName(int zodiac_index, Text& text);

extern const char* const kPhaseDative[9];  // index 1-8, for the birthday sheet
extern const char* const kZodiacGenitive[12];

}  // namespace core
