// chronik generate SRC --persons N --events M [--seed S]
#include <charconv>

#include "apps/chronik/command_line.h"
#include "apps/common/report.h"
#include "tools/chronicle_generate.h"

namespace apps {
namespace {

constexpr const char* kUsage = "Aufruf: chronik generate QUELLEN --persons N --events M [--seed S]";

bool Number(const std::string& text, std::uint64_t* value) {
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), *value);
  return error == std::errc() && end == text.data() + text.size();
}

int RunGenerate(const Args& args) {
  std::string folder;
  std::uint64_t persons = 0, events = 0, seed = 1;
  bool have_persons = false, have_events = false;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    std::uint64_t* target = arg == "--persons"  ? &persons
                            : arg == "--events" ? &events
                            : arg == "--seed"   ? &seed
                                                : nullptr;
    if (target != nullptr) {
      if (i + 1 >= args.size() || !Number(args[i + 1], target)) {
        Report(arg + " braucht eine Zahl");
        return Fail(kUsage, kExitUsage);
      }
      have_persons = have_persons || arg == "--persons";
      have_events = have_events || arg == "--events";
      ++i;
    } else if (folder.empty() && (arg.empty() || arg[0] != '-')) {
      folder = arg;
    } else {
      Report(UnknownArgument(arg));
      return Fail(kUsage, kExitUsage);
    }
  }
  if (folder.empty() || !have_persons || !have_events) return Fail(kUsage, kExitUsage);
  tools::ChronicleSource source = tools::GenerateChronicleSource(persons, events, seed);
  if (!tools::WriteChronicleSource(folder, source))
    return Fail("kann " + folder + " nicht schreiben", kExitBadInput);
  return kExitOk;
}

ModeRegistration generate_registration(
    "generate",
    "generate QUELLEN --persons N --events M [--seed S]: schreibt erfundene Quellen mit N Personen "
    "und M Ereignissen (S: Startwert des Zufalls)",
    RunGenerate);

}  // namespace
}  // namespace apps
