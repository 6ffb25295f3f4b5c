#include "render/driver_call.h"

namespace render {
namespace {
DriverEntry* g_raster = nullptr;
DriverEntry* g_vector = nullptr;
}  // namespace

void HookRasterDriver(DriverEntry* driver) {
  g_raster = driver;
}
void HookVectorDriver(DriverEntry* driver) {
  g_vector = driver;
}
DriverEntry* RasterDriver() {
  return g_raster;
}
DriverEntry* VectorDriver() {
  return g_vector;
}

}  // namespace render
