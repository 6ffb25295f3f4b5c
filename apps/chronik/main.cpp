// chronik: builds, dumps, checks, repairs, generates and imports the chronicle.
#include "apps/common/modes.h"

int main(int argc, char** argv) {
  apps::Args args(argv + 1, argv + argc);
  return apps::RunModes("chronik", KALVORA_VERSION, args);
}
