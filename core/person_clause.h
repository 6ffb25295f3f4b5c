// The part of a person's line that says what the person was: nationality and
// occupations, as the browser's view and the sheets both write it.
#pragma once

#include <vector>

#include "core/text.h"

namespace core {

// ", deutscher-französischer Dichter, Naturforscher und Staatsmann": a comma,
// then the nationalities (the second after "-") when the first is known, then
// the occupations (the first after a blank; two joined by " und ", three as
// "A, B und C"). The comma is always there, so that a name never runs into
// the words that describe it, whether or not a place stands between them.
// Empty nationalities are left out; empty occupations after the first too.
Text OccupationClause(const Text& nationality1, const Text& nationality2,
                      const std::vector<Text>& occupations);

}  // namespace core
