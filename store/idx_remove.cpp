// Removal from the B-tree of a key by Wirth's method: an entry of an inner
// page is replaced by the greatest entry below it, and a page left with fewer
// than 31 entries borrows from or merges with its neighbour on the way up.
#include "store/idx_tree.h"

namespace store {
namespace {

constexpr int kMinEntries = kOrder;  // 31 in every page but the root

// Repairs page a (child s of page c) that holds fewer than 31 entries.
std::uint16_t Repair(Tree& t, std::int32_t c, std::int32_t a, int s, bool& underflow) {
  std::uint16_t e = 0;
  int cn = t.Fetch(c, e);
  if (cn < 0) return e;
  const int mc = t.View(cn).count();
  if (mc < 1) return Damaged(t.set);  // a parent emptied by a change that failed half-way
  const bool right = s < mc;
  const std::int32_t b = t.View(cn).child_of(right ? s + 1 : s - 1);
  const int separator = right ? s + 1 : s;
  const int bn = t.Fetch(b, e);
  if (bn < 0) return e;
  const int an = t.Fetch(a, e);
  if (an < 0) return e;
  cn = t.Fetch(c, e);
  if (cn < 0) return e;
  PageView cv = t.View(cn);
  PageView bv = t.View(bn);
  PageView av = t.View(an);
  const int ma = av.count();
  const int mb = bv.count();
  Entry sep = GetEntry(cv, separator);
  Entry all[2 * kMaxEntries + 2];
  int total = 0;
  PageView& low = right ? av : bv;  // the left one of the two pages
  PageView& high = right ? bv : av;
  const std::int32_t high_page = right ? b : a;
  const int high_node = right ? bn : an;
  const int ml = low.count();
  for (int i = 1; i <= ml; ++i) all[total++] = GetEntry(low, i);
  sep.set_child(high.leftmost());
  all[total++] = sep;
  for (int i = 1; i <= high.count(); ++i) all[total++] = GetEntry(high, i);
  t.cache.MarkDirty(an);
  t.cache.MarkDirty(bn);
  t.cache.MarkDirty(cn);
  if (total <= kMaxEntries) {
    // Merge into the left page; the right one is freed.
    for (int i = 0; i < total; ++i) PutEntry(low, i + 1, all[i]);
    low.set_count(total);
    std::memmove(cv.entry(separator), cv.entry(separator + 1),
                 static_cast<std::size_t>(mc - separator) * kEntryBytes);
    cv.set_count(mc - 1);
    underflow = mc - 1 < kMinEntries;
    return t.cache.Free(high_node);
  }
  // Borrow: a gets k more, k = (mb - ma) div 2.
  const int k = (mb - ma) / 2;
  const int low_count = right ? ma + k : mb - k;
  for (int i = 0; i < low_count; ++i) PutEntry(low, i + 1, all[i]);
  low.set_count(low_count);
  Entry next = all[low_count];
  high.set_leftmost(next.child());
  next.set_child(high_page);
  const int high_count = total - low_count - 1;
  for (int i = 0; i < high_count; ++i) PutEntry(high, i + 1, all[low_count + 1 + i]);
  high.set_count(high_count);
  PutEntry(cv, separator, next);
  underflow = false;
  return 0;
}

// Replaces entry k of page a by the greatest entry below page p.
std::uint16_t TakeGreatest(Tree& t, std::int32_t p, std::int32_t a, int k, bool& underflow,
                           int depth) {
  if (depth >= kMaxDepth) return Damaged(t.set);
  std::uint16_t e = 0;
  int pn = t.Fetch(p, e);
  if (pn < 0) return e;
  const int m = t.View(pn).count();
  if (m < 1) return Damaged(t.set);
  const std::int32_t q = t.View(pn).child(m);
  if (q != 0) {
    if ((e = TakeGreatest(t, q, a, k, underflow, depth + 1)) != 0) return e;
    if (underflow) return Repair(t, p, q, m, underflow);
    return 0;
  }
  const int an = t.Fetch(a, e);
  if (an < 0) return e;
  pn = t.Fetch(p, e);
  if (pn < 0) return e;
  PageView pv = t.View(pn);
  PageView av = t.View(an);
  Entry last = GetEntry(pv, m);
  last.set_child(av.child(k));
  PutEntry(av, k, last);
  pv.set_count(m - 1);
  t.cache.MarkDirty(pn);
  t.cache.MarkDirty(an);
  t.removed = true;
  underflow = m - 1 < kMinEntries;
  return 0;
}

std::uint16_t RemoveBelow(Tree& t, std::int32_t page, std::string_view key, std::int32_t ref,
                          bool& underflow, int depth) {
  if (depth >= kMaxDepth) return Damaged(t.set);
  std::uint16_t e = 0;
  const int node = t.Fetch(page, e);
  if (node < 0) return e;
  PageView v = t.View(node);
  bool found = false;
  const int r = Bisect(v, key, ref, t.ks.header.duplicates, found);
  const std::int32_t q = v.child_of(r);
  if (found && q == 0) {
    const int m = v.count();
    std::memmove(v.entry(r + 1), v.entry(r + 2), static_cast<std::size_t>(m - r - 1) * kEntryBytes);
    v.set_count(m - 1);
    t.cache.MarkDirty(node);
    t.removed = true;
    underflow = m - 1 < kMinEntries;
    return 0;
  }
  if (!found && q == 0) return err::kRemoveNotFound;
  if (found) {
    e = TakeGreatest(t, q, page, r + 1, underflow, depth + 1);
  } else {
    e = RemoveBelow(t, q, key, ref, underflow, depth + 1);
  }
  if (e != 0) return e;
  if (underflow) return Repair(t, page, q, r, underflow);
  return 0;
}

// Common start of the key operations.

}  // namespace

void IdxRemoveKey(IdxHandle handle, int key, RecordRef ref, std::string_view key_bytes) {
  SetState* set = KeyOp(handle, key);
  if (set == nullptr) return;
  OperationScope scope;
  Tree t(*set, key);
  if (!Report(MarkInUse(*set))) return;
  t.ks.position_valid = false;
  KeyHeader& h = t.ks.header;
  if (h.root == 0) return FailStatus(err::kRemoveNotFound);
  bool underflow = false;
  std::uint16_t e = RemoveBelow(t, h.root, key_bytes, ref, underflow, 0);
  if (t.removed) {
    --h.entries;
    t.ks.changed = true;
  }
  if (e == 0) {
    const int node = t.Fetch(h.root, e);
    if (node >= 0 && t.View(node).count() == 0) {
      const std::int32_t next_root = t.View(node).leftmost();
      e = t.cache.Free(node);
      h.root = next_root;
      t.ks.changed = true;
    }
  }
  Settle(*set, e);
  Report(e);
}

}  // namespace store
