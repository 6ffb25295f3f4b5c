#include "apps/palvendo/options.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace palvendo {
namespace {

bool ParseDate(const std::string& text, platform::CivilDate* date) {
  int year = 0, month = 0, day = 0;
  char tail = 0;
  if (std::sscanf(text.c_str(), "%4d-%2d-%2d%c", &year, &month, &day, &tail) != 3) return false;
  if (year < 1583 || month < 1 || month > 12 || day < 1 || day > 31) return false;
  *date = {year, month, day};
  return true;
}

}  // namespace

bool ParseOptions(const apps::Args& args, const std::vector<std::string>& modes, Options* options,
                  std::string* error) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    auto value = [&](std::string* out) {
      if (i + 1 >= args.size()) {
        *error = arg + " needs a value";
        return false;
      }
      *out = args[++i];
      return true;
    };
    if (std::find(modes.begin(), modes.end(), arg) != modes.end()) continue;
    if (arg == "--headless") {
      options->headless = true;
    } else if (arg == "--monochrome") {
      options->monochrome = true;
    } else if (arg == "--keys") {
      if (!value(&options->keys)) return false;
      options->has_keys = true;
      options->headless = true;
    } else if (arg == "--screen-dump") {
      if (!value(&options->screen_dump)) return false;
    } else if (arg == "--dir") {
      if (!value(&options->directory)) return false;
    } else if (arg == "--today") {
      std::string text;
      if (!value(&text)) return false;
      if (!ParseDate(text, &options->today)) {
        *error = "--today wants a date YYYY-MM-DD from 1583 on, not " + text;
        return false;
      }
      options->has_today = true;
    } else if (arg.size() > 2 && arg.compare(0, 2, "--") == 0) {
      *error = "unknown option " + arg;
      return false;
    } else {
      options->parameters.push_back(arg);
    }
  }
  return true;
}

std::string ProgramDirectory() {
  std::error_code ignored;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ignored);
  if (exe.empty()) return ".";
  return exe.parent_path().string();
}

std::string FindInDirectory(const std::string& directory, const std::string& name) {
  namespace fs = std::filesystem;
  auto fold = [](std::string text) {
    for (char& c : text)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
  };
  fs::path plain = fs::path(directory) / name;
  std::error_code ec;
  if (fs::exists(plain, ec)) return plain.string();
  std::string wanted = fold(name);
  for (const fs::directory_entry& entry : fs::directory_iterator(directory, ec))
    if (fold(entry.path().filename().string()) == wanted) return entry.path().string();
  return plain.string();
}

}  // namespace palvendo
