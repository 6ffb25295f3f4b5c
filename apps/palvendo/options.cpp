#include "apps/palvendo/options.h"

#include <algorithm>
#include <cstdio>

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

bool IsNoCredit(const std::string& arg) {
  return arg.size() == 3 && arg[0] == '/' && (arg[1] == 'N' || arg[1] == 'n') &&
         (arg[2] == 'C' || arg[2] == 'c');
}

}  // namespace

bool ParseOptions(const apps::Args& args, const std::vector<std::string>& modes, Options* options,
                  std::string* error) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    auto value = [&](std::string* out) {
      if (i + 1 >= args.size()) {
        *error = arg + " braucht einen Wert";
        return false;
      }
      *out = args[++i];
      return true;
    };
    if (std::find(modes.begin(), modes.end(), arg) != modes.end()) continue;
    if (arg == "--headless") {
      options->headless = true;
    } else if (arg == "--without-chronicle") {
      options->without_chronicle = true;
    } else if (arg == "--with-ports") {
      options->with_ports = true;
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
        *error = "--today braucht ein Datum JJJJ-MM-TT ab 1583, nicht " + text;
        return false;
      }
      options->has_today = true;
    } else if (arg.size() > 2 && arg.compare(0, 2, "--") == 0) {
      *error = "unbekannte Option: " + arg;
      return false;
    } else if (IsNoCredit(arg)) {
      options->parameters.push_back(arg);
    } else {
      // The program knows one DOS-style parameter; any other word would
      // otherwise be passed over without a trace.
      *error = "unerwartetes Argument: " + arg + " (bekannt ist nur /NC)";
      return false;
    }
  }
  return true;
}

}  // namespace palvendo
