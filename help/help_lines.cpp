#include "help/help_lines.h"

#include <algorithm>

#include "base/bytes.h"

namespace help {

CharCode ReadCharCode(std::string_view raw, std::size_t pos) {
  unsigned value = 0;
  std::size_t i = pos + 1;
  while (i < raw.size() && i - pos <= 3 && raw[i] >= '0' && raw[i] <= '9') {
    const unsigned next = value * 10 + static_cast<unsigned>(raw[i] - '0');
    if (next > 255) break;
    value = next;
    ++i;
  }
  return {static_cast<char>(value), i > pos + 1, i - pos};
}

namespace {

// One line under construction: the raw bytes and, for each column, where its
// bytes start, so that a tab can cut the line back to a column.
class LineBuilder {
 public:
  std::size_t columns() const { return column_starts_.size(); }

  // False (and the line marked as cut) when the line has no room left.
  bool AddColumn(std::string_view bytes) {
    if (columns() >= kMaxLineColumns || raw_.size() + bytes.size() > kMaxLineBytes) {
      cut_ = true;
      return false;
    }
    column_starts_.push_back(raw_.size());
    raw_.append(bytes);
    return true;
  }
  void AddMark(std::string_view bytes) {
    if (raw_.size() + bytes.size() > kMaxLineBytes) {
      cut_ = true;
      return;
    }
    if (bytes[0] == mark::kTarget && reference_topic_ < 0 && bytes.size() == 3) {
      reference_topic_ = base::ByteReader(bytes).U16At(1);
    }
    raw_.append(bytes);
  }
  void CutTo(std::size_t column) {
    if (column >= columns()) return;
    if (raw_.find_first_not_of(' ', column_starts_[column]) != std::string::npos) cut_ = true;
    raw_.resize(column_starts_[column]);
    column_starts_.resize(column);
    if (raw_.find(mark::kTarget) == std::string::npos) reference_topic_ = -1;
  }
  bool empty() const { return raw_.empty() && !cut_; }

  HelpLine Take() {
    HelpLine line{std::move(raw_), columns(), reference_topic_, cut_};
    raw_.clear();
    column_starts_.clear();
    reference_topic_ = -1;
    cut_ = false;
    return line;
  }

 private:
  std::string raw_;
  std::vector<std::size_t> column_starts_;
  int reference_topic_ = -1;
  bool cut_ = false;
};

class TabStops {
 public:
  // The column the text goes on at after a tab at column c.
  std::size_t StopFor(std::size_t column) {
    const std::size_t proposal = column + 5;
    for (const std::size_t stop : stops_) {
      const std::size_t distance = stop > proposal ? stop - proposal : proposal - stop;
      if (distance <= 8) return stop;
    }
    if (stops_.size() < kMaxTabStops) stops_.push_back(proposal);
    return proposal;
  }

 private:
  std::vector<std::size_t> stops_;
};

}  // namespace

HelpLines BuildHelpLines(std::string_view decoded, std::size_t free_bytes) {
  HelpLines result;
  LineBuilder line;
  TabStops tabs;
  auto finish_line = [&] {
    HelpLine done = line.Take();
    const std::size_t cost = done.raw.size() + kLineOverheadBytes;
    if (free_bytes - result.memory_bytes < cost) {
      ++result.dropped;
      return;
    }
    result.memory_bytes += cost;
    result.lines.push_back(std::move(done));
  };

  for (std::size_t i = 0; i < decoded.size();) {
    const char c = decoded[i];
    switch (c) {
      case mark::kLineEnd:
        finish_line();
        ++i;
        break;
      case mark::kTab: {
        const std::size_t stop = std::min(tabs.StopFor(line.columns()), kMaxLineColumns);
        line.CutTo(stop);
        while (line.columns() < stop && line.AddColumn(" ")) {
        }
        ++i;
        break;
      }
      case mark::kColour1:
      case mark::kColour2:
      case mark::kColour3:
      case mark::kReference:
        line.AddMark(decoded.substr(i, 1));
        ++i;
        break;
      case mark::kTarget: {
        const std::size_t size = std::min<std::size_t>(3, decoded.size() - i);
        line.AddMark(decoded.substr(i, size));
        i += size;
        break;
      }
      case mark::kCharCode: {
        const CharCode code = ReadCharCode(decoded, i);
        if (code.has_digits) {
          line.AddColumn(decoded.substr(i, code.size_bytes));
        }
        i += code.size_bytes;
        break;
      }
      default:
        line.AddColumn(decoded.substr(i, 1));
        ++i;
        break;
    }
  }
  if (!line.empty()) finish_line();
  return result;
}

}  // namespace help
