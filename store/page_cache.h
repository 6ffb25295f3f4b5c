// The engine's page cache: a fixed set of page buffers (pages as their slots
// hold them, see idx_format.h) with one node each in a circular LRU list.
//
// List order: the head is the least recently used node, head->next the most
// recently used; following next from there runs from most to least recent and
// ends at the head.
//
// Buffer states: free (no owner), clean (owner, page, key; same bytes as the
// file), dirty (owner; changed since read). A dirty page reaches the file
// only when its buffer is taken for another page or its set is flushed (then
// in the order of the pages in the file). Transitions: Get and New turn the
// head into a clean or new page (writing it back first when dirty); MarkDirty;
// Free and the dropping flush make buffers free, and then every owned node is
// moved to the most recent end (oldest first), so free buffers gather at the
// least recent end and are reused first.
//
// Finding a cached page answers as the scan from the most recent node would
// (an owned page is in at most one buffer); a hash of (set, key, page) over
// the owned nodes finds it without walking the list.
//
// Buffers lie in main memory (taken from the conventional-memory budget) or in
// the expanded-memory heap. Buffer(node) maps an expanded-memory buffer; the
// result stays valid until the next Get or New, and at most three mapped
// buffers are used together. The first mapping of an engine operation saves
// the page frame's mapping; EndOperation restores it. The driver may put that
// restore off, and the next operation then takes it back and goes on with the
// pages still mapped, as long as nobody else has touched the frame since.
#pragma once

#include <cstdint>
#include <vector>

#include "store/ems_heap.h"
#include "store/idx_set.h"

namespace store {

constexpr std::size_t kCacheNodeBytes = 25;

class PageCache {
 public:
  // Allocates the buffers: expanded memory first (up to ems_limit while more
  // than reserve + 25 bytes are free), then main memory (while reserve + 2461
  // stay free). Fewer than 8: everything released, 10000.
  std::uint16_t Allocate(std::uint32_t reserve_bytes, int ems_limit, EmsHeap* heap);
  void ReleaseAll();
  int buffers() const { return static_cast<int>(nodes_.size()); }
  int ems_buffers() const { return ems_buffers_; }
  int main_buffers() const { return buffers() - ems_buffers_; }

  // A node holding page n of key k of set, or -1 with error set.
  int Get(SetState& set, int key, std::int32_t page, std::uint16_t& error) {
    // The most recent page is asked for again and again (a walk along a leaf).
    const int recent = nodes_[static_cast<std::size_t>(head_)].next;
    const Node& node = nodes_[static_cast<std::size_t>(recent)];
    if (node.owner == &set && node.page == page && node.key == key) {
      error = 0;
      return recent;
    }
    return Find(set, key, page, error);
  }
  // A fresh page of key k (number in page), its buffer zeroed and dirty; -1 on error.
  int New(SetState& set, int key, std::int32_t& page, std::uint16_t& error);
  std::uint8_t* Buffer(int node) {
    const Node& n = nodes_[static_cast<std::size_t>(node)];
    if (!n.in_ems) return n.memory;
    if (!mapping_saved_) {
      // The mapping of the last operation's end is still the one to go back
      // to unless another user has touched the frame since.
      mapping_slot_ = heap_->ResumeMapping();
      if (mapping_slot_ < 0) mapping_slot_ = heap_->SaveMapping();
      mapping_saved_ = true;
    }
    return heap_->Map(n.block);
  }
  void MarkDirty(int node) { nodes_[static_cast<std::size_t>(node)].dirty = true; }
  std::int32_t PageOf(int node) const { return nodes_[static_cast<std::size_t>(node)].page; }
  // Puts the node's page on its key's free chain; the buffer becomes free.
  std::uint16_t Free(int node);
  std::uint16_t FlushSet(SetState& set, bool drop);
  void ForgetSet(SetState& set);

  void EndOperation() {
    if (mapping_saved_) {
      heap_->RestoreMappingLater(mapping_slot_);
      mapping_saved_ = false;
    }
  }

  // Counters for tests and benchmarks.
  long reads() const { return reads_; }
  long writes() const { return writes_; }
  // Owners of the nodes from most to least recently used (for tests).
  std::vector<std::int32_t> PagesByRecency() const;

 private:
  struct Node {
    int next = 0;
    int prev = 0;
    SetState* owner = nullptr;
    std::int32_t page = 0;
    int key = 0;
    std::uint8_t* memory = nullptr;
    EmsBlock block = 0;
    bool in_ems = false;
    bool dirty = false;
    bool pinned = false;  // journal mode only; never set here
    int hash_next = -1;   // next owned node in the same hash bucket
  };
  std::size_t Bucket(const SetState* owner, int key, std::int32_t page) const;
  void Attach(int node);  // after owner, key and page are set
  void Detach(int node);  // before they change; clears the owner
  int Find(SetState& set, int key, std::int32_t page, std::uint16_t& error);
  void InsertBeforeHead(int node);
  void MakeMostRecent(int node);
  std::uint16_t WriteBack(int node);
  std::uint16_t TakeHead(int& node);
  void Gather();

  std::vector<Node> nodes_;
  std::vector<int> buckets_;
  int head_ = -1;
  int ems_buffers_ = 0;
  EmsHeap* heap_ = nullptr;
  bool mapping_saved_ = false;
  int mapping_slot_ = 0;
  std::vector<std::uint8_t> scratch_;
  long reads_ = 0;
  long writes_ = 0;
};

}  // namespace store
