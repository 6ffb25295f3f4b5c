// Fuzz target for the port map reader and for the printer settings taken from
// a settings record: every value must come out within its table.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "platform/port_map.h"
#include "render/printer_types.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  platform::PortMap map;
  std::vector<std::string> problems;
  platform::ParsePortMap(std::string_view(reinterpret_cast<const char*>(data), size), &map,
                         &problems);
  if (!map.queue.empty() && !platform::ValidQueueName(map.queue)) std::abort();
  // A parallel port led to a queue by name never names one that lp could
  // take for an option.
  for (const std::string& value : map.parallel) {
    std::string queue;
    if (platform::IsQueueValue(value, &queue) && !queue.empty() && !platform::ValidQueueName(queue))
      std::abort();
  }

  store::PrinterSettings settings{};
  for (std::size_t i = 0; i < size && i < settings.bytes.size(); ++i) settings.bytes[i] = data[i];
  settings.pdf_output = size > 0 && (data[0] & 1);
  const render::PrinterConfig config = render::PrinterConfigOf(settings);
  if (render::LayoutType(config) != (config.pdf ? 8 : config.type)) std::abort();
  if (config.type < 0 || config.type > 8 || config.port < 0 || config.port > 7 ||
      config.parity > 2 || config.baud > 7 || config.resolution > 3)
    std::abort();
  render::SerialParameterByte(config);
  render::TypeOutputName(config.type);
  render::PortName(config.port);
  return 0;
}
