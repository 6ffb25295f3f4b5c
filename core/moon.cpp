#include "core/moon.h"

#include <cmath>

#include "core/names.h"

namespace core {
namespace {

constexpr double kPi = 3.14159265359;
constexpr double kTwoPi = 6.28318530718;

double Floor(double x) {
  return x >= 0 ? std::trunc(x) : std::trunc(x - 1);
}
double Norm(double x) {
  return x - kTwoPi * Floor(x / kTwoPi);
}
double Deg(double x) {
  return x / kPi * 180;
}

const char* const kShortPhase[9] = {
    "",         "Neumond",          "Zunehm. Neumond", "Halbmond",        "Zunehm. Halbmond",
    "Vollmond", "Abnehm. Vollmond", "Halbmond",        "Abnehm. Halbmond"};

const char* const kZodiac[12] = {"Widder",     "Stier",     "Zwillinge",  "Krebs",
                                 "L\x94we",    "Jungfrau",  "Waage",      "Skorpion",
                                 "Sch\x81tze", "Steinbock", "Wassermann", "Fische"};

}  // namespace

const char* const kPhaseDative[9] = {"",
                                     "Neumond",
                                     "zunehmendem Neumond",
                                     "Halbmond",
                                     "zunehmendem Halbmond",
                                     "Vollmond",
                                     "abnehmendem Vollmond",
                                     "Halbmond",
                                     "abnehmendem Halbmond"};

const char* const kZodiacGenitive[12] = {"des Widder",    "des Stier",      "der Zwillinge",
                                         "des Krebs",     "des L\x94wen",   "der Jungfrau",
                                         "der Waage",     "des Skorpion",   "des Sch\x81tzen",
                                         "des Steinbock", "des Wassermann", "der Fische"};

SunMoonAngles SunMoonLongitudes(double t) {
  double ls = Norm(0.01720279138 * t + 1.727265094 + kPi);
  double ps = Norm(8.18559e-7 * t + 4.9100475);
  double ms = ls - ps;
  double sun = Deg(Norm(ms + 0.0334988 * std::sin(ms) + 0.000349 * std::sin(2 * ms) + ps));
  double lm = Norm(0.2299715025 * t + 0.5799903637);
  double n = Norm(4.186730716 - 0.0009242202907 * t);
  double mm = Norm(0.228027135 * t + 0.3192905534);
  double d = lm - ls;
  double f = lm - n;
  double s = lm;
  s += 0.10975939 * std::sin(mm);
  s += 0.003728 * std::sin(2 * mm);
  s += 0.0114895 * std::sin(2 * d);
  s -= 0.00323933 * std::sin(ms);
  s += 0.02223549 * std::sin(2 * d - mm);
  s -= 0.0019949 * std::sin(2 * f);
  s += 0.00102625 * std::sin(2 * d - 2 * mm);
  s += 0.000998328 * std::sin(2 * d - mm - ms);
  s += 0.00093026049 * std::sin(2 * d + mm);
  s += 0.000801106 * std::sin(2 * d - ms);
  s += 0.000715585 * std::sin(mm - ms);
  s -= 0.00053232 * std::sin(mm + ms);
  s -= 0.0006073746 * std::sin(d);
  double moon = Deg(s);
  double phase = moon > sun ? moon - sun : 360 - (sun - moon);
  return {phase, sun};
}

int PhaseClassOf(double p0, double p24) {
  if (p24 < p0) return 1;
  if (p0 <= 180 && p24 >= 180) return 5;
  if (p0 <= 90 && p24 >= 90) return 3;
  if (p0 <= 270 && p24 >= 270) return 7;
  if (p0 <= 90) return 2;
  if (p24 <= 180) return 4;
  if (p0 >= 180 && p24 <= 270) return 6;
  return 8;
}

MoonDayResult MoonDay(const PackedDate& date) {
  double c = RawDayNumber(YearOf(date), date.month, date.day);
  double t0 = c - 694325 + 1.0 / 24;
  double t24 = c - 694325 + 25.0 / 24;
  SunMoonAngles start = SunMoonLongitudes(t0);
  SunMoonAngles end = SunMoonLongitudes(t24);
  int zodiac = static_cast<int>(std::trunc(end.sun_deg)) / 30;
  return {PhaseClassOf(start.phase_deg, end.phase_deg), zodiac};
}

Text PhaseClassName(int phase_class, bool short_form) {
  if (phase_class < 1 || phase_class > 8) return {};
  Text name = kShortPhase[phase_class];
  if (!short_form) ReplaceAll(name, ".", "ender");
  return name;
}

Text MoonPhaseName(const PackedDate& date, bool short_form) {
  return PhaseClassName(MoonDay(date).phase_class, short_form);
}

Text ZodiacName(int zodiac_index) {
  if (zodiac_index < 0 || zodiac_index > 11) return {};
  return kZodiac[zodiac_index];
}

bool ZodiacName(int zodiac_index, Text& text) {
  if (zodiac_index < 0 || zodiac_index > 11) return false;
  text = kZodiac[zodiac_index];
  return true;
}

}  // namespace core
