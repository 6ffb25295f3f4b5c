// Synthetic chronicle sources of any size, for benchmarks and stress tests.
// The same counts and seed always give the same sources, on every machine
// (the generator is a fixed 64-bit mixing function, not the library's).
// Every row obeys the limits of the stored form, so the result always builds.
#pragma once

#include <cstdint>

#include "tools/chronicle_source.h"

namespace tools {

ChronicleSource GenerateChronicleSource(std::size_t persons, std::size_t events,
                                        std::uint64_t seed);

}  // namespace tools
