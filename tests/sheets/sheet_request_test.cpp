#include "sheets/sheet_request.h"

#include <gtest/gtest.h>

namespace sheets {
namespace {

const store::PrinterSettings kSettings = store::DefaultPrinterSettings(true);

std::string Refusal(const std::vector<std::string>& args) {
  SheetRequest request;
  std::string error;
  if (ParseSheetRequest(args, kSettings, &request, &error)) return "";
  return error;
}

TEST(SheetRequestTest, ResolutionAsIndexOrDotsPerInch) {
  struct Case {
    const char* given;
    int index;  // -1: refused
  };
  for (const Case c :
       {Case{"0", 0}, Case{"3", 3}, Case{"300", 0}, Case{"150", 1}, Case{"100", 2}, Case{"75", 3},
        Case{"4", -1}, Case{"120", -1}, Case{"150dpi", -1}, Case{"", -1}, Case{"-1", -1}}) {
    SheetRequest request;
    std::string error;
    const bool parsed = ParseSheetRequest({"daily", "--day", "22.05", "--resolution", c.given},
                                          kSettings, &request, &error);
    EXPECT_EQ(parsed, c.index >= 0) << c.given;
    if (parsed) {
      EXPECT_EQ(request.resolution, c.index) << c.given;
    } else {
      EXPECT_EQ(error, std::string("unbekannte Aufl\x94sung: ") + c.given);
    }
  }
}

// The last word of the command line: a known option without its value misses
// an input; an unknown one is named, wherever it stands.
TEST(SheetRequestTest, TrailingOptionsAreNamedOrMissAValue) {
  EXPECT_EQ(Refusal({"daily", "--day", "22.05", "--bogus"}), "unbekannte Angabe: --bogus");
  EXPECT_EQ(Refusal({"daily", "--bogus", "x", "--day", "22.05"}), "unbekannte Angabe: --bogus");
  EXPECT_EQ(Refusal({"daily", "--day", "22.05", "stray"}), "unbekannte Angabe: stray");
  EXPECT_EQ(Refusal({"daily", "--day", "22.05", "--output"}), "Eingabe obligatorisch!");
  EXPECT_EQ(Refusal({"daily", "--day"}), "Eingabe obligatorisch!");
  EXPECT_EQ(Refusal({"daily", "--day", "22.05", "/NC"}), "");
}

}  // namespace
}  // namespace sheets
