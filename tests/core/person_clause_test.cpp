#include "core/person_clause.h"

#include <gtest/gtest.h>

namespace core {
namespace {

TEST(OccupationClauseTest, CommaNationalitiesAndOccupations) {
  struct Case {
    Text nationality1, nationality2;
    std::vector<Text> occupations;
    Text clause;
  };
  const Case cases[] = {
      {"polnischer", "", {"Sprachforscher"}, ", polnischer Sprachforscher"},
      {"", "", {"Sprachforscher"}, ", Sprachforscher"},
      {"deutscher", "franz\x94sischer", {"Dichter"}, ", deutscher-franz\x94sischer Dichter"},
      {"", "franz\x94sischer", {"Dichter"}, ", Dichter"},  // a second alone is not shown
      {"deutscher", "", {"Dichter", "Maler"}, ", deutscher Dichter und Maler"},
      {"", "", {"Dichter", "Maler", "Staatsmann"}, ", Dichter, Maler und Staatsmann"},
      {"polnischer", "", {}, ", polnischer"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(OccupationClause(c.nationality1, c.nationality2, c.occupations), c.clause)
        << c.clause;
}

}  // namespace
}  // namespace core
