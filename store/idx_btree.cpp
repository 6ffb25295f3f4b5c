// The B-tree of order 31 of each key: search with path, steps both ways,
// insertion with redistribution before a split, removal by Wirth's method.
//
// Pages are reached by number through the page cache; a buffer address is
// taken only after every page a step needs has been fetched, and at most
// three are used together (a page, its parent and a neighbour), so buffers
// in expanded memory stay mapped while they are used.
#include <cstring>

#include "store/idx_engine.h"
#include "store/idx_engine_state.h"

namespace store {
namespace {

constexpr int kMinEntries = kOrder;  // 31 in every page but the root

struct Tree {
  SetState& set;
  int key;
  KeyState& ks;
  PageCache& cache;
  bool removed = false;  // the entry left its page (removal)

  Tree(SetState& s, int k) : set(s), key(k), ks(s.keys[static_cast<std::size_t>(k)]), cache(Engine().cache) {}

  // Fetches a page: the node, or -1 with the error in e.
  int Fetch(std::int32_t page, std::uint16_t& e) { return cache.Get(set, key, page, e); }
  PageView View(int node) { return PageView(cache.Buffer(node)); }
};

Entry GetEntry(const PageView& v, int i) {
  Entry e;
  std::memcpy(e.bytes, v.entry(i), kEntryBytes);
  return e;
}
void PutEntry(PageView& v, int i, const Entry& e) { std::memcpy(v.entry(i), e.bytes, kEntryBytes); }

// Bisects page v for (key, ref): R is the entry at or below, found when equal.
int Bisect(const PageView& v, std::string_view key, std::int32_t ref, bool duplicates,
           bool& found) {
  int left = 1;
  int right = v.count();
  found = false;
  if (right < 1) return 0;  // an emptied page left by a change that failed half-way
  do {
    const int i = (left + right) / 2;
    const int c = CompareEntry(key, ref, duplicates, v.key(i), v.ref(i));
    if (c <= 0) right = i - 1;
    if (c >= 0) left = i + 1;
  } while (right >= left);
  found = left - right >= 2;
  return right;
}

// Search with path; found leaves the path on the entry, otherwise on the
// greatest entry below (or empty).
std::uint16_t Search(Tree& t, std::string_view key, std::int32_t ref, bool& found) {
  KeyState& ks = t.ks;
  ks.depth = 0;
  ks.position_valid = true;
  found = false;
  std::int32_t page = ks.header.root;
  while (page != 0) {
    if (ks.depth >= kMaxDepth) return Damaged(t.set);
    std::uint16_t e = 0;
    const int node = t.Fetch(page, e);
    if (node < 0) return e;
    const PageView v = t.View(node);
    bool equal = false;
    const int r = Bisect(v, key, ref, ks.header.duplicates, equal);
    if (equal) {
      ks.path[static_cast<std::size_t>(ks.depth++)] = {page, r + 1};
      found = true;
      return 0;
    }
    ks.path[static_cast<std::size_t>(ks.depth++)] = {page, r};
    page = v.child_of(r);
  }
  while (ks.depth > 0 && ks.path[static_cast<std::size_t>(ks.depth - 1)].index == 0) --ks.depth;
  return 0;
}

void Output(const PageView& v, int i, RecordRef& ref, std::string& key) {
  ref = v.ref(i);
  key.assign(v.key(i));
}

// Returns the entry at the top of the path.
std::uint16_t OutputTop(Tree& t, RecordRef& ref, std::string& key) {
  const PathLevel& top = t.ks.path[static_cast<std::size_t>(t.ks.depth - 1)];
  std::uint16_t e = 0;
  const int node = t.Fetch(top.page, e);
  if (node < 0) return e;
  Output(t.View(node), top.index, ref, key);
  return 0;
}

std::uint16_t StepForward(Tree& t, RecordRef& ref, std::string& key) {
  KeyState& ks = t.ks;
  std::uint16_t e = 0;
  std::int32_t page = ks.header.root;
  if (ks.depth > 0) {
    PathLevel& top = ks.path[static_cast<std::size_t>(ks.depth - 1)];
    const int node = t.Fetch(top.page, e);
    if (node < 0) return e;
    const PageView v = t.View(node);
    page = v.child_of(top.index);
    if (page == 0 && top.index < v.count()) {  // along a leaf: the common step
      ++top.index;
      Output(v, top.index, ref, key);
      return 0;
    }
  }
  while (page != 0) {
    if (ks.depth >= kMaxDepth) return Damaged(t.set);
    const int node = t.Fetch(page, e);
    if (node < 0) return e;
    ks.path[static_cast<std::size_t>(ks.depth++)] = {page, 0};
    page = t.View(node).leftmost();
  }
  while (ks.depth > 0) {
    PathLevel& top = ks.path[static_cast<std::size_t>(ks.depth - 1)];
    const int node = t.Fetch(top.page, e);
    if (node < 0) return e;
    const PageView v = t.View(node);
    if (top.index < v.count()) {
      ++top.index;
      Output(v, top.index, ref, key);
      return 0;
    }
    if (ks.depth < 2) break;
    --ks.depth;
  }
  ks.depth = 0;
  return err::kNoNextKey;
}

std::uint16_t StepBackward(Tree& t, RecordRef& ref, std::string& key) {
  KeyState& ks = t.ks;
  std::uint16_t e = 0;
  std::int32_t page = ks.header.root;
  if (ks.depth > 0) {
    PathLevel& top = ks.path[static_cast<std::size_t>(ks.depth - 1)];
    page = 0;
    if (top.index > 0) {
      --top.index;
      const int node = t.Fetch(top.page, e);
      if (node < 0) return e;
      page = t.View(node).child_of(top.index);
    }
  }
  while (page != 0) {
    if (ks.depth >= kMaxDepth) return Damaged(t.set);
    const int node = t.Fetch(page, e);
    if (node < 0) return e;
    const PageView v = t.View(node);
    ks.path[static_cast<std::size_t>(ks.depth++)] = {page, v.count()};
    page = v.child_of(v.count());
  }
  while (ks.depth > 0) {
    const PathLevel& top = ks.path[static_cast<std::size_t>(ks.depth - 1)];
    if (top.index > 0) return OutputTop(t, ref, key);
    if (ks.depth < 2) break;
    --ks.depth;
  }
  ks.depth = 0;
  return err::kNoPreviousKey;
}

// ---- insertion ----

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

std::uint16_t InsertBelow(Tree& t, std::int32_t page, std::int32_t parent, int s,
                          const Entry& x, bool& grow, Entry& up, int depth) {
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

// ---- removal ----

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
SetState* KeyOp(IdxHandle handle, int key) {
  BeginStatus();
  return CheckedSet(handle, key);
}

// A change that failed after it began leaves the set for the repair tool.
void Settle(SetState& set, std::uint16_t e) {
  if (e != 0 && e != err::kDuplicateKey && e != err::kRemoveNotFound) set.unsettled = true;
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

void IdxFindExact(IdxHandle handle, int key, RecordRef& ref, std::string_view key_bytes) {
  SetState* set = KeyOp(handle, key);
  if (set == nullptr) return;
  OperationScope scope;
  Tree t(*set, key);
  bool found = false;
  if (!Report(Search(t, key_bytes, 0, found))) return;
  std::string found_key;
  if (found) {
    if (!Report(OutputTop(t, ref, found_key))) return;
    return;
  }
  if (t.ks.header.duplicates) {
    RecordRef next_ref = 0;
    const std::uint16_t e = StepForward(t, next_ref, found_key);
    if (e != 0 && e != err::kNoNextKey) return FailStatus(e);
    if (e == 0 && CompareKeys(found_key, key_bytes) == 0) {
      ref = next_ref;
      return;
    }
  }
  FailStatus(err::kExactNotFound);
}

void IdxFindAtLeast(IdxHandle handle, int key, RecordRef& ref, std::string& key_bytes) {
  SetState* set = KeyOp(handle, key);
  if (set == nullptr) return;
  OperationScope scope;
  Tree t(*set, key);
  bool found = false;
  const std::string wanted = key_bytes;
  if (!Report(Search(t, wanted, 0, found))) return;
  const std::uint16_t e = found ? OutputTop(t, ref, key_bytes) : StepForward(t, ref, key_bytes);
  Report(e == err::kNoNextKey ? err::kNoKeyAtLeast : e);
}

void IdxFindNear(IdxHandle handle, int key, RecordRef& ref, std::string& key_bytes,
                 int direction) {
  SetState* set = KeyOp(handle, key);
  if (set == nullptr) return;
  OperationScope scope;
  Tree t(*set, key);
  bool found = false;
  const std::string wanted = key_bytes;
  if (!Report(Search(t, wanted, ref, found))) return;
  if (found) {
    Report(OutputTop(t, ref, key_bytes));
  } else if (direction > 0) {
    Report(StepForward(t, ref, key_bytes));
  } else if (direction < 0) {
    Report(t.ks.depth > 0 ? OutputTop(t, ref, key_bytes) : err::kNoPreviousKey);
  } else {
    FailStatus(err::kPairNotFound);
  }
}

void IdxStepNext(IdxHandle handle, int key, RecordRef& ref, std::string& key_bytes) {
  SetState* set = KeyOp(handle, key);
  if (set == nullptr) return;
  OperationScope scope;
  Tree t(*set, key);
  if (!t.ks.position_valid) {
    bool found = false;
    const std::string at = key_bytes;
    if (!Report(Search(t, at, ref, found))) return;
  }
  Report(StepForward(t, ref, key_bytes));
}

void IdxStepBack(IdxHandle handle, int key, RecordRef& ref, std::string& key_bytes) {
  SetState* set = KeyOp(handle, key);
  if (set == nullptr) return;
  OperationScope scope;
  Tree t(*set, key);
  if (!t.ks.position_valid) {
    bool found = false;
    const std::string at = key_bytes;
    if (!Report(Search(t, at, ref, found))) return;
    // The position was on an entry that has gone: the greatest entry below it
    // is the one before.
    if (!found) {
      Report(t.ks.depth > 0 ? OutputTop(t, ref, key_bytes) : err::kNoPreviousKey);
      return;
    }
  }
  Report(StepBackward(t, ref, key_bytes));
}

void IdxResetPosition(IdxHandle handle, int key) {
  SetState* set = KeyOp(handle, key);
  if (set == nullptr) return;
  KeyState& ks = set->keys[static_cast<std::size_t>(key)];
  ks.depth = 0;
  ks.position_valid = true;
}

}  // namespace store
