#include "core/option_parser.h"

#include <gtest/gtest.h>

namespace core {
namespace {

// A parser with one of each kind of option; the trace shows what it took.
struct Traced {
  std::string trace;
  OptionParser parser;
  Traced() {
    parser.Skip("--mode")
        .Flag("--flag", [this] { trace += "flag "; })
        .Value("--value",
               [this](const std::string& v) -> Refusal {
                 if (v == "bad") return "schlechter Wert";
                 trace += "value=" + v + " ";
                 return std::nullopt;
               })
        .Value(
            "--own",
            [this](const std::string& v) -> Refusal {
              trace += "own=" + v + " ";
              return std::nullopt;
            },
            "--own braucht etwas")
        .Value(
            "--optional",
            [this](const std::string& v) -> Refusal {
              trace += "optional=" + v + " ";
              return std::nullopt;
            },
            std::nullopt)
        .Words([this](const std::string& w) -> Refusal {
          if (w.rfind("--", 0) == 0) return "unbekannt: " + w;
          trace += "word=" + w + " ";
          return std::nullopt;
        });
  }
};

TEST(OptionParserTest, TakesArgumentsInOrderAndStopsAtTheFirstRefusal) {
  struct Case {
    std::vector<std::string> args;
    std::size_t from;
    std::string trace;
    Refusal refusal;
  };
  const Case cases[] = {
      {{"--mode", "--flag", "a", "--value", "1", "--flag"}, 0, "flag word=a value=1 flag ", {}},
      // A value is the next argument whatever it looks like.
      {{"--value", "--flag"}, 0, "value=--flag ", {}},
      {{"--value"}, 0, "", "--value braucht einen Wert"},
      {{"--own"}, 0, "", "--own braucht etwas"},
      {{"a", "--optional"}, 0, "word=a ", {}},
      {{"--value", "bad", "--flag"}, 0, "", "schlechter Wert"},
      {{"a", "--other", "b"}, 0, "word=a ", "unbekannt: --other"},
      {{"cmd", "--flag"}, 1, "flag ", {}},
      {{}, 1, "", {}},
  };
  for (const Case& c : cases) {
    Traced t;
    EXPECT_EQ(t.parser.Parse(c.args, c.from), c.refusal) << c.trace;
    EXPECT_EQ(t.trace, c.trace);
  }
}

TEST(OptionParserTest, WithoutAWordHandlerOtherArgumentsAreRefused) {
  OptionParser parser;
  parser.Flag("--flag", [] {});
  EXPECT_EQ(parser.Parse({"--flag", "--x"}), "unbekannte Option: --x");
  EXPECT_EQ(parser.Parse({"x"}), "unerwartetes Argument: x");
  EXPECT_EQ(parser.Parse({"-"}), "unerwartetes Argument: -");
}

}  // namespace
}  // namespace core
