#include <string>

#include "platform/keyboard.h"
#include "render_fixture.h"

namespace render_test {
namespace {

using namespace render;

class DevRasterTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    HookRasterDriver(&capture);
  }
  // Opens a page whose band store holds `blocks` blocks.
  void OpenWithBlocks(int width, int height, int blocks) {
    platform::SetMemoryBudget(BudgetForBlocks(width, height, blocks));
    DevOpen(0, width, height, nullptr);
    ASSERT_EQ(DevResult(), 0);
  }
  template <typename Draw>
  void RunPage(Draw draw) {
    do {
      draw();
      DevNextBand();
    } while (!DevAllDone() && !DevAborted());
    DevClose();
  }
  RasterCapture capture;
};

TEST_F(DevRasterTest, OpenFailuresAndTheirCodes) {
  struct Case {
    const char* what;
    bool driver;
    bool accept;
    std::size_t budget;
    int width, height;
    int code;
  };
  const Case cases[] = {
      {"no driver", false, true, 1 << 20, 800, 1100, dev_result::kNoDriver},
      {"driver refuses", true, false, 1 << 20, 800, 1100, dev_result::kDriverRefused},
      {"no room for the row table", true, true, 4 * 1100 - 1, 800, 1100, dev_result::kNoRowTable},
      {"no block for the band", true, true, 4 * 1100 + 100 + 16384, 800, 1100,
       dev_result::kNoBandStore},
      {"no dots across", true, true, 1 << 20, 0, 1100, dev_result::kNoCompleteRow},
      {"no rows", true, true, 1 << 20, 800, 0, dev_result::kNoCompleteRow},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    platform::SetMemoryBudget(c.budget);
    HookRasterDriver(c.driver ? &capture : nullptr);
    capture.accept_open = c.accept;
    DevOpen(0, c.width, c.height, nullptr);
    EXPECT_EQ(DevResult(), c.code);
    // A failed open keeps no memory.
    EXPECT_EQ(platform::LargestFreeBlock(), c.budget);
  }
}

TEST_F(DevRasterTest, OpeningAgainGivesUpTheOldPageWithoutLosingMemory) {
  platform::SetMemoryBudget(1 << 20);
  DevOpen(0, 800, 1100, nullptr);
  DevOpen(0, 800, 1100, nullptr);
  ASSERT_EQ(DevResult(), 0);
  DevClose();
  EXPECT_EQ(platform::LargestFreeBlock(), std::size_t{1} << 20);
  EXPECT_EQ(capture.opens, 2);
  EXPECT_EQ(capture.closes, 1);
}

TEST_F(DevRasterTest, ResultIsReadOnce) {
  capture.accept_open = false;
  DevOpen(0, 800, 1100, nullptr);
  EXPECT_EQ(DevResult(), dev_result::kDriverRefused);
  EXPECT_EQ(DevResult(), 0);
}

TEST_F(DevRasterTest, BandCountFollowsTheMemoryBudget) {
  for (const auto& [blocks, bands] : {std::pair{7, 1}, {4, 2}, {3, 3}, {1, 7}}) {
    OpenWithBlocks(800, 1100, blocks);
    EXPECT_EQ(DevBandCount(), bands) << blocks << " blocks";
    EXPECT_EQ(DevRowsPerBand(), std::min(1100, blocks * 16384 / 100));
    DevClose();
    EXPECT_EQ(platform::LargestFreeBlock(), BudgetForBlocks(800, 1100, blocks));
  }
}

TEST_F(DevRasterTest, RowsBelowTheBandOfTheDeepestInkAreNotSent) {
  OpenWithBlocks(2400, 3300, 4);  // 218 rows a band, 16 bands
  ASSERT_EQ(DevRowsPerBand(), 218);
  RunPage([] {
    DevMoveTo(10, 20);
    DevLineTo(500, 100);
  });
  // Row 100 lies in band 1 (rows 0 .. 217): rows 1 .. 218 are sent, then close.
  ASSERT_EQ(capture.rows.size(), 218u);
  EXPECT_EQ(capture.rows.front().row_number, 1);
  EXPECT_EQ(capture.rows.back().row_number, 218);
  EXPECT_EQ(capture.closes, 1);
  EXPECT_EQ(DevBandNumber(), 17);
}

TEST_F(DevRasterTest, DeepestInkInALaterBandSendsEveryBandUpToIt) {
  OpenWithBlocks(2400, 3300, 4);
  RunPage([] {
    DevMoveTo(10, 20);
    DevLineTo(10, 500);  // band 3 holds rows 436 .. 653
  });
  ASSERT_EQ(capture.rows.size(), 3u * 218u);
  for (std::size_t i = 0; i < capture.rows.size(); ++i) {
    ASSERT_EQ(capture.rows[i].row_number, static_cast<int>(i) + 1);
  }
  EXPECT_TRUE(capture.Dot(10, 500));
  EXPECT_FALSE(capture.Dot(10, 501));
}

