#include "apps/common/report.h"

#include <iostream>

#include "core/option_parser.h"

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
  return core::UnknownArgument(arg);
}

}  // namespace apps
