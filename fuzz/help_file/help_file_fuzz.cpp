// Feeds arbitrary bytes to the help file readers: the sheet printer's file
// (header, titles, index, topic records, packed texts, line building and the
// drawing of lines) and the browser's file of packed records.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "help/browser_help.h"
#include "help/help_draw.h"
#include "help/help_file.h"
#include "help/help_lines.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  {
    help::MemoryHelpSource source(bytes);
    help::HelpFile file;
    if (file.Open(source) == help::HelpError::kNone) {
      const int slots = file.header().topic_slots;
      for (const int topic : file.IndexTopics().value_or(std::vector<int>())) {
        (void)file.Title(topic);
      }
      for (int topic = 0; topic <= std::min(slots + 1, 64); ++topic) {
        (void)file.Title(topic);
        if (file.CheckTopic(topic) != help::HelpError::kNone) continue;
        std::string packed;
        if (file.ReadTopic(topic, 1 << 16, packed) != help::HelpError::kNone) continue;
        const help::HelpLines lines =
            help::BuildHelpLines(help::DecodeHelpText(file.header().table, packed), 1 << 20);
        for (const help::HelpLine& line : lines.lines) {
          (void)help::LineRuns(line, help::HelpColours{}, true, help::kMaxLineColumns);
        }
      }
    }
  }
  {
    help::BrowserHelpFile file;
    file.Open(std::make_unique<help::MemoryHelpSource>(bytes));
    for (std::size_t page = 0; page <= std::min<std::size_t>(file.PageCount() + 1, 8); ++page) {
      (void)file.Page(page);
    }
  }
  return 0;
}
