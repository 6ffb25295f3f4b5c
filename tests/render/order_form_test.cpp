#include "render/order_form.h"

#include "core/packed_text.h"
#include "tests/support/drivers_fixture.h"

namespace drivers_test {
namespace {

std::vector<core::Text> NumberedLines() {
  std::vector<core::Text> lines;
  for (int i = 1; i <= render::kOrderFormLines; ++i)
    lines.push_back(i % 10 == 0 ? core::Text() : "L" + std::to_string(i));
  return lines;
}

render::PrinterConfig Config(int type, bool form_feed = true) {
  render::PrinterConfig config;
  config.type = type;
  config.form_feed = form_feed;
  return config;
}

TEST(OrderFormTest, TheStoredFormHas54LinesAndTheVersionMark) {
  const std::vector<core::Text> lines = render::OrderFormLines();
  ASSERT_EQ(lines.size(), 54u);
  int marks = 0;
  for (const core::Text& line : lines) {
    marks += line.find("#Version") != std::string::npos;
    EXPECT_LE(line.size(), 80u);
  }
  EXPECT_EQ(marks, 1);
  // A table cut inside a line gives the whole lines before it.
  const std::string packed = core::PackText("Zeile");
  std::vector<std::uint8_t> table = {static_cast<std::uint8_t>(packed.size())};
  table.insert(table.end(), packed.begin(), packed.end());
  table.push_back(200);  // a length running past the end
  table.push_back(1);
  EXPECT_EQ(render::UnpackTable({table.data(), table.size()}), (std::vector<core::Text>{"Zeile"}));
}

TEST(OrderFormTest, PclPlacesLinesFrom120To3035) {
  const std::string stream = render::OrderFormStream(Config(5), NumberedLines());
  const std::string start =
      "\x1b&l26A\x1b&l0O\x1b*t100R\x1b(12U\x1b(s26C\x1b(s0P\x1b(s10H\x1b(s12V\x1b(s0S\x1b(s0B\x1b("
      "s0T";
  ASSERT_EQ(stream.substr(0, start.size()), start);
  EXPECT_EQ(stream.substr(start.size(), 18), "\x1b*p220X\x1b*p120YL1\r\n");
  // Line 10 is empty: no column, but its row is used.
  EXPECT_NE(stream.find("\x1b*p615Y\r\n\x1b*p220X\x1b*p670YL11\r\n"), std::string::npos);
  const std::string last = "\x1b*p220X\x1b*p3035YL54\r\n\x0c";
  EXPECT_EQ(stream.substr(stream.size() - last.size()), last);
  EXPECT_NE(render::OrderFormStream(Config(6, false), NumberedLines()).back(), '\x0c');
}

TEST(OrderFormTest, PostScriptPlacesLinesFrom780To91) {
  const std::string stream = render::OrderFormStream(Config(8), NumberedLines());
  EXPECT_EQ(stream.substr(0, 7), "gsave\r\n");
  EXPECT_NE(stream.find("\r\nnewdict begin\r\nEncoding 8#200 /Adieresis put\r\n"),
            std::string::npos);
  EXPECT_NE(stream.find("Encoding 8#236 /copyright put\r\nend\r\n"), std::string::npos);
  EXPECT_NE(stream.find("setfont\r\n60 780 moveto (L1) show\r\n"), std::string::npos);
  EXPECT_NE(stream.find("60 91 moveto (L54) show\r\nshowpage\r\ngrestore\r\n"), std::string::npos);
  EXPECT_EQ(stream.find("663 moveto"), std::string::npos);  // line 10 is empty
  // The example line: ä, the parentheses and @ as escapes.
  EXPECT_EQ(render::PostScriptEscaped("B\x84r (1992) @"), "B\\203r \\0501992\\051 \\236");
  EXPECT_EQ(render::PostScriptEscaped("\x8E\x97\\"), "\\200\\235\\\\");
}

TEST(OrderFormTest, PlainTextWithAndWithoutFormFeed) {
  const std::vector<core::Text> lines = {"Version #Version", "", "Ende"};
  EXPECT_EQ(render::OrderFormStream(Config(0), lines),
            "\x12\x1b"
            "6\x1b"
            "EVersion 4.20 / 22.05.1992\r\n\r\nEnde\r\n\x1b"
            "F\x0c");
  const std::string without = render::OrderFormStream(Config(7, false), lines);
  EXPECT_EQ(without.substr(without.size() - 8),
            "Ende\r\n\x1b"
            "F");
}

class OrderFormPrintTest : public DriversTest {};

TEST_F(OrderFormPrintTest, PrintedFormGoesToThePortAndGhostscriptReadsIt) {
  ports.parallel_missing[0] = false;
  render::PrinterConfig config = Config(8);
  EXPECT_TRUE(render::PrintOrderForm(console, ports, test_files, config));
  const std::string sent(ports.parallel_bytes[0].begin(), ports.parallel_bytes[0].end());
  EXPECT_EQ(sent, render::OrderFormStream(config, render::OrderFormLines()));
  EXPECT_FALSE(std::filesystem::exists(Spool(0)));
  if (!HaveGhostscript()) GTEST_SKIP() << "gs is not installed";
  WriteFile(dir + "/form.ps", sent);
  Pgm pgm;
  ASSERT_TRUE(RenderPostScript(dir + "/form.ps", dir + "/form.pgm", 36, &pgm));
  // Ink on the text lines, none far to the right of the 80-column text.
  EXPECT_GT(pgm.Ink(0, 0, pgm.width, pgm.height), 500);
  EXPECT_EQ(pgm.Ink(380, 0, pgm.width, pgm.height), 0);
}

TEST_F(OrderFormPrintTest, NoSpoolFileMeansNothingHappens) {
  render::SetSpoolDirectory(dir + "/missing");
  EXPECT_FALSE(render::PrintOrderForm(console, ports, test_files, Config(5)));
  EXPECT_TRUE(ports.parallel_bytes[0].empty());
}

}  // namespace
}  // namespace drivers_test
