#include "qt/heap.h"

#include <algorithm>
#include <cstdlib>
#include <system_error>
#include <thread>
#include <vector>


#include "platform/system/memory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace qthost {

namespace {
HeapRoom& Room() {
  static HeapRoom room;
  return room;
}

// Makes [from, to) resident on a worker thread, by touching each 4 KB page
// of it: the first touch of a huge page brings the whole of it, and where
// the kernel gives 4 KB pages instead, each touch brings its own.
//
// A touch is an atomic or of zero: a write that changes no byte, even of a
// block the allocator has handed out meanwhile and the main thread is
// writing at that moment, and that the kernel backs as it backs any write.
// A fault taken by a touch locks only the heap's own mapping. Advice to
// populate would hold the process's map lock while it zeroes each page, and
// the main thread, mapping the toolkit's plugins and thread stacks at the
// same time, waited for it: on a virtual machine a fresh huge page can take
// some 4 ms to zero.
void PopulateAside(std::uintptr_t from, std::uintptr_t to) {
#if defined(__linux__) && defined(__GNUC__)
  if (to <= from) return;
  constexpr std::uintptr_t kPage = 4096;
  try {
    std::thread([from, to] {
      for (std::uintptr_t at = from; at < to; at += kPage)
        (void)__atomic_fetch_or(reinterpret_cast<unsigned char*>(at), 0, __ATOMIC_RELAXED);
    }).detach();
  } catch (const std::system_error&) {
    // No thread to be had: the pages come when reached.
  }
#else
  (void)from;
  (void)to;
#endif
}
}  // namespace

HeapRoom PrepareHeap(std::size_t bytes, std::size_t ready) {
  HeapRoom& room = Room();
  room = {};
#if defined(__GLIBC__)
  constexpr std::uintptr_t kHuge = 2u << 20;
  constexpr int kMmapThreshold = 128 * 1024;  // the allocator's own default
  if (bytes < kHuge) return room;
  // One block that spans the room, taken from the heap's top rather than
  // mapped apart: for this one request the allocator maps nothing.
  const std::size_t asked = bytes + 2 * kHuge;
  ::mallopt(M_MMAP_THRESHOLD, static_cast<int>(asked + kHuge));
  char* const block = static_cast<char*>(std::malloc(asked));
  // A small block above it, so that the room, once free, is not the heap's
  // top and is never given back to the system. Requests that land below
  // (in old free chunks) are handed back.
  std::vector<void*> below;
  void* fence = block == nullptr ? nullptr : std::malloc(4096);
  while (fence != nullptr && fence < static_cast<void*>(block) && below.size() < 64) {
    below.push_back(fence);
    fence = std::malloc(4096);
  }
  for (void* b : below) std::free(b);
  // Back to the usual threshold. Left to itself the allocator would raise
  // it as large blocks are freed, and then keep their memory in the heaps of
  // every thread; fixed, a large block that does not fit in free heap is
  // mapped on its own and given back whole when freed.
  ::mallopt(M_MMAP_THRESHOLD, kMmapThreshold);
  if (block == nullptr || fence == nullptr || fence < static_cast<void*>(block)) {
    std::free(block);
    return room;
  }
  const auto at = reinterpret_cast<std::uintptr_t>(block);
  // The room starts on a huge-page boundary, a page or more into the block:
  // the lead below it keeps the block's first bytes and stays allocated, so
  // the allocator hands out the room from its first huge page on.
  std::uintptr_t begin = (at + 4096 + kHuge - 1) & ~(kHuge - 1);
  const std::uintptr_t end = (at + asked) & ~(kHuge - 1);
  if (end <= begin + kHuge) {
    std::free(block);
    return room;
  }
  platform::sys::PreferHugePages(reinterpret_cast<void*>(begin), end - begin);
  // Shrinking in place frees the rest of the block as one free chunk, whose
  // header lies just below `begin`.
  void* lead = std::realloc(block, begin - at - 64);
  if (lead != block) return room;  // cannot happen for a shrink; then no room is claimed
  room.begin = begin;
  room.end = end;
  // Zeroing a fresh huge page is the dearest part of reaching it; the start
  // reaches its first pages while it loads the toolkit and builds the
  // window, and a worker zeroes them meanwhile.
  PopulateAside(begin, std::min(end, begin + ready));
#else
  (void)bytes;
  (void)ready;
#endif
  return room;
}

}  // namespace qthost
