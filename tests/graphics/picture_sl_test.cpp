// SL pictures: pack then unpack gives the pixels back; damaged blocks are
// refused without reading past their end; drawing keeps the neighbours.
#include "graphics/picture_sl.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "browser/graphics_screen.h"
#include "graphics/picture_set.h"
#include "platform/delay.h"
#include "platform/headless_window.h"
#include "tests/graphics/test_font.h"
#include "tools/graphics/picture_pack.h"
#include "tools/graphics/picture_source.h"

namespace browser {
namespace {

graphics::Pixmap Unpacked(const std::vector<std::uint8_t>& block) {
  graphics::SlHeader header;
  std::vector<std::uint8_t> planes;
  EXPECT_TRUE(graphics::UnpackSl(block, &header, &planes).ok());
  return graphics::PlanesToPixmap(header, planes);
}

std::vector<std::uint8_t> Pack(const graphics::Pixmap& pixmap) {
  auto block = tools::PackSl(pixmap);
  EXPECT_TRUE(block.ok()) << block.message();
  return block.ok() ? *block : std::vector<std::uint8_t>{};
}

std::vector<std::filesystem::path> PictureSources() {
  std::vector<std::filesystem::path> paths;
  for (const auto& entry :
       std::filesystem::directory_iterator(std::string(KALVORA_SOURCE_DIR) + "/data/pictures"))
    if (entry.path().extension() == ".txt") paths.push_back(entry.path());
  return paths;
}

TEST(SlPicture, EveryPictureSourceSurvivesPackingAtItsSize) {
  const auto paths = PictureSources();
  ASSERT_EQ(paths.size(), static_cast<std::size_t>(graphics::kPictureCount));
  for (const auto& path : paths) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    const auto pixmap = tools::ParsePictureSource(text.str());
    ASSERT_TRUE(pixmap.ok()) << path << ": " << pixmap.message();
    const bool digit = path.filename().string().rfind("digit_", 0) == 0;
    EXPECT_EQ(pixmap->width, digit ? 20 : 15) << path;
    EXPECT_EQ(pixmap->height, digit ? 29 : 7) << path;
    const auto block = Pack(*pixmap);
    EXPECT_EQ(Unpacked(block), *pixmap) << path;
    EXPECT_LT(block.size(), graphics::kSlHeaderBytes + graphics::PixmapToPlanes(*pixmap).size())
        << path;  // it packs
  }
}

// Pictures with the structure real ones have: few colours, runs of pixels.
graphics::Pixmap RandomPicture(std::mt19937& random, int width, int height, int colours) {
  graphics::Pixmap p{width, height, {}};
  std::uniform_int_distribution<int> colour(0, colours - 1), run(1, 12);
  int current = colour(random), left = run(random);
  for (int i = 0; i < width * height; ++i) {
    if (--left == 0) current = colour(random), left = run(random);
    p.pixels.push_back(static_cast<std::uint8_t>(current));
  }
  return p;
}

TEST(SlPicture, RandomPicturesRoundTrip) {
  std::mt19937 random(4711);
  struct Size {
    int width, height, colours;
  } sizes[] = {{1, 1, 2},   {8, 3, 2},    {9, 5, 3},   {15, 7, 2},   {20, 29, 4},
               {63, 17, 5}, {640, 4, 16}, {3, 350, 2}, {100, 100, 8}};
  for (const Size& size : sizes) {
    for (int round = 0; round < 5; ++round) {
      const graphics::Pixmap picture = RandomPicture(random, size.width, size.height, size.colours);
      const auto block = tools::PackSl(picture);
      if (!block.ok()) {  // only a picture with too little repetition may be refused
        EXPECT_NE(block.message().find("repetition"), std::string::npos);
        continue;
      }
      EXPECT_EQ(Unpacked(*block), picture) << size.width << "x" << size.height;
    }
  }
}

TEST(SlPicture, PackerRefusesWhatTheFormatCannotHold) {
  std::mt19937 random(1);
  graphics::Pixmap noise{64, 64, {}};
  for (int i = 0; i < 64 * 64; ++i)
    noise.pixels.push_back(static_cast<std::uint8_t>(random() & 15));
  EXPECT_FALSE(tools::PackSl(noise).ok());
  EXPECT_FALSE(tools::PackSl(graphics::Pixmap{0, 0, {}}).ok());
  EXPECT_FALSE(tools::PackSl(graphics::Pixmap{641, 1, std::vector<std::uint8_t>(641, 0)}).ok());
  EXPECT_FALSE(tools::PackSl(graphics::Pixmap{2, 2, {0, 0, 0}}).ok());
}

TEST(SlPicture, PackerBeatsAPlainChoiceOfTables) {
  std::mt19937 random(99);
  const graphics::Pixmap picture = RandomPicture(random, 40, 40, 3);
  const auto best = Pack(picture);
  // The plain choice: the four most frequent bytes in both passes, k = 3.
  const auto planes = graphics::PixmapToPlanes(picture);
  std::array<int, 256> counts{};
  for (auto b : planes) ++counts[b];
  std::array<std::uint8_t, 4> table{};
  for (auto& entry : table) {
    const auto top = std::max_element(counts.begin(), counts.end()) - counts.begin();
    entry = static_cast<std::uint8_t>(top);
    counts[static_cast<std::size_t>(top)] = -1;
  }
  auto middle = tools::PackPass(planes, 3, table);
  middle.resize(planes.size(), 0);
  const auto plain = tools::PackPass(middle, 3, table);
  EXPECT_LE(best.size(), graphics::kSlHeaderBytes + plain.size());
}

std::vector<std::uint8_t> SmallBlock() {
  graphics::Pixmap p{12, 4, std::vector<std::uint8_t>(48, 3)};
  p.pixels[5] = 9;
  return Pack(p);
}

TEST(SlPicture, DamagedHeadersAreRefused) {
  struct Case {
    const char* what;
    std::size_t offset;
    std::uint8_t value;
    int code;
  } cases[] = {
      {"magic", 0, 'X', base::StatusCode::kWrongFormat},
      {"magic 2", 1, 'M', base::StatusCode::kWrongFormat},
      {"height 0", 2, 0, base::StatusCode::kBadData},
      {"height 512+", 3, 2, base::StatusCode::kBadData},
      {"no bytes per row", 4, 0, base::StatusCode::kBadData},
      {"too wide", 4, 81, base::StatusCode::kBadData},
      {"last byte 0", 5, 0, base::StatusCode::kBadData},
      {"last byte 9", 5, 9, base::StatusCode::kBadData},
      {"k1 4", 6, 4, base::StatusCode::kBadData},
      {"k2 1", 11, 1, base::StatusCode::kBadData},
  };
  for (const Case& c : cases) {
    auto block = SmallBlock();
    block[c.offset] = c.value;
    if (std::string(c.what) == "height 0") block[3] = 0;
    graphics::SlHeader header;
    std::vector<std::uint8_t> planes;
    EXPECT_EQ(graphics::UnpackSl(block, &header, &planes).code(), c.code) << c.what;
  }
}

TEST(SlPicture, EveryCutOfABlockIsRefused) {
  const auto block = SmallBlock();
  for (std::size_t length = 0; length < block.size(); ++length) {
    // A heap copy of exactly `length` bytes, so a read past it is caught.
    const std::vector<std::uint8_t> cut(block.begin(), block.begin() + static_cast<long>(length));
    graphics::SlHeader header;
    std::vector<std::uint8_t> planes;
    EXPECT_FALSE(graphics::UnpackSl(cut, &header, &planes).ok()) << length;
  }
  // A height that asks for more rows than the data holds runs the stream dry.
  auto taller = block;
  taller[2] = 200;
  graphics::SlHeader header;
  std::vector<std::uint8_t> planes;
  EXPECT_EQ(graphics::UnpackSl(taller, &header, &planes).code(), base::StatusCode::kTruncated);
}

TEST(SlPicture, DrawingAtAnUnalignedXKeepsTheNeighbours) {
  platform::HeadlessWindow window;
  platform::RecordingDelay delay;
  const graphics::FontSet fonts = KnownFonts();
  GraphicsScreen screen(window, delay, fonts);
  ASSERT_TRUE(screen.CheckAndSetGraphicsMode());
  screen.ClearScreen(5);
  std::mt19937 random(7);
  const graphics::Pixmap picture = RandomPicture(random, 20, 29, 4);
  const auto block = Pack(picture);
  for (int x : {13, 16, 619}) {
    screen.ClearScreen(5);
    ASSERT_TRUE(screen.DrawPicture(x, 71, block).ok());
    for (int y = 71; y < 100; ++y) {
      EXPECT_EQ(window.pages().Pixel(0, x - 1, y), 5);
      if (x + 20 < 640) {
        EXPECT_EQ(window.pages().Pixel(0, x + 20, y), 5);
      }
      for (int col = 0; col < 20; ++col)
        ASSERT_EQ(window.pages().Pixel(0, x + col, y), picture.at(col, y - 71)) << x;
    }
    EXPECT_EQ(window.pages().Pixel(0, x, 70), 5);
    EXPECT_EQ(window.pages().Pixel(0, x, 100), 5);
  }
  // A block without the magic draws nothing.
  screen.ClearScreen(5);
  auto no_magic = block;
  no_magic[0] = 0;
  EXPECT_EQ(screen.DrawPicture(0, 0, no_magic).code(), base::StatusCode::kWrongFormat);
  EXPECT_EQ(window.pages().Pixel(0, 0, 0), 5);
}

TEST(PictureSet, BuiltFileHoldsAllPicturesAndDamageIsRefused) {
  std::ifstream in(std::string(KALVORA_BINARY_DIR) + "/progdir/Kalvora.Pic", std::ios::binary);
  const std::vector<std::uint8_t> file((std::istreambuf_iterator<char>(in)),
                                       std::istreambuf_iterator<char>());
  graphics::PictureSet set;
  ASSERT_TRUE(graphics::DecodePictureSet(file, &set).ok());
  ASSERT_EQ(set.blocks.size(), static_cast<std::size_t>(graphics::kPictureCount));
  EXPECT_EQ(Unpacked(set.Digit(7)).width, 20);
  EXPECT_EQ(Unpacked(set.Zodiac(11)).height, 7);
  for (std::size_t length :
       {std::size_t{0}, std::size_t{2}, std::size_t{3}, file.size() / 2, file.size() - 1}) {
    const std::vector<std::uint8_t> cut(file.begin(), file.begin() + static_cast<long>(length));
    EXPECT_FALSE(graphics::DecodePictureSet(cut, &set).ok()) << length;
    EXPECT_TRUE(set.blocks.empty());
  }
  auto longer = file;
  longer.push_back(0);
  EXPECT_FALSE(graphics::DecodePictureSet(longer, &set).ok());
}

TEST(PictureSource, MalformedSourcesNameTheLine) {
  struct Case {
    const char* text;
    const char* message;
  } cases[] = {
      {"", "keine Bildzeilen"},
      {"; only a comment\n", "keine Bildzeilen"},
      {"00\n000\n", "Zeile 2: Zeilenlänge"},
      {"= . 15\n.x\n", "Zeile 2: Zeichen ohne Farbe"},
      {"= . 16\n", "Zeile 1: Farbe muss 0-15 sein"},
      {"=.15\n", "Zeile 1: erwartet"},
  };
  for (const Case& c : cases) {
    const auto parsed = tools::ParsePictureSource(c.text);
    EXPECT_FALSE(parsed.ok()) << c.text;
    EXPECT_NE(parsed.message().find(c.message), std::string::npos)
        << c.text << ": " << parsed.message();
  }
  const auto ok = tools::ParsePictureSource("; x\n= # 0\n= . 15\n#.\r\n.F\n");
  ASSERT_TRUE(ok.ok()) << ok.message();
  EXPECT_EQ(ok->pixels, (std::vector<std::uint8_t>{0, 15, 15, 15}));
}

}  // namespace
}  // namespace browser
