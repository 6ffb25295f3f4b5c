#include "store/page_cache.h"

#include <algorithm>
#include <cstring>

#include "platform/memory_budget.h"

namespace store {

std::uint16_t PageCache::Allocate(std::uint32_t reserve_bytes, int ems_limit, EmsHeap* heap) {
  ReleaseAll();
  heap_ = heap;
  const std::size_t reserve = reserve_bytes & 0x3FFFFFFFu;
  const bool top_up_only = (reserve_bytes & 0x40000000u) != 0;
  if (heap_ != nullptr && heap_->available()) {
    while (platform::LargestFreeBlock() > reserve + kCacheNodeBytes &&
           static_cast<int>(nodes_.size()) < ems_limit) {
      const EmsBlock block = heap_->Allocate(kPageBufferBytes);
      if (block == 0) break;
      if (!platform::ReserveMemory(kCacheNodeBytes)) {
        heap_->Release(block, kPageBufferBytes);
        break;
      }
      Node node;
      node.block = block;
      node.in_ems = true;
      nodes_.push_back(node);
      ++ems_buffers_;
    }
  }
  while (platform::LargestFreeBlock() >= reserve + kPageBufferBytes + kCacheNodeBytes &&
         (!top_up_only || nodes_.size() < 8)) {
    if (!platform::ReserveMemory(kPageBufferBytes)) break;
    if (!platform::ReserveMemory(kCacheNodeBytes)) {
      platform::ReleaseMemory(kPageBufferBytes);
      break;
    }
    Node node;
    node.memory = new std::uint8_t[kPageBufferBytes];
    nodes_.push_back(node);
  }
  if (nodes_.size() < 8) {
    ReleaseAll();
    return err::kTooFewBuffers;
  }
  std::size_t bucket_count = 16;
  while (bucket_count < 2 * nodes_.size()) bucket_count *= 2;
  buckets_.assign(bucket_count, -1);
  for (std::size_t i = 0; i < nodes_.size(); ++i) {
    InsertBeforeHead(static_cast<int>(i));
    std::uint8_t* buffer = Buffer(static_cast<int>(i));
    std::memset(buffer, 0, kPageBufferBytes);
    PageView(buffer).set_node(static_cast<std::uint32_t>(i));
  }
  EndOperation();
  return 0;
}

void PageCache::ReleaseAll() {
  for (Node& node : nodes_) {
    if (node.in_ems) {
      heap_->Release(node.block, kPageBufferBytes);
    } else {
      delete[] node.memory;
      platform::ReleaseMemory(kPageBufferBytes);
    }
    platform::ReleaseMemory(kCacheNodeBytes);
  }
  nodes_.clear();
  buckets_.clear();
  head_ = -1;
  ems_buffers_ = 0;
  mapping_saved_ = false;
}

std::size_t PageCache::Bucket(const SetState* owner, int key, std::int32_t page) const {
  std::uint64_t h = reinterpret_cast<std::uintptr_t>(owner) >> 4;
  h = h * 0x9E3779B97F4A7C15ull ^
      (static_cast<std::uint64_t>(static_cast<std::uint32_t>(page)) << 4 |
       static_cast<std::uint64_t>(key));
  h *= 0xBF58476D1CE4E5B9ull;
  return static_cast<std::size_t>(h >> 32) & (buckets_.size() - 1);
}

void PageCache::Attach(int index) {
  Node& node = nodes_[static_cast<std::size_t>(index)];
  int& head = buckets_[Bucket(node.owner, node.key, node.page)];
  node.hash_next = head;
  head = index;
}

void PageCache::Detach(int index) {
  Node& node = nodes_[static_cast<std::size_t>(index)];
  if (node.owner == nullptr) return;
  int* link = &buckets_[Bucket(node.owner, node.key, node.page)];
  while (*link != -1 && *link != index) link = &nodes_[static_cast<std::size_t>(*link)].hash_next;
  if (*link == index) *link = node.hash_next;
  node.hash_next = -1;
  node.owner = nullptr;
}

void PageCache::InsertBeforeHead(int index) {
  Node& node = nodes_[static_cast<std::size_t>(index)];
  if (head_ < 0) {
    node.next = node.prev = index;
    head_ = index;
    return;
  }
  // Before the head in next order: that is just after the most recent end of
  // the walk, so the first buffer allocated is the next one taken.
  Node& head = nodes_[static_cast<std::size_t>(head_)];
  node.next = head_;
  node.prev = head.prev;
  nodes_[static_cast<std::size_t>(head.prev)].next = index;
  head.prev = index;
  // The node put in first stays the head (least recently used).
}

void PageCache::MakeMostRecent(int index) {
  if (index == head_) {
    head_ = nodes_[static_cast<std::size_t>(head_)].prev;
    return;
  }
  if (nodes_[static_cast<std::size_t>(head_)].next == index) return;
  Node& node = nodes_[static_cast<std::size_t>(index)];
  nodes_[static_cast<std::size_t>(node.prev)].next = node.next;
  nodes_[static_cast<std::size_t>(node.next)].prev = node.prev;
  Node& head = nodes_[static_cast<std::size_t>(head_)];
  node.prev = head_;
  node.next = head.next;
  nodes_[static_cast<std::size_t>(head.next)].prev = index;
  head.next = index;
}

std::uint16_t PageCache::WriteBack(int index) {
  Node& node = nodes_[static_cast<std::size_t>(index)];
  if (!node.dirty || node.owner == nullptr) return 0;
  if (node.owner->damaged) {  // nothing goes to a damaged set
    node.dirty = false;
    return 0;
  }
  if (const std::uint16_t e = WritePageSlot(*node.owner, node.key, node.page, Buffer(index))) {
    return e;  // the page stays dirty in its buffer
  }
  ++writes_;
  node.dirty = false;
  return 0;
}

std::uint16_t PageCache::TakeHead(int& index) {
  index = head_;
  return WriteBack(index);
}

int PageCache::Find(SetState& set, int key, std::int32_t page, std::uint16_t& error) {
  error = 0;
  for (int i = buckets_[Bucket(&set, key, page)]; i != -1;
       i = nodes_[static_cast<std::size_t>(i)].hash_next) {
    const Node& node = nodes_[static_cast<std::size_t>(i)];
    if (node.owner == &set && node.page == page && node.key == key) {
      MakeMostRecent(i);
      return i;
    }
  }
  int index = -1;
  if ((error = TakeHead(index)) != 0) return -1;
  Node& node = nodes_[static_cast<std::size_t>(index)];
  Detach(index);  // the old page is gone even when the read fails
  std::uint8_t* buffer = Buffer(index);
  if ((error = ReadPageSlot(set, key, page, buffer, scratch_)) != 0) {
    PageView(buffer).set_count(0);
    Gather();
    return -1;
  }
  ++reads_;
  PageView(buffer).set_node(static_cast<std::uint32_t>(index));
  node.owner = &set;
  node.page = page;
  node.key = key;
  node.dirty = false;
  Attach(index);
  MakeMostRecent(index);
  return index;
}

int PageCache::New(SetState& set, int key, std::int32_t& page, std::uint16_t& error) {
  int index = -1;
  if ((error = TakeHead(index)) != 0) return -1;
  if ((error = AllocatePageNumber(set, key, page)) != 0) return -1;
  Node& node = nodes_[static_cast<std::size_t>(index)];
  Detach(index);
  std::uint8_t* buffer = Buffer(index);
  std::memset(buffer, 0, kPageBufferBytes);
  PageView(buffer).set_node(static_cast<std::uint32_t>(index));
  node.owner = &set;
  node.page = page;
  node.key = key;
  node.dirty = true;
  Attach(index);
  MakeMostRecent(index);
  return index;
}

void PageCache::Gather() {
  // Least to most recent: head, head->prev, ..., head->next.
  std::vector<int> order;
  order.reserve(nodes_.size());
  int i = head_;
  for (std::size_t n = 0; n < nodes_.size(); ++n) {
    order.push_back(i);
    i = nodes_[static_cast<std::size_t>(i)].prev;
  }
  std::vector<int> rebuilt;
  rebuilt.reserve(order.size());
  for (int node : order) {
    if (nodes_[static_cast<std::size_t>(node)].owner == nullptr) rebuilt.push_back(node);
  }
  for (int node : order) {
    if (nodes_[static_cast<std::size_t>(node)].owner != nullptr) rebuilt.push_back(node);
  }
  // rebuilt runs least to most recent; link it back as a circle with the
  // least recent as head.
  const std::size_t n = rebuilt.size();
  for (std::size_t k = 0; k < n; ++k) {
    Node& node = nodes_[static_cast<std::size_t>(rebuilt[k])];
    node.prev = rebuilt[(k + 1) % n];
    node.next = rebuilt[(k + n - 1) % n];
  }
  head_ = rebuilt[0];
}

std::uint16_t PageCache::Free(int index) {
  Node& node = nodes_[static_cast<std::size_t>(index)];
  const std::uint16_t e = FreePageNumber(*node.owner, node.key, node.page);
  Detach(index);
  node.dirty = false;
  Gather();
  return e;
}

std::uint16_t PageCache::FlushSet(SetState& set, bool drop) {
  std::uint16_t first_error = 0;
  // Dirty pages go out in the order they lie in the index file.
  std::vector<int> dirty;
  for (std::size_t i = 0; i < nodes_.size(); ++i) {
    if (nodes_[i].owner == &set && nodes_[i].dirty) dirty.push_back(static_cast<int>(i));
  }
  std::sort(dirty.begin(), dirty.end(), [&](int a, int b) {
    const Node& x = nodes_[static_cast<std::size_t>(a)];
    const Node& y = nodes_[static_cast<std::size_t>(b)];
    return x.page != y.page ? x.page < y.page : x.key < y.key;
  });
  for (int i : dirty) {
    const std::uint16_t e = WriteBack(i);
    if (e != 0 && first_error == 0) first_error = e;
  }
  if (drop && first_error == 0) {
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
      if (nodes_[i].owner == &set) Detach(static_cast<int>(i));
    }
    Gather();
  }
  return first_error;
}

void PageCache::ForgetSet(SetState& set) {
  for (std::size_t i = 0; i < nodes_.size(); ++i) {
    if (nodes_[i].owner == &set) {
      Detach(static_cast<int>(i));
      nodes_[i].dirty = false;
    }
  }
  Gather();
}

std::vector<std::int32_t> PageCache::PagesByRecency() const {
  std::vector<std::int32_t> pages;
  int i = nodes_[static_cast<std::size_t>(head_)].next;
  for (std::size_t n = 0; n < nodes_.size(); ++n) {
    const Node& node = nodes_[static_cast<std::size_t>(i)];
    pages.push_back(node.owner != nullptr ? node.page : 0);
    i = node.next;
  }
  return pages;
}

}  // namespace store
