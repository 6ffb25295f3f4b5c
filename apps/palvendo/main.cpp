// palvendo: the sheet printer.
#include "apps/common/modes.h"

int main(int argc, char** argv) {
  apps::Args args(argv + 1, argv + argc);
  return apps::RunModes("palvendo", KALVORA_VERSION, args);
}
