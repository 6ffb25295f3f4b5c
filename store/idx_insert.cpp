// Insertion into the B-tree of a key: a full page first shares with a
// neighbour under the same parent, and splits only when that one is full too.
#include "store/idx_tree.h"

namespace store {
namespace {

// Inserts item after entry r of page (a child s of parent, parent 0 for the root).
std::uint16_t InsertItem(Tree& t, std::int32_t page, std::int32_t parent, int s, int r,
                         const Entry& item, bool& grow, Entry& up) {
  std::uint16_t e = 0;
  int node = t.Fetch(page, e);
  if (node < 0) return e;
  {
    PageView v = t.View(node);
    const int m = v.count();
    if (m < kMaxEntries) {
      std::memmove(v.entry(r + 2), v.entry(r + 1), static_cast<std::size_t>(m - r) * kEntryBytes);
      PutEntry(v, r + 1, item);
      v.set_count(m + 1);
      t.cache.MarkDirty(node);
      grow = false;
      return 0;
    }
  }
  // A full page: its 63 entries in order.
  Entry seq[2 * kMaxEntries + 2];
  {
    const PageView v = t.View(node);
    for (int i = 1; i <= r; ++i) seq[i - 1] = GetEntry(v, i);
    seq[r] = item;
    for (int i = r + 1; i <= kMaxEntries; ++i) seq[i] = GetEntry(v, i);
  }
  constexpr int kFull = kMaxEntries + 1;
  if (parent != 0) {
    const int parent_node = t.Fetch(parent, e);
    if (parent_node < 0) return e;
    const int mc = t.View(parent_node).count();
    const bool right = s < mc;
    const int separator = right ? s + 1 : s;
    const std::int32_t neighbour = t.View(parent_node).child_of(right ? s + 1 : s - 1);
    const int neighbour_node = t.Fetch(neighbour, e);
    if (neighbour_node < 0) return e;
    node = t.Fetch(page, e);  // a hit: keeps the three most recent
    if (node < 0) return e;
    PageView pv = t.View(parent_node);
    PageView bv = t.View(neighbour_node);
    PageView av = t.View(node);
    const int n = bv.count();
    if (n < kMaxEntries) {
      const int total = kFull + 1 + n;
      const int keep = (n + kFull + 1) / 2;  // the full page keeps the larger half
      const int give = (n + kFull) / 2;
      Entry all[3 * kMaxEntries + 2];
      Entry sep = GetEntry(pv, separator);
      int at = 0;
      if (right) {
        for (int i = 0; i < kFull; ++i) all[at++] = seq[i];
        sep.set_child(bv.leftmost());
        all[at++] = sep;
        for (int i = 1; i <= n; ++i) all[at++] = GetEntry(bv, i);
        for (int i = 0; i < keep; ++i) PutEntry(av, i + 1, all[i]);
        av.set_count(keep);
        Entry next = all[keep];
        bv.set_leftmost(next.child());
        next.set_child(neighbour);
        for (int i = 0; i < give; ++i) PutEntry(bv, i + 1, all[keep + 1 + i]);
        bv.set_count(give);
        PutEntry(pv, separator, next);
      } else {
        for (int i = 1; i <= n; ++i) all[at++] = GetEntry(bv, i);
        sep.set_child(av.leftmost());
        all[at++] = sep;
        for (int i = 0; i < kFull; ++i) all[at++] = seq[i];
        for (int i = 0; i < give; ++i) PutEntry(bv, i + 1, all[i]);
        bv.set_count(give);
        Entry next = all[give];
        av.set_leftmost(next.child());
        next.set_child(page);
        for (int i = 0; i < keep; ++i) PutEntry(av, i + 1, all[give + 1 + i]);
        av.set_count(keep);
        PutEntry(pv, separator, next);
      }
      (void)total;
      t.cache.MarkDirty(node);
      t.cache.MarkDirty(neighbour_node);
      t.cache.MarkDirty(parent_node);
      grow = false;
      return 0;
    }
  }
  // Split: 31 stay, the 32nd goes up, 31 go to the new page.
  std::int32_t fresh = 0;
  const int fresh_node = t.cache.New(t.set, t.key, fresh, e);
  if (fresh_node < 0) return e;
  node = t.Fetch(page, e);
  if (node < 0) return e;
  PageView av = t.View(node);
  PageView nv = t.View(fresh_node);
  for (int i = 0; i < kOrder; ++i) PutEntry(av, i + 1, seq[i]);
  av.set_count(kOrder);
  up = seq[kOrder];
  nv.set_leftmost(up.child());
  up.set_child(fresh);
  for (int i = 0; i < kOrder; ++i) PutEntry(nv, i + 1, seq[kOrder + 1 + i]);
  nv.set_count(kOrder);
  t.cache.MarkDirty(node);
  t.cache.MarkDirty(fresh_node);
  grow = true;
  return 0;
}

std::uint16_t InsertBelow(Tree& t, std::int32_t page, std::int32_t parent, int s, const Entry& x,
                          bool& grow, Entry& up, int depth) {
  if (depth >= kMaxDepth) return Damaged(t.set);
  std::uint16_t e = 0;
  const int node = t.Fetch(page, e);
  if (node < 0) return e;
  const PageView v = t.View(node);
  bool found = false;
  const int r = Bisect(v, x.key(), x.ref(), t.ks.header.duplicates, found);
  if (found) return err::kDuplicateKey;
  const std::int32_t child = v.child_of(r);
  Entry item = x;
  if (child != 0) {
    if ((e = InsertBelow(t, child, page, r, x, grow, item, depth + 1)) != 0) return e;
    if (!grow) return 0;
  }
  return InsertItem(t, page, parent, s, r, item, grow, up);
}

}  // namespace

void IdxInsertKey(IdxHandle handle, int key, RecordRef ref, std::string_view key_bytes) {
  SetState* set = KeyOp(handle, key);
  if (set == nullptr) return;
  OperationScope scope;
  Tree t(*set, key);
  if (key_bytes.size() > static_cast<std::size_t>(t.ks.length)) return FailStatus(err::kKeyTooLong);
  if (ref < 1 || ref > set->data.allocated) return FailStatus(err::kWriteRecordZero);
  if (!Report(MarkInUse(*set))) return;
  t.ks.position_valid = false;
  const Entry x = Entry::Make(key_bytes, ref, 0);
  std::uint16_t e = 0;
  KeyHeader& h = t.ks.header;
  if (h.root == 0) {
    std::int32_t page = 0;
    const int node = t.cache.New(*set, key, page, e);
    if (node >= 0) {
      PageView v = t.View(node);
      PutEntry(v, 1, x);
      v.set_count(1);
      h.root = page;
    }
  } else {
    bool grow = false;
    Entry up;
    e = InsertBelow(t, h.root, 0, 0, x, grow, up, 0);
    if (e == 0 && grow) {
      std::int32_t page = 0;
      const int node = t.cache.New(*set, key, page, e);
      if (node >= 0) {
        PageView v = t.View(node);
        v.set_leftmost(h.root);
        PutEntry(v, 1, up);
        v.set_count(1);
        h.root = page;
      }
    }
  }
  Settle(*set, e);
  if (!Report(e)) return;
  ++h.entries;
  t.ks.changed = true;
}

}  // namespace store
