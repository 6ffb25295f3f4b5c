// Removal from the B-tree of a key by Wirth's method: an entry of an inner
// page is replaced by the greatest entry below it, and a page left with fewer
// than 31 entries borrows from or merges with its neighbour on the way up.
#include "store/idx_tree.h"

namespace store {
namespace {

constexpr int kMinEntries = kOrder;  // 31 in every page but the root

// Repairs page (child child_index of page parent) that holds fewer than 31
// entries, with its neighbour under the same parent.
std::uint16_t Repair(Tree& tree, std::int32_t parent, std::int32_t page, int child_index,
                     bool& underflow) {
  std::uint16_t error = 0;
  int parent_node = tree.Fetch(parent, error);
  if (parent_node < 0) return error;
  const int parent_count = tree.View(parent_node).count();
  if (parent_count < 1)
    return Damaged(tree.set);  // a parent emptied by a change that failed half-way
  const bool neighbour_is_right = child_index < parent_count;
  const std::int32_t neighbour =
      tree.View(parent_node).child_of(neighbour_is_right ? child_index + 1 : child_index - 1);
  const int separator = neighbour_is_right ? child_index + 1 : child_index;
  const int neighbour_node = tree.Fetch(neighbour, error);
  if (neighbour_node < 0) return error;
  const int page_node = tree.Fetch(page, error);
  if (page_node < 0) return error;
  parent_node = tree.Fetch(parent, error);
  if (parent_node < 0) return error;
  PageView parent_view = tree.View(parent_node);
  PageView neighbour_view = tree.View(neighbour_node);
  PageView page_view = tree.View(page_node);
  const int page_count = page_view.count();
  const int neighbour_count = neighbour_view.count();
  Entry separator_entry = GetEntry(parent_view, separator);
  Entry joined[2 * kMaxEntries + 2];
  int total = 0;
  PageView& low = neighbour_is_right ? page_view : neighbour_view;  // the left one of the two pages
  PageView& high = neighbour_is_right ? neighbour_view : page_view;
  const std::int32_t high_page = neighbour_is_right ? neighbour : page;
  const int high_node = neighbour_is_right ? neighbour_node : page_node;
  const int low_entries = low.count();
  for (int i = 1; i <= low_entries; ++i) joined[total++] = GetEntry(low, i);
  separator_entry.set_child(high.leftmost());
  joined[total++] = separator_entry;
  for (int i = 1; i <= high.count(); ++i) joined[total++] = GetEntry(high, i);
  tree.cache.MarkDirty(page_node);
  tree.cache.MarkDirty(neighbour_node);
  tree.cache.MarkDirty(parent_node);
  if (total <= kMaxEntries) {
    // Merge into the left page; the right one is freed.
    for (int i = 0; i < total; ++i) PutEntry(low, i + 1, joined[i]);
    low.set_count(total);
    std::memmove(parent_view.entry(separator), parent_view.entry(separator + 1),
                 parent_view.Span(parent_count - separator));
    parent_view.set_count(parent_count - 1);
    underflow = parent_count - 1 < kMinEntries;
    return tree.cache.Free(high_node);
  }
  // Borrow: page gets moved = (neighbour_count - page_count) div 2 more.
  const int moved = (neighbour_count - page_count) / 2;
  const int low_count = neighbour_is_right ? page_count + moved : neighbour_count - moved;
  for (int i = 0; i < low_count; ++i) PutEntry(low, i + 1, joined[i]);
  low.set_count(low_count);
  Entry new_separator = joined[low_count];
  high.set_leftmost(new_separator.child());
  new_separator.set_child(high_page);
  const int high_count = total - low_count - 1;
  for (int i = 0; i < high_count; ++i) PutEntry(high, i + 1, joined[low_count + 1 + i]);
  high.set_count(high_count);
  PutEntry(parent_view, separator, new_separator);
  underflow = false;
  return 0;
}

// Replaces entry target_index of target_page by the greatest entry below page.
std::uint16_t TakeGreatest(Tree& tree, std::int32_t page, std::int32_t target_page,
                           int target_index, bool& underflow, int depth) {
  if (depth >= kMaxDepth) return Damaged(tree.set);
  std::uint16_t error = 0;
  int node = tree.Fetch(page, error);
  if (node < 0) return error;
  const int count = tree.View(node).count();
  if (count < 1) return Damaged(tree.set);
  const std::int32_t last_child = tree.View(node).child(count);
  if (last_child != 0) {
    if ((error = TakeGreatest(tree, last_child, target_page, target_index, underflow, depth + 1)) !=
        0)
      return error;
    if (underflow) return Repair(tree, page, last_child, count, underflow);
    return 0;
  }
  const int target_node = tree.Fetch(target_page, error);
  if (target_node < 0) return error;
  node = tree.Fetch(page, error);
  if (node < 0) return error;
  PageView view = tree.View(node);
  PageView target_view = tree.View(target_node);
  Entry greatest = GetEntry(view, count);
  greatest.set_child(target_view.child(target_index));
  PutEntry(target_view, target_index, greatest);
  view.set_count(count - 1);
  tree.cache.MarkDirty(node);
  tree.cache.MarkDirty(target_node);
  tree.removed = true;
  underflow = count - 1 < kMinEntries;
  return 0;
}

std::uint16_t RemoveBelow(Tree& tree, std::int32_t page, std::string_view key, std::int32_t ref,
                          bool& underflow, int depth) {
  if (depth >= kMaxDepth) return Damaged(tree.set);
  std::uint16_t error = 0;
  const int node = tree.Fetch(page, error);
  if (node < 0) return error;
  PageView view = tree.View(node);
  bool found = false;
  const int below = Bisect(view, key, ref, tree.key_state.header.duplicates, found);
  const std::int32_t child = view.child_of(below);
  if (found && child == 0) {
    const int count = view.count();
    std::memmove(view.entry(below + 1), view.entry(below + 2), view.Span(count - below - 1));
    view.set_count(count - 1);
    tree.cache.MarkDirty(node);
    tree.removed = true;
    underflow = count - 1 < kMinEntries;
    return 0;
  }
  if (!found && child == 0) return err::kRemoveNotFound;
  if (found) {
    error = TakeGreatest(tree, child, page, below + 1, underflow, depth + 1);
  } else {
    error = RemoveBelow(tree, child, key, ref, underflow, depth + 1);
  }
  if (error != 0) return error;
  if (underflow) return Repair(tree, page, child, below, underflow);
  return 0;
}

// Common start of the key operations.

}  // namespace

void IdxRemoveKey(IdxHandle handle, int key, RecordRef ref, std::string_view key_bytes) {
  SetState* set = KeyOp(handle, key);
  if (set == nullptr) return;
  OperationScope scope;
  Tree tree(*set, key);
  if (!Report(MarkInUse(*set))) return;
  tree.key_state.position_valid = false;
  KeyHeader& header = tree.key_state.header;
  if (header.root == 0) return FailStatus(err::kRemoveNotFound);
  bool underflow = false;
  std::uint16_t error = RemoveBelow(tree, header.root, key_bytes, ref, underflow, 0);
  if (tree.removed) {
    --header.entries;
    tree.key_state.changed = true;
  }
  if (error == 0) {
    const int node = tree.Fetch(header.root, error);
    if (node >= 0 && tree.View(node).count() == 0) {
      const std::int32_t next_root = tree.View(node).leftmost();
      error = tree.cache.Free(node);
      header.root = next_root;
      tree.key_state.changed = true;
    }
  }
  Settle(*set, error);
  Report(error);
}

}  // namespace store
