#include <gtest/gtest.h>

#include "sheets/sheet_source.h"

namespace sheets {
namespace {

// The sheets write the person's line with the place last; with or without
// the place, a comma separates the name from what the person was.
TEST(SheetPersonTextTest, CommaAfterTheNameWithAndWithoutAPlace) {
  const std::vector<core::Text> linguist = {"Sprachforscher"};
  EXPECT_EQ(PersonText("Ludwik Zamenhof", true, "polnischer", "", linguist, ""),
            "Ludwik Zamenhof, polnischer Sprachforscher");
  EXPECT_EQ(PersonText("Ludwik Zamenhof", true, "polnischer", "", linguist, "Bia\x88ystok"),
            "Ludwik Zamenhof, polnischer Sprachforscher (Bia\x88ystok)");
  EXPECT_EQ(PersonText("Ludwik Zamenhof", true, "", "", linguist, ""),
            "Ludwik Zamenhof, Sprachforscher");
  // No first occupation: neither nationality nor occupations.
  EXPECT_EQ(PersonText("Ludwik Zamenhof", false, "polnischer", "", linguist, ""),
            "Ludwik Zamenhof");
}

}  // namespace
}  // namespace sheets
