// palvendo's batch printing, run as a script would run it.
#include "drivers_fixture.h"
#include "render/order_form.h"
#include "stream_decoders.h"
#include "tests/support/run_program.h"

namespace drivers_test {
namespace {

using test_support::BuiltProgram;
using test_support::RunProgram;

class PrintBatchTest : public DriversTest {
 protected:
  test_support::ProgramResult Palvendo(std::vector<std::string> args) {
    args.insert(args.begin(), BuiltProgram("palvendo"));
    args.push_back("--dir");
    args.push_back(progdir);
    return RunProgram(args);
  }
  // A program directory with the fonts and the user's own files.
  void SetUp() override {
    DriversTest::SetUp();
    progdir = dir + "/prog";
    std::filesystem::create_directory(progdir);
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(KALVORA_BINARY_DIR) + "/progdir"))
      if (entry.path().extension() == ".CHR")
        std::filesystem::copy_file(entry.path(), progdir / entry.path().filename());
  }
  std::filesystem::path progdir;
};

TEST_F(PrintBatchTest, TestPageToAFileInEachLanguage) {
  struct Case {
    int type;
    const char* resolution;
    std::string_view head;
  };
  const Case cases[] = {{0, nullptr,
                         "\x1b"
                         "5"},
                        {5, "1",
                         "\x1b"
                         "E\x1b*c0F\x1b&f6X\x1b*t150R"},
                        {7, "3", "!R! RES; UNIT D; SPD 1; STR 75; "},
                        {8, nullptr, "%!PS-Adobe"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    const std::string out = dir + "/page.prn";
    std::vector<std::string> args = {"--test-print", "--printer", std::to_string(c.type),
                                     "--output", out};
    if (c.resolution) args.insert(args.end(), {"--resolution", c.resolution});
    const auto r = Palvendo(args);
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string bytes = ReadFile(out);
    EXPECT_EQ(bytes.substr(0, c.head.size()), c.head);
    if (c.type == 0) {
      // The test page of the 8-pin models is 1920 dots wide and 2640 high.
      const DecodedRaster decoded = DecodeDotMatrix(bytes, 8, 240);
      EXPECT_EQ(decoded.error, "");
      EXPECT_EQ(decoded.bands, 330);
    }
    if (c.type == 7) {
      EXPECT_EQ(CheckPrescribe(bytes), "");
    }
  }
  // Nothing is left behind in the current directory or the program directory.
  for (const auto& entry : std::filesystem::directory_iterator(progdir))
    EXPECT_EQ(entry.path().filename().string().rfind("Queue.", 0), std::string::npos);
}

TEST_F(PrintBatchTest, OrderFormToStandardOutput) {
  const auto r = Palvendo({"--order-form", "--printer", "6", "--output", "-"});
  ASSERT_EQ(r.status, 0) << r.err;
  render::PrinterConfig config;
  config.type = 6;
  EXPECT_EQ(r.out, render::OrderFormStream(config, render::OrderFormLines()));
}

TEST_F(PrintBatchTest, BadArgumentsAndUnusablePorts) {
  EXPECT_EQ(Palvendo({"--test-print"}).status, 2);
  EXPECT_EQ(Palvendo({"--test-print", "--printer", "9"}).status, 2);
  EXPECT_EQ(Palvendo({"--order-form", "--printer", "5", "--resolution", "1"}).status, 2);
  // The output cannot be written: an error, and the page is not lost.
  const auto r = Palvendo({"--order-form", "--printer", "0", "--output", dir + "/no/such/file"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("palvendo: die Seite bleibt in "), std::string::npos) << r.err;
  // The configured port (LPT 1) leads to a device that is not there.
  WriteFile(progdir / "Palvendo.Ports", "LPT1 /dev/no-such-lp\nBOGUS x\n");
  const auto sent = Palvendo({"--order-form", "--printer", "0"});
  EXPECT_EQ(sent.status, 1);
  EXPECT_NE(sent.err.find("Zeile 2: unbekannter Anschluss BOGUS"), std::string::npos) << sent.err;
  // Mapped to a plain file, the form arrives there.
  WriteFile(progdir / "Palvendo.Ports", "LPT1 " + dir + "/lpt1.prn\n");
  ASSERT_EQ(Palvendo({"--order-form", "--printer", "0"}).status, 0);
  EXPECT_EQ(ReadFile(dir + "/lpt1.prn").substr(0, 4),
            "\x12\x1b"
            "6\x1b");
}

}  // namespace
}  // namespace drivers_test
