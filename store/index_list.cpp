#include "store/index_list.h"

#include "core/colour_roles.h"
#include "core/key_commands.h"
#include "core/names.h"
#include "core/screen_frames.h"
#include "core/screen_write.h"
#include "store/chronicle_sets.h"

namespace store {
namespace {

using core::ColourOf;
using core::Role;

constexpr std::size_t kMaxPrefix = 30;

struct Entry {
  std::string key;
  RecordRef ref = 0;
  bool operator==(const Entry&) const = default;
};

class ListState {
 public:
  ListState(core::Console& console, int x, int y, int w, int h, IdxHandle set, int key,
            std::string* record, const IndexLineCallback& line)
      : console_(console),
        x_(x),
        y_(y),
        w_(w),
        lines_(h - 4),
        set_(set),
        key_(key),
        record_(record),
        line_(line) {}

  void First() {
    Entry found{std::string(1, '\0'), 0};
    IdxFindAtLeast(set_, key_, found.ref, found.key);
    if (!IdxOk()) {
      any_ = false;
      Draw(false);
      return;
    }
    any_ = true;
    top_ = selection_ = found;
    Draw(false);
  }

  void Up() {
    if (!any_) return;
    Entry entry = selection_;
    if (!Find(entry)) return;
    IdxStepBack(set_, key_, entry.ref, entry.key);
    if (!IdxOk()) return;
    const bool was_top = selection_ == top_;
    selection_ = entry;
    if (was_top)
      ScrollBack(selection_, false);
    else
      Draw(false);
  }

  void Down() {
    if (!any_) return;
    Entry entry = selection_;
    if (!Find(entry)) return;
    const bool was_last = selection_ == last_;
    IdxStepNext(set_, key_, entry.ref, entry.key);
    if (IdxOk()) selection_ = entry;
    if (was_last) top_ = selection_;
    Draw(false);
  }

  void PageUp() {
    if (any_) ScrollBack(top_, true);
  }

  void PageDown() {
    if (!any_) return;
    top_ = last_;
    Draw(true);
  }

  void Last() {
    if (!any_) return;
    Entry entry;
    IdxResetPosition(set_, key_);
    IdxStepBack(set_, key_, entry.ref, entry.key);
    if (!IdxOk()) return;
    selection_ = entry;
    ScrollBack(selection_, false);
  }

  void TypeAhead(std::uint8_t character) {
    if (!any_) return;
    const std::string folded = core::FoldUpper(std::string(1, static_cast<char>(character)));
    if (prefix_.size() < kMaxPrefix) prefix_ += folded;
    if (JumpToPrefix()) return;
    prefix_ = folded;
    if (JumpToPrefix()) return;
    prefix_.clear();
  }

  // Positions the index on the selection and reads its record; ref 0 when empty.
  Entry Take() {
    if (!any_) return {};
    Entry entry = selection_;
    if (!Find(entry)) return {};
    if (!ReadVariableRecord(set_, entry.ref, record_)) record_->clear();
    return entry;
  }

 private:
  bool Find(Entry& entry) {
    IdxFindNear(set_, key_, entry.ref, entry.key, 0);
    return IdxOk();
  }

  bool JumpToPrefix() {
    Entry found{prefix_, 0};
    IdxFindAtLeast(set_, key_, found.ref, found.key);
    if (!IdxOk() || found.key.compare(0, prefix_.size(), prefix_) != 0) return false;
    top_ = selection_ = found;
    Draw(false);
    return true;
  }

  // The page that ends with `from` (or starts at the first entry).
  void ScrollBack(Entry from, bool by_line) {
    if (!Find(from)) return;
    for (int step = 1; step < lines_; ++step) {
      Entry before = from;
      IdxStepBack(set_, key_, before.ref, before.key);
      if (!IdxOk()) break;
      from = before;
    }
    top_ = from;
    Draw(by_line);
  }

  int Row(int line) const { return y_ + line + 2; }

  void PaintBar(int line, bool highlight) {
    core::PaintAttr(console_, x_ + 1, Row(line),
                    ColourOf(console_, highlight ? Role::kMenuBar : Role::kMenuText), w_ - 2);
  }

  void Draw(bool select_by_line) {
    int line = 1;
    bool selection_drawn = false;
    if (any_) {
      Entry entry = top_;
      Find(entry);
      while (IdxOk() && line <= lines_) {
        core::WriteField(console_, x_ + 1, Row(line), w_ - 2, ColourOf(console_, Role::kMenuText),
                         "");
        if (!ReadVariableRecord(set_, entry.ref, record_)) record_->clear();
        line_(*record_, line + 2);
        if (select_by_line && line == selection_line_) selection_ = entry;
        const bool selected = entry == selection_;
        if (selected) {
          selection_line_ = line;
          selection_drawn = true;
        }
        PaintBar(line, selected);
        last_ = entry;
        last_line_ = line;
        ++line;
        IdxStepNext(set_, key_, entry.ref, entry.key);
      }
      if (!selection_drawn && line > 1) {
        selection_ = last_;
        selection_line_ = last_line_;
        PaintBar(last_line_, true);
      }
    }
    for (; line <= lines_; ++line)
      core::WriteField(console_, x_ + 1, Row(line), w_ - 2, ColourOf(console_, Role::kMenuText),
                       "");
  }

  core::Console& console_;
  int x_, y_, w_, lines_;
  IdxHandle set_;
  int key_;
  std::string* record_;
  const IndexLineCallback& line_;
  bool any_ = false;
  Entry top_, selection_, last_;
  int selection_line_ = 1, last_line_ = 1;
  std::string prefix_;
};

}  // namespace

int IndexList(core::Console& console, std::string_view title, int x, int y, int w, int h,
              IdxHandle set, int key, std::string* record, RecordRef* ref, std::string* key_out,
              const IndexLineCallback& line) {
  core::OpenDialogFrame(console, title, x, y, w, h);
  ListState list(console, x, y, w, h, set, key, record, line);
  list.First();
  for (;;) {
    const core::Command command = core::ReadCommand(console);
    switch (command.code) {
      case core::cmd::kUp:
        list.Up();
        break;
      case core::cmd::kDown:
        list.Down();
        break;
      case core::cmd::kPgUp:
        list.PageUp();
        break;
      case core::cmd::kPgDn:
        list.PageDown();
        break;
      case core::cmd::kCtrlPgUp:
        list.First();
        break;
      case core::cmd::kCtrlPgDn:
        list.Last();
        break;
      case core::cmd::kChar:
        if (command.character != 0) list.TypeAhead(command.character);
        break;
      case core::cmd::kEnter: {
        const Entry taken = list.Take();
        *ref = taken.ref;
        *key_out = taken.key;
        return command.code;
      }
      case core::cmd::kEsc:
        return command.code;
      default:
        break;
    }
  }
}

}  // namespace store
