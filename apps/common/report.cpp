#include "apps/common/report.h"

#include <iostream>

namespace apps {
namespace {
std::string& Name() {
  static std::string name = "kalvora";
  return name;
}
bool& Spoke() {
  static bool spoke = false;
  return spoke;
}
}  // namespace

void SetProgramName(std::string_view name) {
  Name() = name;
}

const std::string& ProgramName() {
  return Name();
}

void Report(std::string_view message) {
  std::cerr << Name() << ": " << message << "\n";
  Spoke() = true;
}

bool Reported() {
  return Spoke();
}

int Fail(std::string_view message, int status) {
  Report(message);
  return status;
}

std::string UnknownArgument(std::string_view arg) {
  const bool option = arg.size() > 1 && arg[0] == '-';
  return (option ? "unbekannte Option: " : "unerwartetes Argument: ") + std::string(arg);
}

}  // namespace apps
