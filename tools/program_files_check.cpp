#include "tools/program_files_check.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "core/packed_text.h"
#include "graphics/font_set.h"
#include "graphics/picture_set.h"
#include "help/browser_help.h"
#include "help/help_file.h"
#include "help/help_source.h"
#include "render/chr_format.h"
#include "render/fonts.h"
#include "store/program_files.h"
#include "store/whole_file.h"

namespace tools {
namespace {

constexpr std::size_t kLargestProgramFile = 16u * 1024 * 1024;

enum class Loaded { kMissing, kUnreadable, kRead };

Loaded Load(platform::DosFileLayer& files, const std::string& path,
            std::vector<std::uint8_t>* bytes) {
  const base::StatusOr<std::string> read = store::ReadFileStart(files, path, kLargestProgramFile);
  if (!read.ok())
    return read.status().Is(base::StatusCode::kNotFound) ? Loaded::kMissing : Loaded::kUnreadable;
  bytes->assign(read->begin(), read->end());
  return Loaded::kRead;
}

// Reads one file and hands it to its decoder; what came of it goes into the report.
template <typename Decode>
void CheckOne(platform::DosFileLayer& files, const std::string& folder, const std::string& name,
              Decode decode, CheckReport* report) {
  std::vector<std::uint8_t> bytes;
  switch (Load(files, store::ProgramFilePath(folder + "/", name), &bytes)) {
    case Loaded::kMissing:
      report->summary.push_back(name + ": nicht vorhanden");
      return;
    case Loaded::kUnreadable:
      report->findings.push_back(name + ": nicht lesbar");
      return;
    case Loaded::kRead:
      break;
  }
  if (bytes.empty()) {
    report->findings.push_back(name + ": leer");
  } else if (!decode(bytes)) {
    report->findings.push_back(name + ": beschädigt");
  } else {
    report->summary.push_back(name + ": " + std::to_string(bytes.size()) + " Bytes, lesbar");
  }
}

// The sheet printer's help: every topic must lie inside the file.
bool HelpFileReadable(const std::vector<std::uint8_t>& bytes) {
  help::MemoryHelpSource source(std::string(bytes.begin(), bytes.end()));
  help::HelpFile file;
  if (file.Open(source) != help::HelpError::kNone) return false;
  std::string packed;
  for (int topic = 1; topic <= file.header().topic_slots; ++topic) {
    if (file.CheckTopic(topic) != help::HelpError::kNone) continue;  // an unused slot
    if (file.ReadTopic(topic, 65535, packed) != help::HelpError::kNone) return false;
  }
  return true;
}

// The browser's help: whole records whose packed lines fit and unpack whole.
bool BrowserHelpReadable(const std::vector<std::uint8_t>& bytes) {
  if (bytes.size() % help::kBrowserHelpRecordBytes != 0) return false;
  for (std::size_t at = 0; at < bytes.size(); at += help::kBrowserHelpRecordBytes) {
    const std::size_t length = bytes[at];
    if (length > help::kBrowserHelpPackedBytes) return false;
    const std::string_view packed(reinterpret_cast<const char*>(bytes.data()) + at + 1, length);
    if (!core::PackedTextWhole(packed)) return false;
  }
  return true;
}

}  // namespace

void CheckProgramFiles(platform::DosFileLayer& files, const std::string& folder,
                       CheckReport* report) {
  for (int number = 1; number <= render::kHighestFont; ++number) {
    const char* base = render::FontEntry(number).file_name;
    if (base[0] == '\0') continue;
    CheckOne(
        files, folder, std::string(base) + ".CHR",
        [](const std::vector<std::uint8_t>& bytes) {
          render::ChrLayout layout;
          return render::ParseChrFont(bytes, &layout) == 0 && render::ChrGlyphsWhole(bytes, layout);
        },
        report);
  }
  CheckOne(
      files, folder, "Kalvora.Fnt",
      [](const std::vector<std::uint8_t>& bytes) {
        graphics::FontSet fonts;
        return graphics::DecodeFontSet(bytes, &fonts).ok();
      },
      report);
  CheckOne(
      files, folder, "Kalvora.Pic",
      [](const std::vector<std::uint8_t>& bytes) {
        graphics::PictureSet pictures;
        return graphics::DecodePictureSet(bytes, &pictures).ok();
      },
      report);
  CheckOne(files, folder, "Kalvora.Hlp", BrowserHelpReadable, report);
  CheckOne(files, folder, "Palvendo.Hlp", HelpFileReadable, report);
}

}  // namespace tools
