#include "core/person_clause.h"

namespace core {

Text OccupationClause(const Text& nationality1, const Text& nationality2,
                      const std::vector<Text>& occupations) {
  Text clause = ",";
  if (!nationality1.empty()) {
    clause += " " + nationality1;
    if (!nationality2.empty()) clause += "-" + nationality2;
  }
  if (!occupations.empty()) clause += " " + occupations[0];
  if (occupations.size() >= 3)
    clause += ", " + occupations[1] + " und " + occupations[2];
  else if (occupations.size() == 2)
    clause += " und " + occupations[1];
  return clause;
}

}  // namespace core
