// fixed_text_compiler OUTPUT.cpp SOURCE...
// Turns the fixed-text sources (NAME.txt tables, NAME.screen screens) into one C++
// source that defines sheets::fixed::kName for each, in stored form. A source
// named palvendo_closing.screen becomes kPalvendoClosing.
#include <fstream>
#include <iostream>
#include <sstream>

#include "tools/fixed_texts/fixed_texts_source.h"

namespace {

std::string TableName(const std::string& path) {
  std::string base = path.substr(path.find_last_of('/') + 1);
  base = base.substr(0, base.find('.'));
  std::string name;
  bool upper = true;
  for (char c : base) {
    if (c == '_' || c == '-') {
      upper = true;
      continue;
    }
    name += upper && c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    upper = false;
  }
  return name;
}

bool EndsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: fixed_text_compiler OUTPUT.cpp SOURCE...\n";
    return 2;
  }
  std::string out = "// Made by fixed_text_compiler from data/texts; do not edit.\n"
                    "#include \"sheets/fixed_texts.h\"\n\nnamespace sheets::fixed {\n";
  for (int i = 2; i < argc; ++i) {
    std::string path = argv[i];
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      std::cerr << path << ": cannot be read\n";
      return 1;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    std::vector<std::uint8_t> bytes;
    tools::FixedTextResult result;
    if (EndsWith(path, ".screen")) {
      core::CompressedScreen image;
      result = tools::ReadScreen(buffer.str(), &image);
      bytes = image;
    } else {
      std::vector<core::Text> texts;
      result = tools::ReadTextTable(buffer.str(), &texts);
      bytes = tools::StoreTextTable(texts);
    }
    if (!result.ok()) {
      std::cerr << path << ": " << result.error << "\n";
      return 1;
    }
    out += "\n" + tools::CppTable(TableName(path), bytes);
  }
  out += "\n}  // namespace sheets::fixed\n";
  std::string temporary = std::string(argv[1]) + ".tmp";
  std::ofstream file(temporary, std::ios::binary);
  file << out;
  file.close();
  if (!file || std::rename(temporary.c_str(), argv[1]) != 0) {
    std::cerr << argv[1] << ": cannot be written\n";
    return 1;
  }
  return 0;
}
