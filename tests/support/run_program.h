// Runs a program of the build (or any command) without a shell and captures its
// exit status, standard output and standard error.
#pragma once

#include <string>
#include <vector>

namespace test_support {

struct ProgramResult {
  int status = -1;  // exit status, or 128 + signal
  std::string out;
  std::string err;
};

// argv[0] is a path; input is written to the program's standard input.
ProgramResult RunProgram(const std::vector<std::string>& argv, const std::string& input = "");

// The path of a program built by this build: BuiltProgram("kalvora").
std::string BuiltProgram(const std::string& name);

}  // namespace test_support
