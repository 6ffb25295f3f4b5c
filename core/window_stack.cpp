#include "core/window_stack.h"

#include <new>
#include <optional>

#include "core/console.h"
#include "core/signals.h"
#include "platform/memory_budget.h"

namespace core {
namespace {

constexpr std::size_t kMinRun = 6;
constexpr std::size_t kMaxRun = 0x7F + kMinRun;
constexpr std::size_t kMaxLiteral = 0x80;

std::size_t RunLength(const std::uint8_t* bytes, std::size_t count, std::size_t at) {
  std::size_t length = 1;
  while (at + length < count && length < kMaxRun && bytes[at + length] == bytes[at]) ++length;
  return length;
}

}  // namespace

void CompressRuns(const std::uint8_t* bytes, std::size_t count, CompressedScreen* out) {
  std::size_t i = 0;
  while (i < count) {
    std::size_t run = RunLength(bytes, count, i);
    if (run >= kMinRun) {
      out->push_back(static_cast<std::uint8_t>(0x80 + run - kMinRun));
      out->push_back(bytes[i]);
      i += run;
      continue;
    }
    // A literal reaches up to the next run of kMinRun equal bytes.
    std::size_t start = i;
    while (i < count && i - start < kMaxLiteral && RunLength(bytes, count, i) < kMinRun) ++i;
    out->push_back(static_cast<std::uint8_t>(i - start - 1));
    out->insert(out->end(), bytes + start, bytes + i);
  }
}

bool ExpandRuns(const std::uint8_t* data, std::size_t size, std::size_t* pos, std::size_t count,
                std::vector<std::uint8_t>* out) {
  std::size_t produced = 0;
  while (produced < count) {
    if (*pos >= size) return false;
    std::uint8_t token = data[(*pos)++];
    if (token >= 0x80) {
      std::size_t run = token - 0x80 + kMinRun;
      if (*pos >= size || produced + run > count) return false;
      out->insert(out->end(), run, data[(*pos)++]);
      produced += run;
    } else {
      std::size_t literal = token + 1u;
      if (literal > size - *pos || produced + literal > count) return false;
      out->insert(out->end(), data + *pos, data + *pos + literal);
      *pos += literal;
      produced += literal;
    }
  }
  return true;
}

CompressedScreen CompressScreen(const platform::TextScreen& screen, int column, int row, int width,
                                int height) {
  CompressedScreen image = {static_cast<std::uint8_t>(column), static_cast<std::uint8_t>(row),
                            static_cast<std::uint8_t>(width), static_cast<std::uint8_t>(height)};
  std::vector<std::uint8_t> characters, attributes;
  for (int y = row; y < row + height; ++y)
    for (int x = column; x < column + width; ++x) {
      characters.push_back(screen.At(x, y).character);
      attributes.push_back(screen.At(x, y).attribute);
    }
  CompressRuns(characters.data(), characters.size(), &image);
  CompressRuns(attributes.data(), attributes.size(), &image);
  return image;
}

bool ExpandScreen(const std::uint8_t* data, std::size_t size, platform::TextScreen* screen) {
  if (size < 4) return false;
  int column = data[0], row = data[1], width = data[2], height = data[3];
  if (column < 1 || row < 1 || width < 1 || height < 1 ||
      column + width - 1 > platform::kScreenColumns || row + height - 1 > platform::kScreenRows)
    return false;
  auto count = static_cast<std::size_t>(width * height);
  std::size_t pos = 4;
  std::vector<std::uint8_t> characters, attributes;
  if (!ExpandRuns(data, size, &pos, count, &characters) ||
      !ExpandRuns(data, size, &pos, count, &attributes) || pos != size)
    return false;
  std::size_t i = 0;
  for (int y = row; y < row + height; ++y)
    for (int x = column; x < column + width; ++x, ++i)
      screen->At(x, y) = {characters[i], attributes[i]};
  return true;
}

bool SaveScreen(Console& console) {
  auto& stack = console.saved_windows;
  try {
    CompressedScreen image =
        CompressScreen(console.screen(), 1, 1, platform::kScreenColumns, platform::kScreenRows);
    if (platform::ReserveMemory(image.size())) {
      stack.emplace_back(std::move(image));
      return true;
    }
  } catch (const std::bad_alloc&) {
  }
  ErrorBeep(console.speaker());
  stack.emplace_back(std::nullopt);
  return false;
}

bool RestoreScreen(Console& console) {
  auto& stack = console.saved_windows;
  if (stack.empty()) return false;
  std::optional<CompressedScreen> image = std::move(stack.back());
  stack.pop_back();
  if (!image) return false;
  platform::ReleaseMemory(image->size());
  ExpandScreen(image->data(), image->size(), &console.screen());
  return true;
}

std::size_t SavedScreens(const Console& console) {
  return console.saved_windows.size();
}

void ClearWindowStack(Console& console) {
  for (const auto& image : console.saved_windows)
    if (image) platform::ReleaseMemory(image->size());
  console.saved_windows.clear();
}

bool ShowStoredScreen(Console& console, const std::uint8_t* data, std::size_t size) {
  return ExpandScreen(data, size, &console.screen());
}

}  // namespace core
