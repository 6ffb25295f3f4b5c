// Inside the engine: the B-tree of order 31 of one key, as the search, insert
// and remove code share it.
//
// Pages are reached by number through the page cache; a buffer address is
// taken only after every page a step needs has been fetched, and at most
// three are used together (a page, its parent and a neighbour), so buffers
// in expanded memory stay mapped while they are used.
#pragma once

#include <cstring>
#include <string>
#include <string_view>

#include "store/idx_engine.h"
#include "store/idx_engine_state.h"

namespace store {

struct Tree {
  SetState& set;
  int key;
  KeyState& key_state;
  PageCache& cache;
  bool removed = false;  // the entry left its page (removal)

  int stride;  // bytes of an entry in the key's pages

  Tree(SetState& set_state, int key_number)
      : set(set_state),
        key(key_number),
        key_state(set_state.keys[static_cast<std::size_t>(key_number)]),
        cache(Engine().cache),
        stride(key_state.length + 9) {}

  // Fetches a page: the node, or -1 with the error in error.
  int Fetch(std::int32_t page, std::uint16_t& error) { return cache.Get(set, key, page, error); }
  PageView View(int node) { return PageView(cache.Buffer(node), stride); }
};

// An entry of a page as a 39-byte entry (the key field zero past the page's
// key length) and back.
inline Entry GetEntry(const PageView& view, int index) {
  Entry entry{};
  std::memcpy(entry.bytes, view.entry(index), static_cast<std::size_t>(view.stride()));
  return entry;
}
inline void PutEntry(PageView& view, int index, const Entry& entry) {
  std::memcpy(view.entry(index), entry.bytes, static_cast<std::size_t>(view.stride()));
}

// Bisects page view for (key, ref): the entry at or below (0 = none), found when equal.
int Bisect(const PageView& view, std::string_view key, std::int32_t ref, bool duplicates,
           bool& found);
// Search with path; found leaves the path on the entry, otherwise on the
// greatest entry below (or empty).
std::uint16_t Search(Tree& tree, std::string_view key, std::int32_t ref, bool& found);
// The entry at the top of the path.
std::uint16_t OutputTop(Tree& tree, RecordRef& ref, std::string& key);
// One step from the position; 10250 / 10260 at the ends (position emptied).
std::uint16_t StepForward(Tree& tree, RecordRef& ref, std::string& key);
std::uint16_t StepBackward(Tree& tree, RecordRef& ref, std::string& key);

// Common start of the key operations: status reset, set and key checked.
SetState* KeyOp(IdxHandle handle, int key);
// A change that failed after it began leaves the set for the repair tool.
void Settle(SetState& set, std::uint16_t error);

}  // namespace store
