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

}  // namespace apps
