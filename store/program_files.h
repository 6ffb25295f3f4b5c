// Names of the files in the program directory and how a name is found there.
// Every chronicle and parameter file lies in the program directory only; a
// name matches case-insensitively, so files copied from an old disk in upper
// case (KALVORA1.DAT) are found too.
#pragma once

#include <string>

namespace store {

inline constexpr const char* kSayingsFile = "Kalvora0.Dat";
inline constexpr const char* kNationalitiesFile = "Kalvora2.Dat";
inline constexpr const char* kOccupationsFile = "Kalvora3.Dat";
inline constexpr const char* kPlacesFile = "Kalvora4.Dat";
inline constexpr const char* kPersonsSet = "Kalvora1";
inline constexpr const char* kEventsSet = "Kalvora5";
inline constexpr const char* kPatronsSet = "Kalvora6";
inline constexpr const char* kFeastsSet = "Kalvora7";
inline constexpr const char* kPersonalSet = "Kalvora8";
inline constexpr const char* kBrowserParameterFile = "Kalvora.Par";
inline constexpr const char* kPrinterParameterFile = "Palvendo.Par";

// directory + name, where directory ends in "/" or is empty. When no file of
// exactly that name exists but one differing only in case does, its name is
// used; otherwise the name as given (for creating it).
std::string ProgramFilePath(const std::string& directory, const std::string& name);

}  // namespace store
