// kalvora --print-day DATE [--view 1..6|all] [--page N] [--json]
//         [--country 0|1|2] [--confession 0|1] [--dir DIR]
// kalvora --today: the same for today with all views.
#include <unistd.h>

#include <cstdlib>
#include <iostream>

#include "apps/common/modes.h"
#include "apps/kalvora/browser_launch.h"
#include "browser/batch_day.h"
#include "core/date_parse.h"
#include "holidays/almanac.h"
#include "platform/program_dir.h"

namespace {

int Fail(const std::string& message) {
  std::cerr << "kalvora: " << message << "\n";
  return 2;
}

bool SmallNumber(const std::string& text, int low, int high, int* value) {
  if (text.empty() || text.size() > 3) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  *value = std::atoi(text.c_str());
  return *value >= low && *value <= high;
}

int RunDay(const apps::Args& args, const std::string& mode) {
  browser::PrintDayOptions options;
  bool have_date = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    auto value = [&]() -> const std::string* { return i + 1 < args.size() ? &args[++i] : nullptr; };
    int n = 0;
    if (arg == mode) {
      continue;
    } else if (arg == "--json") {
      options.json = true;
    } else if (arg == "--view") {
      const std::string* v = value();
      if (!v) return Fail("--view needs 1..6 or all");
      if (*v == "all") {
        options.modes = {1, 2, 3, 4, 5, 6};
      } else if (SmallNumber(*v, 1, 6, &n)) {
        options.modes.push_back(n);
      } else {
        return Fail("bad view: " + *v);
      }
    } else if (arg == "--page") {
      const std::string* v = value();
      if (!v || !SmallNumber(*v, 1, 3, &n)) return Fail("--page needs 1, 2 or 3");
      options.page = n;
    } else if (arg == "--country" || arg == "--confession") {
      const std::string* v = value();
      if (!v || !SmallNumber(*v, 0, arg == "--country" ? 2 : 1, &n))
        return Fail("bad value for " + arg);
      (arg == "--country" ? options.country : options.confession) = n;
    } else if (arg == "--dir") {
      const std::string* v = value();
      if (!v) return Fail("--dir needs a folder");
      platform::SetProgramDirectory(v->back() == '/' ? *v : *v + "/");
    } else if (!have_date && arg.size() == 10 && arg[0] != '-') {
      auto date = core::ParseDate(arg);
      if (!date) return Fail("not a date (YYYY-MM-DD or DD.MM.YYYY): " + arg);
      if (*date < holidays::kBrowserFirstDate || *date > holidays::kBrowserLastDate)
        return Fail("date outside 1583-01-01 ... 2299-12-31: " + arg);
      options.date = *date;
      have_date = true;
    } else {
      return Fail("unknown option: " + arg);
    }
  }
  if (mode == "--today") {
    if (!have_date) options.date = core::Today();
    if (options.modes.empty()) options.modes = {1, 2, 3, 4, 5, 6};
  } else if (!have_date) {
    return Fail("--print-day needs a DATE");
  }
  if (options.modes.empty()) options.modes = {1};
  options.bold = !options.json && isatty(STDOUT_FILENO) && std::getenv("NO_COLOR") == nullptr;
  return browser::PrintDay(options);
}

const apps::ModeRegistration print_day(
    "--print-day", "DATE [--view 1..6|all] [--page N] [--json] [--dir DIR]: the day as the window shows it",
    [](const apps::Args& args) { return RunDay(args, "--print-day"); });
// With window options, --today DATE only fixes the date of the browser.
const apps::ModeRegistration today("--today", "this day in history: --print-day for today, all views",
                                   [](const apps::Args& args) {
                                     return apps::WantsWindow(args) ? apps::RunBrowser(args)
                                                                    : RunDay(args, "--today");
                                   });

}  // namespace
