// Insertion into the B-tree of a key: a full page first shares with a
// neighbour under the same parent, and splits only when that one is full too.
#include "store/idx_tree.h"

namespace store {
namespace {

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
      std::memmove(view.entry(below + 2), view.entry(below + 1),
                   static_cast<std::size_t>(count - below) * kEntryBytes);
      PutEntry(view, below + 1, item);
      view.set_count(count + 1);
      tree.cache.MarkDirty(node);
      grow = false;
      return 0;
    }
  }
  // A full page: its 63 entries in order.
  Entry ordered[2 * kMaxEntries + 2];
  {
    const PageView view = tree.View(node);
    for (int i = 1; i <= below; ++i) ordered[i - 1] = GetEntry(view, i);
    ordered[below] = item;
    for (int i = below + 1; i <= kMaxEntries; ++i) ordered[i] = GetEntry(view, i);
  }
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
      const int total = kFull + 1 + neighbour_count;
      const int keep = (neighbour_count + kFull + 1) / 2;  // the full page keeps the larger half
      const int give = (neighbour_count + kFull) / 2;
      Entry joined[3 * kMaxEntries + 2];
      Entry separator_entry = GetEntry(parent_view, separator);
      int at = 0;
      if (neighbour_is_right) {
        for (int i = 0; i < kFull; ++i) joined[at++] = ordered[i];
        separator_entry.set_child(neighbour_view.leftmost());
        joined[at++] = separator_entry;
        for (int i = 1; i <= neighbour_count; ++i) joined[at++] = GetEntry(neighbour_view, i);
        for (int i = 0; i < keep; ++i) PutEntry(page_view, i + 1, joined[i]);
        page_view.set_count(keep);
        Entry new_separator = joined[keep];
        neighbour_view.set_leftmost(new_separator.child());
        new_separator.set_child(neighbour);
        for (int i = 0; i < give; ++i) PutEntry(neighbour_view, i + 1, joined[keep + 1 + i]);
        neighbour_view.set_count(give);
        PutEntry(parent_view, separator, new_separator);
      } else {
        for (int i = 1; i <= neighbour_count; ++i) joined[at++] = GetEntry(neighbour_view, i);
        separator_entry.set_child(page_view.leftmost());
        joined[at++] = separator_entry;
        for (int i = 0; i < kFull; ++i) joined[at++] = ordered[i];
        for (int i = 0; i < give; ++i) PutEntry(neighbour_view, i + 1, joined[i]);
        neighbour_view.set_count(give);
        Entry new_separator = joined[give];
        page_view.set_leftmost(new_separator.child());
        new_separator.set_child(page);
        for (int i = 0; i < keep; ++i) PutEntry(page_view, i + 1, joined[give + 1 + i]);
        page_view.set_count(keep);
        PutEntry(parent_view, separator, new_separator);
      }
      (void)total;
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
  for (int i = 0; i < kOrder; ++i) PutEntry(page_view, i + 1, ordered[i]);
  page_view.set_count(kOrder);
  up = ordered[kOrder];
  fresh_view.set_leftmost(up.child());
  up.set_child(fresh);
  for (int i = 0; i < kOrder; ++i) PutEntry(fresh_view, i + 1, ordered[kOrder + 1 + i]);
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
