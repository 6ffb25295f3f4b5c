// kalvora: the day browser and its batch modes.
#include "apps/common/modes.h"

int main(int argc, char** argv) {
  apps::Args args(argv + 1, argv + argc);
  return apps::RunModes("kalvora", KALVORA_VERSION, args);
}
