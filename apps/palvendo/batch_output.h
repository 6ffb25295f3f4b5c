// Where the printer bytes of a batch run (--print, --test-print) go: to the
// file of --output, to standard output for "-" or when --output is missing.
// Printer bytes never go to a terminal: they would garble it and print
// nothing.
#pragma once

#include <string>

namespace palvendo {

// The output of the run: the --output value, or "-" when none was given.
std::string BatchOutputOf(const std::string& given);

// True (after a message on standard error that says where the output goes
// and how to choose it) when `output` is standard output and that is a
// terminal.
bool RefusedAsTerminal(const std::string& output);

}  // namespace palvendo
