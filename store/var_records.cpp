#include "store/var_records.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "store/idx_engine_state.h"

namespace store {
namespace {

std::vector<std::uint8_t> g_section;  // the shared section buffer

std::uint8_t* Section(std::size_t length) {
  if (g_section.size() < length) g_section.resize(length);
  return g_section.data();
}

struct Layout {
  std::size_t length;  // L
  std::size_t first_capacity() const { return length - 6; }
  std::size_t next_capacity() const { return length - 7; }
};

// Writes the continuation sections of data after the first section's share,
// last chunk first; first_next receives the first continuation (0 when none).
std::uint16_t AddContinuations(SetState& set, const Layout& layout,
                               std::span<const std::uint8_t> data, RecordRef& first_next,
                               std::vector<RecordRef>& written) {
  first_next = 0;
  if (data.size() <= layout.first_capacity()) return 0;
  const std::size_t rest = data.size() - layout.first_capacity();
  const std::size_t chunks = (rest + layout.next_capacity() - 1) / layout.next_capacity();
  RecordRef next = 0;
  for (std::size_t j = chunks; j-- > 0;) {
    const std::size_t offset = layout.first_capacity() + j * layout.next_capacity();
    const std::size_t n = std::min(layout.next_capacity(), data.size() - offset);
    std::uint8_t* s = Section(layout.length);
    EncodeVarSection({s, layout.length}, true, data.subspan(offset, n), next);
    RecordRef ref = 0;
    if (const std::uint16_t e = AddRecord(set, s, ref)) return e;
    written.push_back(ref);
    next = ref;
  }
  first_next = next;
  return 0;
}

void BuildFirst(const Layout& layout, std::span<const std::uint8_t> data, RecordRef next) {
  const std::size_t n = std::min(layout.first_capacity(), data.size());
  EncodeVarSection({Section(layout.length), layout.length}, false, data.first(n), next);
}

// The count and next of a section's bytes, checked.
std::uint16_t CheckSection(SetState& set, const Layout& layout, const std::uint8_t* s, bool first,
                           std::size_t& count, RecordRef& next) {
  const VarSectionLinks links = DecodeVarSection(s, layout.length);
  count = links.count;
  next = links.next;
  if (count > (first ? layout.first_capacity() : layout.next_capacity())) return Damaged(set);
  if (next != 0 && (next < 1 || next > set.data.allocated)) return Damaged(set);
  return 0;
}

// Reads section ref into the section buffer with its count and next checked.
std::uint16_t ReadSection(SetState& set, const Layout& layout, RecordRef ref, bool first,
                          std::size_t& count, RecordRef& next) {
  if (ref < 1 || ref > set.data.allocated) return Damaged(set);
  std::uint8_t* s = Section(layout.length);
  if (const std::uint16_t e = SetRead(set, kDataFile, RecordOffset(set, ref), s, layout.length)) {
    return e;
  }
  return CheckSection(set, layout, s, first, count, next);
}

// A record's continuations are added before its first section, so they lie
// just below it: one read of the sections up to the first one mostly takes
// the whole chain.
constexpr std::int32_t kWindowSections = 8;
std::vector<std::uint8_t> g_window;

// Frees the chain of sections from ref on, bounded by the records of the set.
std::uint16_t FreeChain(SetState& set, const Layout& layout, RecordRef ref) {
  for (std::int32_t steps = 0; ref != 0; ++steps) {
    if (steps > set.data.allocated) return Damaged(set);
    std::size_t count = 0;
    RecordRef next = 0;
    if (const std::uint16_t e = ReadSection(set, layout, ref, false, count, next)) {
      return e;
    }
    if (const std::uint16_t e = FreeRecord(set, ref)) return e;
    ref = next;
  }
  return 0;
}

SetState* VarSet(IdxHandle handle, Layout& layout) {
  BeginStatus();
  SetState* set = CheckedSet(handle);
  if (set != nullptr) layout.length = static_cast<std::size_t>(set->data.record_length);
  return set;
}

}  // namespace

void VarStart(std::int32_t length) {
  BeginStatus();
  if (length > 0) Section(static_cast<std::size_t>(length));
}

void VarFit(IdxHandle handle) {
  Layout layout{};
  if (VarSet(handle, layout) != nullptr) Section(layout.length);
}

void VarStop() {
  g_section.clear();
  g_section.shrink_to_fit();
  g_window.clear();
  g_window.shrink_to_fit();
}

void VarAdd(IdxHandle handle, RecordRef& ref, std::span<const std::uint8_t> data) {
  ref = 0;
  Layout layout{};
  SetState* set = VarSet(handle, layout);
  if (set == nullptr) return;
  std::vector<RecordRef> written;
  RecordRef next = 0;
  std::uint16_t e = AddContinuations(*set, layout, data, next, written);
  if (e == 0) {
    BuildFirst(layout, data, next);
    e = AddRecord(*set, Section(layout.length), ref);
  }
  if (e != 0) {
    // Give back what was written, so no section is left unreachable.
    for (RecordRef r : written) FreeRecord(*set, r);
    ref = 0;
    FailStatus(e);
  }
}

void VarRead(IdxHandle handle, RecordRef ref, std::span<std::uint8_t> buffer, std::size_t& n) {
  n = 0;
  Layout layout{};
  SetState* set = VarSet(handle, layout);
  if (set == nullptr) return;
  if (ref == 0) return;
  if (ref < 1 || ref > set->data.allocated) return FailStatus(Damaged(*set));
  const RecordRef window_first = std::max<RecordRef>(1, ref - (kWindowSections - 1));
  g_window.resize(static_cast<std::size_t>(ref - window_first + 1) * layout.length);
  if (!Report(SetRead(*set, kDataFile, RecordOffset(*set, window_first), g_window.data(),
                      g_window.size())))
    return;
  bool first = true;
  for (std::int32_t steps = 0; ref != 0 && n < buffer.size(); ++steps) {
    if (steps > set->data.allocated) return FailStatus(Damaged(*set));
    std::size_t count = 0;
    RecordRef next = 0;
    const std::uint8_t* s = nullptr;
    if (ref >= window_first && ref < window_first + kWindowSections &&
        static_cast<std::size_t>(ref - window_first + 1) * layout.length <= g_window.size()) {
      s = g_window.data() + static_cast<std::size_t>(ref - window_first) * layout.length;
      if (!Report(CheckSection(*set, layout, s, first, count, next))) return;
    } else {
      if (!Report(ReadSection(*set, layout, ref, first, count, next))) return;
      s = Section(layout.length);
    }
    const std::size_t take = std::min(count, buffer.size() - n);
    if (take > 0) std::memcpy(buffer.data() + n, s + (first ? 0 : 1), take);
    n += take;
    first = false;
    ref = next;
  }
  // No record is longer than kVarMaxRecordBytes: a chain that goes on past a
  // buffer of that size loops or is broken.
  if (ref != 0 && buffer.size() >= kVarMaxRecordBytes) FailStatus(Damaged(*set));
}

void VarReplace(IdxHandle handle, RecordRef ref, std::span<const std::uint8_t> data) {
  Layout layout{};
  SetState* set = VarSet(handle, layout);
  if (set == nullptr) return;
  if (ref < 1 || ref > set->data.allocated) return FailStatus(err::kWriteRecordZero);
  std::vector<RecordRef> written;
  RecordRef next = 0;
  std::uint16_t e = AddContinuations(*set, layout, data, next, written);
  if (e != 0) {
    for (RecordRef r : written) FreeRecord(*set, r);
    return FailStatus(e);
  }
  std::size_t count = 0;
  RecordRef old_next = 0;
  if (!Report(ReadSection(*set, layout, ref, true, count, old_next))) return;
  if (!Report(FreeChain(*set, layout, old_next))) return;
  BuildFirst(layout, data, next);
  Report(WriteRecord(*set, ref, Section(layout.length)));
}

void VarRemove(IdxHandle handle, RecordRef ref) {
  Layout layout{};
  SetState* set = VarSet(handle, layout);
  if (set == nullptr) return;
  if (ref < 1 || ref > set->data.allocated) return FailStatus(err::kFreeRecordZero);
  std::size_t count = 0;
  RecordRef next = 0;
  if (!Report(ReadSection(*set, layout, ref, true, count, next))) return;
  if (!Report(FreeRecord(*set, ref))) return;
  Report(FreeChain(*set, layout, next));
}

}  // namespace store
