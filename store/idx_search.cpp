// Finds and steps over the B-tree of a key: the search with its path, and
// the steps forward and back that rebuild the path after a change.
#include "store/idx_tree.h"

namespace store {

int Bisect(const PageView& view, std::string_view key, std::int32_t ref, bool duplicates,
           bool& found) {
  int left = 1;
  int right = view.count();
  found = false;
  if (right < 1) return 0;  // an emptied page left by a change that failed half-way
  do {
    const int middle = (left + right) / 2;
    const int order = CompareEntry(key, ref, duplicates, view.key(middle), view.ref(middle));
    if (order <= 0) right = middle - 1;
    if (order >= 0) left = middle + 1;
  } while (right >= left);
  found = left - right >= 2;
  return right;
}

std::uint16_t Search(Tree& tree, std::string_view key, std::int32_t ref, bool& found) {
  KeyState& key_state = tree.key_state;
  key_state.depth = 0;
  key_state.position_valid = true;
  found = false;
  std::int32_t page = key_state.header.root;
  while (page != 0) {
    if (key_state.depth >= kMaxDepth) return Damaged(tree.set);
    std::uint16_t error = 0;
    const int node = tree.Fetch(page, error);
    if (node < 0) return error;
    const PageView view = tree.View(node);
    bool equal = false;
    const int below = Bisect(view, key, ref, key_state.header.duplicates, equal);
    if (equal) {
      key_state.path[static_cast<std::size_t>(key_state.depth++)] = {page, below + 1};
      found = true;
      return 0;
    }
    key_state.path[static_cast<std::size_t>(key_state.depth++)] = {page, below};
    page = view.child_of(below);
  }
  while (key_state.depth > 0 &&
         key_state.path[static_cast<std::size_t>(key_state.depth - 1)].index == 0)
    --key_state.depth;
  return 0;
}

namespace {
void Output(const PageView& view, int index, RecordRef& ref, std::string& key) {
  ref = view.ref(index);
  key.assign(view.key(index));
}

}  // namespace

std::uint16_t OutputTop(Tree& tree, RecordRef& ref, std::string& key) {
  const PathLevel& top = tree.key_state.path[static_cast<std::size_t>(tree.key_state.depth - 1)];
  std::uint16_t error = 0;
  const int node = tree.Fetch(top.page, error);
  if (node < 0) return error;
  Output(tree.View(node), top.index, ref, key);
  return 0;
}

std::uint16_t StepForward(Tree& tree, RecordRef& ref, std::string& key) {
  KeyState& key_state = tree.key_state;
  std::uint16_t error = 0;
  std::int32_t page = key_state.header.root;
  if (key_state.depth > 0) {
    PathLevel& top = key_state.path[static_cast<std::size_t>(key_state.depth - 1)];
    const int node = tree.Fetch(top.page, error);
    if (node < 0) return error;
    const PageView view = tree.View(node);
    page = view.child_of(top.index);
    if (page == 0 && top.index < view.count()) {  // along a leaf: the common step
      ++top.index;
      Output(view, top.index, ref, key);
      return 0;
    }
  }
  while (page != 0) {
    if (key_state.depth >= kMaxDepth) return Damaged(tree.set);
    const int node = tree.Fetch(page, error);
    if (node < 0) return error;
    key_state.path[static_cast<std::size_t>(key_state.depth++)] = {page, 0};
    page = tree.View(node).leftmost();
  }
  while (key_state.depth > 0) {
    PathLevel& top = key_state.path[static_cast<std::size_t>(key_state.depth - 1)];
    const int node = tree.Fetch(top.page, error);
    if (node < 0) return error;
    const PageView view = tree.View(node);
    if (top.index < view.count()) {
      ++top.index;
      Output(view, top.index, ref, key);
      return 0;
    }
    if (key_state.depth < 2) break;
    --key_state.depth;
  }
  key_state.depth = 0;
  return err::kNoNextKey;
}

std::uint16_t StepBackward(Tree& tree, RecordRef& ref, std::string& key) {
  KeyState& key_state = tree.key_state;
  std::uint16_t error = 0;
  std::int32_t page = key_state.header.root;
  if (key_state.depth > 0) {
    PathLevel& top = key_state.path[static_cast<std::size_t>(key_state.depth - 1)];
    page = 0;
    if (top.index > 0) {
      --top.index;
      const int node = tree.Fetch(top.page, error);
      if (node < 0) return error;
      page = tree.View(node).child_of(top.index);
    }
  }
  while (page != 0) {
    if (key_state.depth >= kMaxDepth) return Damaged(tree.set);
    const int node = tree.Fetch(page, error);
    if (node < 0) return error;
    const PageView view = tree.View(node);
    key_state.path[static_cast<std::size_t>(key_state.depth++)] = {page, view.count()};
    page = view.child_of(view.count());
  }
  while (key_state.depth > 0) {
    const PathLevel& top = key_state.path[static_cast<std::size_t>(key_state.depth - 1)];
    if (top.index > 0) return OutputTop(tree, ref, key);
    if (key_state.depth < 2) break;
    --key_state.depth;
  }
  key_state.depth = 0;
  return err::kNoPreviousKey;
}

SetState* KeyOp(IdxHandle handle, int key) {
  BeginStatus();
  return CheckedSet(handle, key);
}

void Settle(SetState& set, std::uint16_t error) {
  if (error != 0 && error != err::kDuplicateKey && error != err::kRemoveNotFound)
    set.unsettled = true;
}

void IdxFindExact(IdxHandle handle, int key, RecordRef& ref, std::string_view key_bytes) {
  SetState* set = KeyOp(handle, key);
  if (set == nullptr) return;
  OperationScope scope;
  Tree tree(*set, key);
  bool found = false;
  if (!Report(Search(tree, key_bytes, 0, found))) return;
  std::string found_key;
  if (found) {
    if (!Report(OutputTop(tree, ref, found_key))) return;
    return;
  }
  if (tree.key_state.header.duplicates) {
    RecordRef next_ref = 0;
    const std::uint16_t error = StepForward(tree, next_ref, found_key);
    if (error != 0 && error != err::kNoNextKey) return FailStatus(error);
    if (error == 0 && CompareKeys(found_key, key_bytes) == 0) {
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
  Tree tree(*set, key);
  bool found = false;
  const std::string wanted = key_bytes;
  if (!Report(Search(tree, wanted, 0, found))) return;
  const std::uint16_t error =
      found ? OutputTop(tree, ref, key_bytes) : StepForward(tree, ref, key_bytes);
  Report(error == err::kNoNextKey ? err::kNoKeyAtLeast : error);
}

void IdxFindNear(IdxHandle handle, int key, RecordRef& ref, std::string& key_bytes, int direction) {
  SetState* set = KeyOp(handle, key);
  if (set == nullptr) return;
  OperationScope scope;
  Tree tree(*set, key);
  bool found = false;
  const std::string wanted = key_bytes;
  if (!Report(Search(tree, wanted, ref, found))) return;
  if (found) {
    Report(OutputTop(tree, ref, key_bytes));
  } else if (direction > 0) {
    Report(StepForward(tree, ref, key_bytes));
  } else if (direction < 0) {
    Report(tree.key_state.depth > 0 ? OutputTop(tree, ref, key_bytes) : err::kNoPreviousKey);
  } else {
    FailStatus(err::kPairNotFound);
  }
}

void IdxStepNext(IdxHandle handle, int key, RecordRef& ref, std::string& key_bytes) {
  SetState* set = KeyOp(handle, key);
  if (set == nullptr) return;
  OperationScope scope;
  Tree tree(*set, key);
  if (!tree.key_state.position_valid) {
    bool found = false;
    const std::string at = key_bytes;
    if (!Report(Search(tree, at, ref, found))) return;
  }
  Report(StepForward(tree, ref, key_bytes));
}

void IdxStepBack(IdxHandle handle, int key, RecordRef& ref, std::string& key_bytes) {
  SetState* set = KeyOp(handle, key);
  if (set == nullptr) return;
  OperationScope scope;
  Tree tree(*set, key);
  if (!tree.key_state.position_valid) {
    bool found = false;
    const std::string at = key_bytes;
    if (!Report(Search(tree, at, ref, found))) return;
    // The position was on an entry that has gone: the greatest entry below it
    // is the one before.
    if (!found) {
      Report(tree.key_state.depth > 0 ? OutputTop(tree, ref, key_bytes) : err::kNoPreviousKey);
      return;
    }
  }
  Report(StepBackward(tree, ref, key_bytes));
}

void IdxResetPosition(IdxHandle handle, int key) {
  SetState* set = KeyOp(handle, key);
  if (set == nullptr) return;
  KeyState& key_state = set->keys[static_cast<std::size_t>(key)];
  key_state.depth = 0;
  key_state.position_valid = true;
}

}  // namespace store
