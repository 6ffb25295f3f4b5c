// kalvora --print-day DATE [--view 1..6|all] [--page N] [--json]
//         [--country 0|1|2] [--confession 0|1] [--dir DIR]
// kalvora --today: the same for today with all views.
#include <unistd.h>

#include <cstdlib>

#include "apps/common/modes.h"
#include "apps/common/report.h"
#include "apps/kalvora/browser_launch.h"
#include "apps/kalvora/date_argument.h"
#include "browser/batch_day.h"
#include "platform/program_dir.h"

namespace {

using apps::Fail;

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
      if (!v) return Fail("--view braucht 1..6 oder all");
      if (*v == "all") {
        options.modes = {1, 2, 3, 4, 5, 6};
      } else if (SmallNumber(*v, 1, 6, &n)) {
        options.modes.push_back(n);
      } else {
        return Fail("falsche Ansicht: " + *v + " (1..6 oder all)");
      }
    } else if (arg == "--page") {
      const std::string* v = value();
      if (!v || !SmallNumber(*v, 1, 3, &n)) return Fail("--page braucht 1, 2 oder 3");
      options.page = n;
    } else if (arg == "--country" || arg == "--confession") {
      const std::string* v = value();
      if (!v || !SmallNumber(*v, 0, arg == "--country" ? 2 : 1, &n))
        return Fail("falscher Wert für " + arg);
      (arg == "--country" ? options.country : options.confession) = n;
    } else if (arg == "--dir") {
      const std::string* v = value();
      if (!v) return Fail("--dir braucht einen Ordner");
      platform::SetProgramDirectory(v->back() == '/' ? *v : *v + "/");
    } else if (!have_date && arg.size() == 10 && arg[0] != '-') {
      std::string error;
      auto date = apps::DateArgument(arg, &error);
      if (!date) return Fail(error);
      options.date = *date;
      have_date = true;
    } else {
      return Fail("unbekannte Option: " + arg);
    }
  }
  if (mode == "--today") {
    if (!have_date) options.date = core::Today();
    if (options.modes.empty()) options.modes = {1, 2, 3, 4, 5, 6};
  } else if (!have_date) {
    return Fail("--print-day braucht ein DATUM");
  }
  if (options.modes.empty()) options.modes = {1};
  options.bold = !options.json && isatty(STDOUT_FILENO) && std::getenv("NO_COLOR") == nullptr;
  return browser::PrintDay(options);
}

const apps::ModeRegistration print_day(
    "--print-day",
    "DATUM [--view 1..6|all] [--page N] [--json] [--country 0|1|2] [--confession 0|1] "
    "[--dir ORDNER]: der Tag als Text, wie das Fenster ihn zeigt (Ansicht 1..6, Seite 1..3)",
    [](const apps::Args& args) { return RunDay(args, "--print-day"); });
// With window options, --today DATE only fixes the date of the browser.
const apps::ModeRegistration today("--today",
                                   "[DATUM] [--view 1..6|all] [--json] [--dir ORDNER]: der heutige "
                                   "Tag (oder DATUM) mit allen Ansichten wie --print-day",
                                   [](const apps::Args& args) {
                                     return apps::WantsWindow(args) ? apps::RunBrowser(args)
                                                                    : RunDay(args, "--today");
                                   });

}  // namespace
