// The page picture of render-png: what it shows, and that a write that fails
// at any point leaves an old picture at the path as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/dos_file.h"
#include "render/raster_capture.h"
#include "tests/support/test_folder.h"
#include "tools/render_png/png_writer.h"

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::uint32_t BigEndianAt(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i)
    value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

// A page of 20 x 10 dots with its top left corner inked.
render::RasterCapture SmallPage() {
  render::RasterCapture page;
  page.width_dots = 20;
  page.height_dots = 10;
  page.bytes_per_row = 3;
  page.bitmap.assign(30, 0);
  page.bitmap[0] = 0xC0;
  page.bitmap[3] = 0xC0;
  return page;
}

TEST(RasterPng, AFailedWriteLeavesTheOldPictureAsItWas) {
  const fs::path folder = testing_chronicle::FreshTestFolder("raster-png");
  const fs::path target = folder / "seite.png";
  std::ofstream(target) << "das alte Bild";
  const render::RasterCapture page = SmallPage();
  platform::FaultyDosFiles faulty(platform::SystemDosFiles());
  using Fault = platform::FaultyDosFiles::Fault;
  faulty.ArmWrite(0, Fault::kNone);
  ASSERT_TRUE(tools::WriteRasterPng(faulty, page, 2, {}, (folder / "probe.png").string()).ok());
  const int writes = faulty.writes_seen();
  ASSERT_GE(writes, 1);
  fs::remove(folder / "probe.png");
  for (Fault fault : {Fault::kFail, Fault::kShorten}) {
    for (int n = 1; n <= writes; ++n) {
      faulty.ArmWrite(n, fault);
      const base::Status written = tools::WriteRasterPng(faulty, page, 2, {}, target.string());
      ASSERT_TRUE(faulty.fired()) << n;
      EXPECT_FALSE(written.ok()) << n;
      EXPECT_EQ(written.message().rfind(target.string() + ": ", 0), 0U) << written.message();
      EXPECT_EQ(ReadAll(target), "das alte Bild");
      EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
    }
  }
  faulty.Disarm();
  // Whole, the picture replaces the old one: 2 x 2 dots are one pixel.
  ASSERT_TRUE(tools::WriteRasterPng(faulty, page, 2, {}, target.string()).ok());
  const std::string picture = ReadAll(target);
  ASSERT_GT(picture.size(), 24U);
  EXPECT_EQ(picture.substr(1, 3), "PNG");
  EXPECT_EQ(BigEndianAt(picture, 16), 10U);  // width
  EXPECT_EQ(BigEndianAt(picture, 20), 5U);   // height
  fs::remove_all(folder);
}

}  // namespace