TEST_F(DevRasterTest, RowsAreSentWithoutTrailingBlankBytes) {
  OpenWithBlocks(800, 40, 1);
  RunPage([] {
    DevMoveTo(0, 0);
    DevLineTo(7, 0);  // row 1: ink only in byte 0
    DevMoveTo(799, 2);
    DevLineTo(799, 2);  // row 3: ink in the last byte
  });
  ASSERT_EQ(capture.rows.size(), 40u);
  EXPECT_EQ(capture.rows[0].byte_count, 1);
  EXPECT_EQ(capture.rows[1].byte_count, 0);
  EXPECT_EQ(capture.rows[2].byte_count, 100);
}

TEST_F(DevRasterTest, EscDuringBandTwoAbortsOnceAndCloseStillFollows) {
  OpenWithBlocks(800, 1100, 3);  // 491 rows a band, 3 bands
  int polls = 0;
  DevSetKeyPoll([&polls]() {
    ++polls;
    if (polls == 491 + 10) return 27;     // the tenth row of band 2
    if (polls % 7 == 0) return int{'x'};  // other keys are dropped
    return -1;
  });
  int passes = 0;
  RunPage([&passes] {
    ++passes;
    DevMoveTo(0, 0);
    DevLineTo(799, 1099);
  });
  EXPECT_EQ(passes, 2);
  EXPECT_TRUE(DevAborted());
  EXPECT_EQ(capture.aborts, 1);
  EXPECT_EQ(capture.closes, 1);
  EXPECT_EQ(capture.rows.size(), 491u + 9u);
}

TEST_F(DevRasterTest, CtrlCOnThePlatformKeyboardAbortsToo) {
  OpenWithBlocks(800, 100, 1);
  platform::HeadlessKeyboard keyboard({{'a', 0x1E}, {3, 0x2E}});
  DevSetKeyPoll(KeyboardKeyPoll(keyboard));
  DevNextBand();
  EXPECT_TRUE(DevAborted());
  EXPECT_EQ(capture.aborts, 1);
  EXPECT_EQ(capture.rows.size(), 1u);  // the 'a' was dropped, row 1 sent
  DevClose();
}

TEST_F(DevRasterTest, DotsOutsideThePageAreNotWritten) {
  OpenWithBlocks(64, 8, 1);
  RunPage([] {
    DevMoveTo(-5, 3);
    DevLineTo(70, 3);  // runs from x = -5 past x = W
    DevMoveTo(10, -3);
    DevLineTo(10, 20);
  });
  ASSERT_EQ(capture.rows.size(), 8u);
  for (int x = 0; x < 64; ++x) EXPECT_TRUE(capture.Dot(x, 3)) << x;
  // Nothing spilled into the neighbouring row from x >= W.
  for (int x = 0; x < 64; ++x) {
    if (x != 10) {
      EXPECT_FALSE(capture.Dot(x, 4)) << x;
    }
  }
}

TEST_F(DevRasterTest, ThinLinesHitBothEndsWithOneDotPerStep) {
  struct Case {
    int x1, y1, x2, y2;
  };
  const Case cases[] = {{5, 5, 25, 5},  {25, 5, 5, 5},  {5, 5, 5, 25},  {5, 25, 5, 5},
                        {5, 5, 25, 25}, {25, 25, 5, 5}, {5, 25, 25, 5}, {5, 5, 25, 12},
                        {25, 12, 5, 5}, {5, 5, 12, 25}, {12, 25, 5, 5}, {9, 9, 9, 9}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x1) + "," + std::to_string(c.y1) + " to " + std::to_string(c.x2) +
                 "," + std::to_string(c.y2));
    OpenWithBlocks(32, 32, 1);
    RunPage([&c] {
      DevMoveTo(c.x1, c.y1);
      DevLineTo(c.x2, c.y2);
    });
    EXPECT_TRUE(capture.Dot(c.x1, c.y1));
    EXPECT_TRUE(capture.Dot(c.x2, c.y2));
    int dots = 0;
    for (int y = 0; y < 32; ++y) {
      for (int x = 0; x < 32; ++x) dots += capture.Dot(x, y);
    }
    EXPECT_EQ(dots, std::max(std::abs(c.x1 - c.x2), std::abs(c.y1 - c.y2)) + 1);
    EXPECT_EQ(DevGetX(), c.x2);
    EXPECT_EQ(DevGetY(), c.y2);
  }
}

