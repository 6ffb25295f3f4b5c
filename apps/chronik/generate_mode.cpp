// chronik generate SRC --persons N --events M [--seed S]
#include <charconv>
#include <iostream>

#include "apps/chronik/command_line.h"
#include "tools/chronicle_generate.h"

namespace apps {
namespace {

bool Number(const std::string& text, std::uint64_t* value) {
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), *value);
  return error == std::errc() && end == text.data() + text.size();
}

int RunGenerate(const Args& args) {
  const char* usage = "usage: chronik generate SRC --persons N --events M [--seed S]\n";
  std::string folder;
  std::uint64_t persons = 0, events = 0, seed = 1;
  bool have_persons = false, have_events = false;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    std::uint64_t* target = arg == "--persons" ? &persons
                            : arg == "--events" ? &events
                            : arg == "--seed"   ? &seed
                                                : nullptr;
    if (target != nullptr) {
      if (i + 1 >= args.size() || !Number(args[i + 1], target)) {
        std::cerr << "chronik: " << arg << " needs a number\n" << usage;
        return kExitUsage;
      }
      have_persons = have_persons || arg == "--persons";
      have_events = have_events || arg == "--events";
      ++i;
    } else if (folder.empty() && (arg.empty() || arg[0] != '-')) {
      folder = arg;
    } else {
      std::cerr << "chronik: unexpected argument " << arg << "\n" << usage;
      return kExitUsage;
    }
  }
  if (folder.empty() || !have_persons || !have_events) {
    std::cerr << usage;
    return kExitUsage;
  }
  tools::ChronicleSource source = tools::GenerateChronicleSource(persons, events, seed);
  if (!tools::WriteChronicleSource(folder, source)) {
    std::cerr << "chronik: " << folder << ": cannot be written\n";
    return kExitBadInput;
  }
  return kExitOk;
}

ModeRegistration generate_registration(
    "generate", "generate SRC --persons N --events M [--seed S]: write synthetic sources", RunGenerate);

}  // namespace
}  // namespace apps
