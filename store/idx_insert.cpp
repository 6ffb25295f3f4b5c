// Insertion into the B-tree of a key: a full page first shares with a
// neighbour under the same parent, and splits only when that one is full too.
#include <algorithm>

#include "store/idx_tree.h"

namespace store {
namespace {

// A full page with item inserted after its entry below holds 63 entries in
// order, "ordered" here; they are moved straight from the page (entries lie
// back to back, so a run of them is one copy).
Entry OrderedAt(const PageView& full, int below, const Entry& item, int position) {
  if (position == below) return item;
  return GetEntry(full, position < below ? position + 1 : position);
}

// Copies ordered entries [from, to) to dst, a buffer other than the full page's.
void CopyOrdered(std::uint8_t* dst, const PageView& full, int below, const Entry& item, int from,
                 int to) {
  int position = from;
  if (position < below && position < to) {
    const int end = std::min(to, below);
    std::memcpy(dst, full.entry(position + 1), full.Span(end - position));
    dst += full.Span(end - position);
    position = end;
  }
  if (position == below && position < to) {
    std::memcpy(dst, item.bytes, full.Span(1));
    dst += full.Span(1);
    ++position;
  }
  if (position < to) std::memcpy(dst, full.entry(position), full.Span(to - position));
}

// Leaves the first keep ordered entries in the full page (keep <= 62).
void KeepFirstOrdered(PageView& full, int below, const Entry& item, int keep) {
  if (below < keep) {
    std::memmove(full.entry(below + 2), full.entry(below + 1), full.Span(keep - 1 - below));
    PutEntry(full, below + 1, item);
  }
  full.set_count(keep);
}

// Leaves the ordered entries from first on in the full page, moved to its front.
void KeepLastOrdered(PageView& full, int below, const Entry& item, int first) {
  constexpr int kFull = kMaxEntries + 1;
  if (below < first) {
    std::memmove(full.entry(1), full.entry(first), full.Span(kFull - first));
  } else {
    // ordered[first, below) are entries first + 1 .. below, then item, then below + 1 ..
    std::memmove(full.entry(1), full.entry(first + 1), full.Span(below - first));
    PutEntry(full, below - first + 1, item);
    std::memmove(full.entry(below - first + 2), full.entry(below + 1),
                 full.Span(kMaxEntries - below));
  }
  full.set_count(kFull - first);
}

// Inserts item after entry below of page (child child_index of parent, parent
// 0 for the root).
std::uint16_t InsertItem(Tree& tree, std::int32_t page, std::int32_t parent, int child_index,
                         int below, const Entry& item, bool& grow, Entry& up) {
  std::uint16_t error = 0;
  int node = tree.Fetch(page, error);
  if (node < 0) return error;
  {
    PageView view = tree.View(node);
    const int count = view.count();
    if (count < kMaxEntries) {
      std::memmove(view.entry(below + 2), view.entry(below + 1), view.Span(count - below));
      PutEntry(view, below + 1, item);
      view.set_count(count + 1);
      tree.cache.MarkDirty(node);
      grow = false;
      return 0;
    }
  }
  // A full page: with item it holds 63 entries.
  constexpr int kFull = kMaxEntries + 1;
  if (parent != 0) {
    const int parent_node = tree.Fetch(parent, error);
    if (parent_node < 0) return error;
    const int parent_count = tree.View(parent_node).count();
    const bool neighbour_is_right = child_index < parent_count;
    const int separator = neighbour_is_right ? child_index + 1 : child_index;
    const std::int32_t neighbour =
        tree.View(parent_node).child_of(neighbour_is_right ? child_index + 1 : child_index - 1);
    const int neighbour_node = tree.Fetch(neighbour, error);
    if (neighbour_node < 0) return error;
    node = tree.Fetch(page, error);  // a hit: keeps the three most recent
    if (node < 0) return error;
    PageView parent_view = tree.View(parent_node);
    PageView neighbour_view = tree.View(neighbour_node);
    PageView page_view = tree.View(node);
    const int neighbour_count = neighbour_view.count();
    if (neighbour_count < kMaxEntries) {
      // The entries of both pages and their separator are shared out: the full
      // page keeps the larger half.
      const int keep = (neighbour_count + kFull + 1) / 2;
      const int give = (neighbour_count + kFull) / 2;
      Entry separator_entry = GetEntry(parent_view, separator);
      Entry new_separator;
      if (neighbour_is_right) {
        // The neighbour gets ordered[keep + 1, 63), the old separator, its own.
        const int moved = kFull - keep - 1;
        std::memmove(neighbour_view.entry(moved + 2), neighbour_view.entry(1),
                     neighbour_view.Span(neighbour_count));
        separator_entry.set_child(neighbour_view.leftmost());
        PutEntry(neighbour_view, moved + 1, separator_entry);
        CopyOrdered(neighbour_view.entry(1), page_view, below, item, keep + 1, kFull);
        new_separator = OrderedAt(page_view, below, item, keep);
        neighbour_view.set_leftmost(new_separator.child());
        new_separator.set_child(neighbour);
        neighbour_view.set_count(give);
        KeepFirstOrdered(page_view, below, item, keep);
      } else {
        // The neighbour gets its own, the old separator, ordered[0, taken).
        const int taken = give - neighbour_count - 1;
        separator_entry.set_child(page_view.leftmost());
        PutEntry(neighbour_view, neighbour_count + 1, separator_entry);
        CopyOrdered(neighbour_view.entry(neighbour_count + 2), page_view, below, item, 0, taken);
        neighbour_view.set_count(give);
        new_separator = OrderedAt(page_view, below, item, taken);
        page_view.set_leftmost(new_separator.child());
        new_separator.set_child(page);
        KeepLastOrdered(page_view, below, item, taken + 1);
      }
      PutEntry(parent_view, separator, new_separator);
      tree.cache.MarkDirty(node);
      tree.cache.MarkDirty(neighbour_node);
      tree.cache.MarkDirty(parent_node);
      grow = false;
      return 0;
    }
  }
  // Split: 31 stay, the 32nd goes up, 31 go to the new page.
  std::int32_t fresh = 0;
  const int fresh_node = tree.cache.New(tree.set, tree.key, fresh, error);
  if (fresh_node < 0) return error;
  node = tree.Fetch(page, error);
  if (node < 0) return error;
  PageView page_view = tree.View(node);
  PageView fresh_view = tree.View(fresh_node);
  CopyOrdered(fresh_view.entry(1), page_view, below, item, kOrder + 1, kFull);
  up = OrderedAt(page_view, below, item, kOrder);
  KeepFirstOrdered(page_view, below, item, kOrder);
  fresh_view.set_leftmost(up.child());
  up.set_child(fresh);
  fresh_view.set_count(kOrder);
  tree.cache.MarkDirty(node);
  tree.cache.MarkDirty(fresh_node);
  grow = true;
  return 0;
}

std::uint16_t InsertBelow(Tree& tree, std::int32_t page, std::int32_t parent, int child_index,
                          const Entry& inserted, bool& grow, Entry& up, int depth) {
  if (depth >= kMaxDepth) return Damaged(tree.set);
  std::uint16_t error = 0;
  const int node = tree.Fetch(page, error);
  if (node < 0) return error;
  const PageView view = tree.View(node);
  bool found = false;
  const int below =
      Bisect(view, inserted.key(), inserted.ref(), tree.key_state.header.duplicates, found);
  if (found) return err::kDuplicateKey;
  const std::int32_t child = view.child_of(below);
  Entry item = inserted;
  if (child != 0) {
    if ((error = InsertBelow(tree, child, page, below, inserted, grow, item, depth + 1)) != 0)
      return error;
    if (!grow) return 0;
  }
  return InsertItem(tree, page, parent, child_index, below, item, grow, up);
}

}  // namespace

void IdxInsertKey(IdxHandle handle, int key, RecordRef ref, std::string_view key_bytes) {
  SetState* set = KeyOp(handle, key);
  if (set == nullptr) return;
  OperationScope scope;
  Tree tree(*set, key);
  if (key_bytes.size() > static_cast<std::size_t>(tree.key_state.length))
    return FailStatus(err::kKeyTooLong);
  if (ref < 1 || ref > set->data.allocated) return FailStatus(err::kWriteRecordZero);
  if (!Report(MarkInUse(*set))) return;
  tree.key_state.position_valid = false;
  const Entry entry = Entry::Make(key_bytes, ref, 0);
  std::uint16_t error = 0;
  KeyHeader& header = tree.key_state.header;
  if (header.root == 0) {
    std::int32_t page = 0;
    const int node = tree.cache.New(*set, key, page, error);
    if (node >= 0) {
      PageView view = tree.View(node);
      PutEntry(view, 1, entry);
      view.set_count(1);
      header.root = page;
    }
  } else {
    bool grow = false;
    Entry up;
    error = InsertBelow(tree, header.root, 0, 0, entry, grow, up, 0);
    if (error == 0 && grow) {
      std::int32_t page = 0;
      const int node = tree.cache.New(*set, key, page, error);
      if (node >= 0) {
        PageView view = tree.View(node);
        view.set_leftmost(header.root);
        PutEntry(view, 1, up);
        view.set_count(1);
        header.root = page;
      }
    }
  }
  Settle(*set, error);
  if (!Report(error)) return;
  ++header.entries;
  tree.key_state.changed = true;
}

}  // namespace store
