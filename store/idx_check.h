// The invariant check of a whole set: walks every index and the free chains
// and lists what does not hold. Reads through the page cache; writes nothing.
//   - keys ascend within and across pages (by key, then reference with
//     duplicates; no equal keys in a unique index)
//   - 31-62 entries in every non-root page, 1-62 in the root, leaves at one depth
//   - entries counted in the tree equal the key header's count
//   - free page and free record chains end, hold as many as their headers say,
//     and no free page is reachable from a root
//   - every reference points at an allocated record that is not free
// Sets IdxOk()/IdxError() (10190 when a problem was found).
#pragma once

#include <string>
#include <vector>

#include "store/idx_engine.h"

namespace store {

struct IdxCheckReport {
  bool ok = true;
  std::vector<std::string> problems;  // one line each, plain ASCII
};

IdxCheckReport IdxCheck(IdxHandle handle);

}  // namespace store
