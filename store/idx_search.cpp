// Finds and steps over the B-tree of a key: the search with its path, and
// the steps forward and back that rebuild the path after a change.
#include "store/idx_tree.h"

namespace store {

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

namespace {
void Output(const PageView& v, int i, RecordRef& ref, std::string& key) {
  ref = v.ref(i);
  key.assign(v.key(i));
}

}  // namespace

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

SetState* KeyOp(IdxHandle handle, int key) {
  BeginStatus();
  return CheckedSet(handle, key);
}

void Settle(SetState& set, std::uint16_t e) {
  if (e != 0 && e != err::kDuplicateKey && e != err::kRemoveNotFound) set.unsettled = true;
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

void IdxFindNear(IdxHandle handle, int key, RecordRef& ref, std::string& key_bytes, int direction) {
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