TEST_F(DevRasterTest, WriteModesSetFlipAndClear) {
  OpenWithBlocks(32, 4, 1);
  RunPage([] {
    DevSetWriteMode(write_mode::kSet);
    DevMoveTo(0, 0);
    DevLineTo(15, 0);
    DevSetWriteMode(write_mode::kXor);
    DevMoveTo(8, 0);
    DevLineTo(23, 0);  // 8..15 flip off, 16..23 flip on
    DevSetWriteMode(write_mode::kClear);
    DevMoveTo(20, 0);
    DevLineTo(21, 0);
    DevSetWriteMode(7);  // any other value sets
    DevMoveTo(30, 0);
    DevLineTo(30, 0);
  });
  std::string row;
  for (int x = 0; x < 32; ++x) row += capture.Dot(x, 0) ? '#' : '.';
  EXPECT_EQ(row, "########........####..##......#.");
}

TEST_F(DevRasterTest, PatternsRunOnAcrossCornersAndRestartAtMoves) {
  OpenWithBlocks(40, 4, 1);
  RunPage([] {
    DevSetLineStyle(line_style::kDotted, 0, 1);  // AAh: on, off, on ...
    DevMoveTo(0, 0);
    DevLineTo(4, 0);  // bits 0..4: dots at 0, 2, 4
    DevLineTo(8, 0);  // the corner dot 4 takes bit 5 (off); 5 takes bit 6 (on) ...
    DevSetLineStyle(line_style::kDashed, 0, 1);  // F0h
    DevMoveTo(0, 2);
    DevLineTo(11, 2);
    DevSetLineStyle(line_style::kUser, 0, 1);  // the user pattern is empty
    DevMoveTo(0, 3);
    DevLineTo(39, 3);
  });
  auto row = [this](int y, int n) {
    std::string s;
    for (int x = 0; x < n; ++x) s += capture.Dot(x, y) ? '#' : '.';
    return s;
  };
  EXPECT_EQ(row(0, 9), "#.#.##.#.");
  EXPECT_EQ(row(2, 12), "####....####");
  EXPECT_EQ(row(3, 40), std::string(40, '.'));
}

TEST_F(DevRasterTest, ThickLinesCoverTheirWidthAndCarryDiamondCaps) {
  OpenWithBlocks(64, 64, 1);
  RunPage([] {
    DevSetLineStyle(line_style::kSolid, 0, 4);
    DevMoveTo(10, 20);
    DevLineTo(50, 20);
  });
  // Thickness 4 gives offsets -2 .. +2: rows 18 .. 22 along the line.
  for (int y = 17; y <= 23; ++y) EXPECT_EQ(capture.Dot(30, y), y >= 18 && y <= 22) << y;
  // The caps are diamonds of half-width 2 around each end.
  EXPECT_TRUE(capture.Dot(8, 20));
  EXPECT_TRUE(capture.Dot(52, 20));
  EXPECT_FALSE(capture.Dot(7, 20));
  EXPECT_FALSE(capture.Dot(53, 20));
  EXPECT_FALSE(capture.Dot(8, 18));  // a diamond, not a square
}

TEST_F(DevRasterTest, SteepThickLinesAreWidenedAcross) {
  OpenWithBlocks(64, 64, 1);
  RunPage([] {
    DevSetLineStyle(line_style::kDotted, 0, 3);  // no caps with a pattern
    DevMoveTo(30, 10);
    DevLineTo(30, 50);
  });
  for (int x = 28; x <= 32; ++x) EXPECT_EQ(capture.Dot(x, 10), x >= 29 && x <= 31) << x;
  EXPECT_FALSE(capture.Dot(30, 9));
}

TEST_F(DevRasterTest, DrawingThicknessFallsBackToOneInLaterBands) {
  OpenWithBlocks(800, 1100, 3);
  DevSetLineStyle(line_style::kSolid, 0, 5);
  DevNextBand();
  EXPECT_EQ(DevGetLineStyle().thickness, 5);  // the stored style keeps it
  RunPage([] {
    DevMoveTo(100, 700);  // band 2
    DevLineTo(300, 700);
  });
  EXPECT_TRUE(capture.Dot(200, 700));
  EXPECT_FALSE(capture.Dot(200, 701));
}

TEST_F(DevRasterTest, AnEmptyPageSendsItsFirstBandOnly) {
  OpenWithBlocks(800, 1100, 1);
  RunPage([] {});
  EXPECT_EQ(capture.rows.size(), 163u);
  EXPECT_EQ(capture.closes, 1);
}

TEST_F(DevRasterTest, RectanglesAndOpenPolylines) {
  OpenWithBlocks(32, 32, 1);
  RunPage([] {
    DevRectangle(2, 2, 10, 8);
    const DevPoint zigzag[] = {{15, 2}, {20, 2}, {20, 8}};
    DevPolyline(zigzag);
  });
  EXPECT_TRUE(capture.Dot(2, 5));
  EXPECT_TRUE(capture.Dot(10, 5));
  EXPECT_TRUE(capture.Dot(6, 8));
  EXPECT_TRUE(capture.Dot(20, 5));
  EXPECT_FALSE(capture.Dot(17, 5));  // the polyline is not closed
}

}  // namespace
}  // namespace render_test
