// chronik generate SRC --persons N --events M [--seed S]
#include <charconv>

#include "apps/chronik/command_line.h"
#include "apps/common/option_parser.h"
#include "apps/common/report.h"
#include "platform/dos_file.h"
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
  auto count = [](const std::string& name, std::uint64_t* target, bool* given) {
    return [name, target, given](const std::string& value) -> Refusal {
      if (!Number(value, target)) return core::Refuse(name + " braucht eine Zahl");
      *given = true;
      return {};
    };
  };
  bool have_seed = false;
  OptionParser parser;
  parser
      .Value("--persons", count("--persons", &persons, &have_persons),
             "--persons braucht eine Zahl")
      .Value("--events", count("--events", &events, &have_events), "--events braucht eine Zahl")
      .Value("--seed", count("--seed", &seed, &have_seed), "--seed braucht eine Zahl")
      .Words([&folder](const std::string& arg) -> Refusal {
        if (!folder.empty() || (!arg.empty() && arg[0] == '-'))
          return core::Refuse(UnknownArgument(arg));
        folder = arg;
        return {};
      });
  // args[0] is the command word.
  if (Refusal refusal = parser.Parse(args, 1); !refusal.ok()) {
    Report(refusal.message());
    return Fail(kUsage, kExitUsage);
  }
  if (folder.empty() || !have_persons || !have_events) return Fail(kUsage, kExitUsage);
  tools::ChronicleSource source = tools::GenerateChronicleSource(persons, events, seed);
  if (const base::Status written =
          tools::WriteChronicleSource(platform::SystemDosFiles(), folder, source);
      !written.ok())
    return Fail(written.message(), kExitBadInput);
  return kExitOk;
}

ModeRegistration generate_registration(
    "generate",
    "generate QUELLEN --persons N --events M [--seed S]: schreibt erfundene Quellen mit N Personen "
    "und M Ereignissen (S: Startwert des Zufalls)",
    RunGenerate);

}  // namespace
}  // namespace apps
