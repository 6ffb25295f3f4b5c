#include "render/drv_vector.h"

#include "render/test_print.h"
#include "stream_decoders.h"
#include "tests/support/drivers_fixture.h"

namespace drivers_test {
namespace {

using render::VectorFrame;

const std::string kPrologue =
    "%!PS-Adobe-1.0\r\n%%Creator: Palvendo.Exe\r\n%%Title: Postscript-Ausgabe\r\n"
    "%%Pages: 1\r\n%%BoundingBox: 1 1 5600 7700\r\n%%EndComments\r\n%%EndProlog\r\n"
    "%%Page: 0 1\r\nnewpath .1 .1 scale 5 setlinewidth\r\n/l { lineto } def\r\n"
    "/m { moveto } def\r\n/s { stroke } def\r\n";

class VectorDriverTest : public DriversTest {
 protected:
  // One vector page through the drawing core.
  std::string Page(int type, int resolution, int width, int height,
                   const std::function<void()>& draw) {
    VectorFrame().Select(test_files, type, resolution, kept.Sink());
    render::DevOpen(1, width, height, nullptr);
    EXPECT_EQ(render::DevResult(), 0);
    draw();
    render::DevClose();
    VectorFrame().Deselect();
    EXPECT_EQ(kept.sends, 1);
    return kept.bytes;
  }
  KeptSpool kept;
};

TEST_F(VectorDriverTest, PostScriptPages) {
  struct Case {
    const char* name;
    std::function<void()> draw;
    std::string body;
  };
  const Case cases[] = {
      {"empty page", [] {}, ""},
      {"line", [] { render::DevMoveTo(100, 200), render::DevLineTo(300, 200); },
       "100 7500 m s 100 7500 m 300 7500 l s 300 7500 m "},
      {"top left corner", [] { render::DevMoveTo(0, 0); }, "0 7700 m s 0 7700 m "},
      {"repeated move and line",
       [] {
         render::DevMoveTo(10, 20);
         render::DevMoveTo(10, 20);
         render::DevLineTo(10, 20);
       },
       "10 7680 m s 10 7680 m "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kept = {};
    EXPECT_EQ(Page(8, 0, 5600, 7700, c.draw),
              kPrologue + "[] 0 setdash " + c.body + "s showpage\r\n");
  }
}

TEST_F(VectorDriverTest, PostScriptDashPatterns) {
  EXPECT_EQ(render::PostScriptDash(1), "40 10 20 10");
  EXPECT_EQ(render::PostScriptDash(12), "");
  EXPECT_EQ(render::PostScriptDash(15), "5 20 5 20");
  EXPECT_EQ(render::PostScriptDash(16), "");
  EXPECT_EQ(render::PostScriptDash(-1), "");
  // Pen calls 5 and 7 write the pattern, 6 writes nothing.
  VectorFrame().Select(test_files, 8, 0, kept.Sink());
  render::DriverWords open{render::vector_cmd::kOpen};
  VectorFrame().Call(open);
  for (int call : {5, 6, 7}) {
    render::DriverWords words{static_cast<std::uint16_t>(call), 9};
    VectorFrame().Call(words);
  }
  render::DriverWords close{render::vector_cmd::kClose};
  VectorFrame().Call(close);
  EXPECT_EQ(kept.bytes,
            kPrologue + "[15 20 15 20] 0 setdash [15 20 15 20] 0 setdash s showpage\r\n");
}

TEST_F(VectorDriverTest, PrescribePages) {
  const std::string page = Page(7, 1, 1200, 1650, [] {
    render::DevMoveTo(200, 650);  // y' = 1000
    render::DevLineTo(1199, 0);
  });
  // x goes out as the core has it (a flipped x prints the page mirrored);
  // Hk - y' is the core's y again.
  EXPECT_EQ(page, "!R! RES; UNIT D; SPD 1; STR 150; SPD0;MZP 200,650;DZP 1199,0;RES;EXIT;");
  EXPECT_EQ(CheckPrescribe(page), "");
  // Pen widths: 2v below 8, else 2 (v mod 8 + 1).
  for (auto [v, d] : {std::pair{0, 0}, {3, 6}, {7, 14}, {8, 2}, {15, 16}}) {
    kept = {};
    VectorFrame().Select(test_files, 7, 3, kept.Sink());
    render::DriverWords open{render::vector_cmd::kOpen};
    VectorFrame().Call(open);
    render::DriverWords pen{render::vector_cmd::kSetPen, static_cast<std::uint16_t>(v)};
    VectorFrame().Call(pen);
    render::DriverWords close{render::vector_cmd::kClose};
    VectorFrame().Call(close);
    EXPECT_EQ(kept.bytes, "!R! RES; UNIT D; SPD 1; STR 75; SPD" + std::to_string(d) + ";RES;EXIT;");
  }
}

TEST_F(VectorDriverTest, SpoolFileNotCreatableRefusesThePage) {
  render::SetSpoolDirectory(dir + "/missing");
  VectorFrame().Select(test_files, 8, 0, kept.Sink());
  render::DevOpen(1, 5600, 7700, nullptr);
  EXPECT_EQ(render::DevResult(), render::dev_result::kDriverRefused);
}

// The test page in both vector languages, with the real fonts: the Prescribe
// stream keeps to its grammar, and Ghostscript renders the PostScript page
// without an error and with ink in each of the eight font rows.
class TestPageTest : public DriversTest {
 protected:
  void SetUp() override {
    DriversTest::SetUp();
    render::FontSetDirectory(platform::SystemDosFiles(),
                             std::string(KALVORA_BINARY_DIR) + "/progdir");
  }
  void TearDown() override {
    render::FontReset();
    DriversTest::TearDown();
  }
  std::string Print(int type, int resolution = 0) {
    KeptSpool kept;
    render::SetSpoolSinkOverride(kept.Sink());
    render::PrinterConfig config;
    config.type = type;
    config.resolution = resolution;
    EXPECT_EQ(render::TestPrintPage(console, machine, config), 0);
    render::SetSpoolSinkOverride(nullptr);
    return kept.bytes;
  }
};

TEST_F(TestPageTest, PrescribeTestPageKeepsToTheGrammar) {
  int moves = 0, draws = 0;
  EXPECT_EQ(CheckPrescribe(Print(7), &moves, &draws), "");
  EXPECT_GT(moves, 100);
  EXPECT_GT(draws, 1000);
}

// At every resolution the test page is made in the dots of that resolution:
// no Prescribe point lies off the top, bottom or left edge, and PCL rows are
// as wide as the page of the resolution, with ink across it.
TEST_F(TestPageTest, TestPageFitsThePaperAtEveryResolution) {
  struct Case {
    int resolution, dpi, width_dots, height_dots;
  };
  for (const Case c : {Case{0, 300, 2400, 3300}, Case{1, 150, 1200, 1650}, Case{2, 100, 800, 1100},
                       Case{3, 75, 600, 825}}) {
    SCOPED_TRACE("resolution " + std::to_string(c.dpi));
    int moves = 0;
    EXPECT_EQ(CheckPrescribe(Print(7, c.resolution), &moves, nullptr, c.height_dots), "");
    EXPECT_GT(moves, 100);
    for (int type : {5, 6}) {
      const DecodedRaster pcl = DecodePcl(Print(type, c.resolution), c.width_dots / 8);
      EXPECT_EQ(pcl.error, "") << "type " << type;
      EXPECT_NE(pcl.commands.find("*t" + std::to_string(c.dpi) + "R"), std::string::npos);
      EXPECT_LE(static_cast<int>(pcl.rows.size()), c.height_dots);
      // Ink reaches the right half of the page: the rows are the whole width.
      int right_ink = 0;
      for (const auto& row : pcl.rows)
        for (std::size_t b = row.size() / 2; b < row.size(); ++b) right_ink += row[b] != 0;
      EXPECT_GT(right_ink, 0) << "type " << type;
    }
  }
}

TEST_F(TestPageTest, GhostscriptRendersThePostScriptTestPage) {
  if (!HaveGhostscript()) GTEST_SKIP() << "gs is not installed";
  const std::string page = Print(8);
  ASSERT_EQ(page.substr(0, 14), "%!PS-Adobe-1.0");
  WriteFile(dir + "/test.ps", page);
  Pgm pgm;
  ASSERT_TRUE(RenderPostScript(dir + "/test.ps", dir + "/test.pgm", 72, &pgm));
  // Font row i starts 220 i + 8 logical units below the top; the logical page
  // of 2200 units fills the 792-point letter page height at 0.35 points a unit.
  const double points_per_unit = 7700.0 / 2200.0 / 10.0;
  const int top_margin = pgm.height - 770;  // the page is 770 points, drawn from the bottom
  for (int i = 0; i < 8; ++i) {
    const int top = top_margin + static_cast<int>((220 * i + 8) * points_per_unit);
    EXPECT_GT(pgm.Ink(0, top, pgm.width, top + 60), 50) << "font row " << i;
  }
  // Nothing is drawn below the last row's small line.
  const int below = top_margin + static_cast<int>(2000 * points_per_unit);
  EXPECT_EQ(pgm.Ink(0, below, pgm.width, pgm.height), 0);
}

}  // namespace
}  // namespace drivers_test
