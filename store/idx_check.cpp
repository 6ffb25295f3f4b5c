#include "store/idx_check.h"

#include <cstring>
#include <set>

#include "store/idx_engine_state.h"

namespace store {
namespace {

struct Checker {
  Checker(SetState& s, IdxCheckReport& r) : set(s), report(r) {}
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
    const KeyState& ks = set.keys[static_cast<std::size_t>(key)];
    if (depth >= kMaxDepth) return Problem(Where(page) + "Baum tiefer als 8 Stufen");
    if (page < 1 || page > ks.header.pages) return Problem(Where(page) + "Seite außerhalb des Schlüssels");
    if (free_pages.count(page) != 0) return Problem(Where(page) + "freie Seite im Baum");
    if (!seen_pages.insert(page).second) return Problem(Where(page) + "Seite zweimal erreicht");
    std::uint16_t e = 0;
    const int node = Engine().cache.Get(set, key, page, e);
    if (node < 0) return Problem(Where(page) + "lässt sich nicht lesen (Fehler " + std::to_string(e) + ")");
    std::uint8_t copy[kPageBufferBytes];
    std::memcpy(copy, Engine().cache.Buffer(node), sizeof copy);
    const PageView v(copy);
    const int m = v.count();
    if (m < (is_root ? 1 : kOrder) || m > kMaxEntries) {
      Problem(Where(page) + std::to_string(m) + " Einträge");
    }
    const bool leaf = v.leftmost() == 0;
    if (leaf) {
      if (leaf_depth < 0) leaf_depth = depth;
      if (leaf_depth != depth) Problem(Where(page) + "Blatt in anderer Tiefe");
    }
    for (int i = 0; i <= m; ++i) {
      if (i > 0) {
        Visit(page, v.key(i), v.ref(i));
        ++entries;
      }
      if ((v.child_of(i) == 0) != leaf) {
        Problem(Where(page) + "Blätter und innere Knoten gemischt");
      } else if (!leaf) {
        Walk(v.child_of(i), depth + 1, false);
      }
    }
  }

  void Visit(std::int32_t page, std::string_view key_bytes, std::int32_t ref) {
    const KeyState& ks = set.keys[static_cast<std::size_t>(key)];
    if (ref < 1 || ref > set.data.allocated) {
      Problem(Where(page) + "Verweis " + std::to_string(ref) + " außerhalb der Sätze");
    } else if (free_records.count(ref) != 0) {
      Problem(Where(page) + "Verweis " + std::to_string(ref) + " auf einen freien Satz");
    }
    if (have_previous) {
      const int c = CompareEntry(key_bytes, ref, ks.header.duplicates, previous_key, previous_ref);
      if (c <= 0) Problem(Where(page) + "Schlüssel nicht in Reihenfolge");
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
    report.problems.push_back("Datei nicht offen oder beschädigt (Fehler " + std::to_string(IdxError()) + ")");
    return report;
  }
  OperationScope scope;
  Checker c(*set, report);
  c.WalkChain(set->data_file, set->data.first_free, set->data.free_count, set->data.allocated,
              static_cast<std::uint64_t>(set->data.record_length), 0, c.free_records,
              "freie Sätze");
  for (int k = 1; k <= set->key_count; ++k) {
    const KeyState& ks = set->keys[static_cast<std::size_t>(k)];
    c.key = k;
    c.free_pages.clear();
    c.seen_pages.clear();
    c.entries = 0;
    c.leaf_depth = -1;
    c.have_previous = false;
    c.WalkChain(set->index_file, ks.header.first_free, ks.header.free_count, ks.header.pages,
                set->row_size, ks.slot_offset, c.free_pages,
                "Schlüssel " + std::to_string(k) + " freie Seiten");
    if (ks.header.root != 0) c.Walk(ks.header.root, 0, true);
    if (c.entries != ks.header.entries) {
      c.Problem("Schlüssel " + std::to_string(k) + ": " + std::to_string(c.entries) +
                " Einträge im Baum, der Kopf sagt " + std::to_string(ks.header.entries));
    }
  }
  if (!report.ok) FailStatus(err::kSetDamaged);
  return report;
}

}  // namespace store
