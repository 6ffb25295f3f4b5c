// chr-build: turns Hershey faces into the programs' stroked-font files.
// usage: chr-build HERSHEY_DIR OUT_DIR
// Writes OUT_DIR/<NAME>.CHR for every font of the font table, each through a
// temporary file renamed into place. Exit 1 with a message on any failure.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tools/fonts/font_design.h"

namespace {

bool ReadText(const std::filesystem::path& path, std::string* text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream all;
  all << in.rdbuf();
  *text = all.str();
  return true;
}

bool WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  const std::filesystem::path temp = path.string() + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out) return false;
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  return !ec;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "chr-build: Aufruf: chr-build HERSHEY_ORDNER ZIELORDNER\n");
    return 2;
  }
  const std::filesystem::path source_dir = argv[1];
  const std::filesystem::path out_dir = argv[2];
  std::error_code ec;
  std::filesystem::create_directories(out_dir, ec);
  for (const tools::FontDesign& design : tools::FontDesigns()) {
    std::string text, error;
    std::vector<tools::HersheyGlyph> glyphs;
    const auto source = source_dir / design.hershey_file;
    if (!ReadText(source, &text)) {
      std::fprintf(stderr, "chr-build: kann %s nicht lesen\n", source.c_str());
      return 1;
    }
    if (!tools::ParseHershey(text, &glyphs, &error)) {
      std::fprintf(stderr, "chr-build: %s: %s\n", source.c_str(), error.c_str());
      return 1;
    }
    render::ChrFontSource font;
    std::vector<std::uint8_t> bytes;
    if (!tools::BuildChrFont(design, glyphs, &font, &error) ||
        !render::EncodeChrFont(font, &bytes, &error)) {
      std::fprintf(stderr, "chr-build: %s: %s\n", design.file_name, error.c_str());
      return 1;
    }
    const auto target = out_dir / (std::string(design.file_name) + ".CHR");
    if (!WriteFile(target, bytes)) {
      std::fprintf(stderr, "chr-build: kann %s nicht schreiben\n", target.c_str());
      return 1;
    }
  }
  return 0;
}
