// kalvora --almanac FROM TO [--country 0|1|2] [--confession 0|1]
// kalvora --abroad DATE
// Batch listings of the calendar facts; no screen needed.
#include <cstdio>
#include <iostream>
#include <optional>

#include "apps/common/modes.h"
#include "core/date_parse.h"
#include "holidays/almanac.h"

namespace {

struct AlmanacOptions {
  std::vector<core::PackedDate> dates;
  int country = 0;     // the browser's default: Schweiz
  int confession = 1;  // the browser's default: Reformiert
};

int Usage(const std::string& message) {
  std::cerr << "kalvora: " << message << "\n";
  return 2;
}

// Parses dates and the two settings; an error message on failure.
std::optional<std::string> ParseAlmanacArgs(const apps::Args& args, const std::string& mode,
                                            AlmanacOptions& options) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == mode) continue;
    if (arg == "--country" || arg == "--confession") {
      if (i + 1 >= args.size()) return arg + " needs a value";
      const std::string& value = args[++i];
      int max = arg == "--country" ? 2 : 1;
      if (value.size() != 1 || value[0] < '0' || value[0] > '0' + max)
        return "bad value for " + arg + ": " + value;
      (arg == "--country" ? options.country : options.confession) = value[0] - '0';
    } else if (!arg.empty() && arg[0] == '-' && arg.size() > 1 && !std::isdigit(arg[1])) {
      return "unknown option: " + arg;
    } else {
      auto date = core::ParseDate(arg);
      if (!date) return "not a date (YYYY-MM-DD or DD.MM.YYYY): " + arg;
      if (*date < holidays::kBrowserFirstDate || *date > holidays::kBrowserLastDate)
        return "date outside 1583-01-01 ... 2299-12-31: " + arg;
      options.dates.push_back(*date);
    }
  }
  return std::nullopt;
}

int RunAlmanac(const apps::Args& args) {
  AlmanacOptions options;
  if (auto error = ParseAlmanacArgs(args, "--almanac", options)) return Usage(*error);
  if (options.dates.size() != 2) return Usage("--almanac needs FROM and TO");
  if (options.dates[1] < options.dates[0]) return Usage("FROM lies after TO");
  std::string out = holidays::AlmanacListing(options.dates[0], options.dates[1],
                                             static_cast<holidays::Country>(options.country),
                                             static_cast<holidays::Confession>(options.confession));
  std::fwrite(out.data(), 1, out.size(), stdout);
  return std::fflush(stdout) == 0 ? 0 : 1;
}

int RunAbroad(const apps::Args& args) {
  AlmanacOptions options;
  if (auto error = ParseAlmanacArgs(args, "--abroad", options)) return Usage(*error);
  if (options.dates.size() != 1) return Usage("--abroad needs one DATE");
  std::string out = holidays::AbroadListing(options.dates[0]);
  std::fwrite(out.data(), 1, out.size(), stdout);
  return std::fflush(stdout) == 0 ? 0 : 1;
}

const apps::ModeRegistration almanac("--almanac",
                                     "FROM TO [--country 0|1|2] [--confession 0|1]: one line a day",
                                     RunAlmanac);
const apps::ModeRegistration abroad("--abroad", "DATE: the holidays abroad of a day", RunAbroad);

}  // namespace
