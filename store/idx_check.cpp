#include "store/idx_check.h"

#include <cstring>
#include <set>

#include "store/idx_engine_state.h"

namespace store {
namespace {

struct Checker {
  Checker(SetState& checked_set, IdxCheckReport& report_to) : set(checked_set), report(report_to) {}
  SetState& set;
  IdxCheckReport& report;
  std::set<std::int32_t> free_records;
  int key = 0;
  std::set<std::int32_t> free_pages;
  std::set<std::int32_t> seen_pages;
  std::int64_t entries = 0;
  int leaf_depth = -1;
  bool have_previous = false;
  std::string previous_key;
  std::int32_t previous_ref = 0;

  void Problem(const std::string& text) {
    report.ok = false;
    if (report.problems.size() < 100) report.problems.push_back(text);
  }
  std::string Where(std::int32_t page) const {
    return "Schlüssel " + std::to_string(key) + " Seite " + std::to_string(page) + ": ";
  }

  // Walks a chain stored in the first 4 bytes of its elements.
  void WalkChain(platform::DosHandle file, std::int32_t head, std::int32_t count,
                 std::int32_t limit, std::uint64_t stride, std::uint64_t base,
                 std::set<std::int32_t>& members, const std::string& what) {
    std::int32_t at = head;
    while (at != -1) {
      if (at < 1 || at > limit) {
        Problem(what + ": Kette führt zu " + std::to_string(at) + ", außerhalb 1.." +
                std::to_string(limit));
        return;
      }
      if (!members.insert(at).second) {
        Problem(what + ": Kette läuft im Kreis bei " + std::to_string(at));
        return;
      }
      std::uint8_t bytes[4];
      if (FileRead(file, static_cast<std::uint64_t>(at) * stride + base, bytes, 4) != 0) {
        Problem(what + ": Glied " + std::to_string(at) + " lässt sich nicht lesen");
        return;
      }
      at = GetI32(bytes);
    }
    if (static_cast<std::int32_t>(members.size()) != count) {
      Problem(what + ": Kette hat " + std::to_string(members.size()) + ", der Kopf sagt " +
              std::to_string(count));
    }
  }

  void Walk(std::int32_t page, int depth, bool is_root) {
    const KeyState& key_state = set.keys[static_cast<std::size_t>(key)];
    if (depth >= kMaxDepth) return Problem(Where(page) + "Baum tiefer als 8 Stufen");
    if (page < 1 || page > key_state.header.pages)
      return Problem(Where(page) + "Seite außerhalb des Schlüssels");
    if (free_pages.count(page) != 0) return Problem(Where(page) + "freie Seite im Baum");
    if (!seen_pages.insert(page).second) return Problem(Where(page) + "Seite zweimal erreicht");
    std::uint16_t error = 0;
    const int node = Engine().cache.Get(set, key, page, error);
    if (node < 0)
      return Problem(Where(page) + "lässt sich nicht lesen (Fehler " + std::to_string(error) + ")");
    std::uint8_t copy[kPageBufferBytes];
    std::memcpy(copy, Engine().cache.Buffer(node), sizeof copy);
    const PageView view(copy, key_state.length + 9);
    const int count = view.count();
    if (count < (is_root ? 1 : kOrder) || count > kMaxEntries) {
      Problem(Where(page) + std::to_string(count) + " Einträge");
    }
    const bool leaf = view.leftmost() == 0;
    if (leaf) {
      if (leaf_depth < 0) leaf_depth = depth;
      if (leaf_depth != depth) Problem(Where(page) + "Blatt in anderer Tiefe");
    }
    for (int i = 0; i <= count; ++i) {
      if (i > 0) {
        Visit(page, view.key(i), view.ref(i));
        ++entries;
      }
      if ((view.child_of(i) == 0) != leaf) {
        Problem(Where(page) + "Blätter und innere Knoten gemischt");
      } else if (!leaf) {
        Walk(view.child_of(i), depth + 1, false);
      }
    }
  }

  void Visit(std::int32_t page, std::string_view key_bytes, std::int32_t ref) {
    const KeyState& key_state = set.keys[static_cast<std::size_t>(key)];
    if (ref < 1 || ref > set.data.allocated) {
      Problem(Where(page) + "Verweis " + std::to_string(ref) + " außerhalb der Sätze");
    } else if (free_records.count(ref) != 0) {
      Problem(Where(page) + "Verweis " + std::to_string(ref) + " auf einen freien Satz");
    }
    if (have_previous) {
      const int order =
          CompareEntry(key_bytes, ref, key_state.header.duplicates, previous_key, previous_ref);
      if (order <= 0) Problem(Where(page) + "Schlüssel nicht in Reihenfolge");
    }
    have_previous = true;
    previous_key.assign(key_bytes);
    previous_ref = ref;
  }
};

}  // namespace

IdxCheckReport IdxCheck(IdxHandle handle) {
  BeginStatus();
  IdxCheckReport report;
  SetState* set = CheckedSet(handle);
  if (set == nullptr) {
    report.ok = false;
    report.problems.push_back("Datei nicht offen oder beschädigt (Fehler " +
                              std::to_string(IdxError()) + ")");
    return report;
  }
  OperationScope scope;
  Checker checker(*set, report);
  checker.WalkChain(set->data_file, set->data.first_free, set->data.free_count, set->data.allocated,
                    static_cast<std::uint64_t>(set->data.record_length), 0, checker.free_records,
                    "freie Sätze");
  for (int key = 1; key <= set->key_count; ++key) {
    const KeyState& key_state = set->keys[static_cast<std::size_t>(key)];
    checker.key = key;
    checker.free_pages.clear();
    checker.seen_pages.clear();
    checker.entries = 0;
    checker.leaf_depth = -1;
    checker.have_previous = false;
    checker.WalkChain(set->index_file, key_state.header.first_free, key_state.header.free_count,
                      key_state.header.pages, set->row_size, key_state.slot_offset,
                      checker.free_pages, "Schlüssel " + std::to_string(key) + " freie Seiten");
    if (key_state.header.root != 0) checker.Walk(key_state.header.root, 0, true);
    if (checker.entries != key_state.header.entries) {
      checker.Problem("Schlüssel " + std::to_string(key) + ": " + std::to_string(checker.entries) +
                      " Einträge im Baum, der Kopf sagt " +
                      std::to_string(key_state.header.entries));
    }
  }
  if (!report.ok) FailStatus(err::kSetDamaged);
  return report;
}

}  // namespace store
