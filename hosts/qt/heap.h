// The heap's room for the start and the first lessons, on huge pages.
#pragma once

#include <cstddef>
#include <cstdint>

namespace qthost {

// Room the program's heap grows into before it reaches for fresh 4 KB pages:
// what the start, the dictionary's neighbours and the longest lessons'
// controls take (a 3000-sentence lesson makes some 140,000 of them, 60-70 MB),
// with some to spare. It is address space only: a huge page of it becomes
// resident when the heap first reaches it. Beyond it, each fresh 4 KB page
// was a fault of its own, and with a 32 MB room those faults were most of a
// 3000-sentence lesson's first opening.
inline constexpr std::size_t kHeapRoom = 128u << 20;
// What the start allocates before its first paint, about: with a full
// course library it reaches into the sixth huge page of the room. The
// dictionary's text and index are not in it: the dictionary's worker makes
// them, and a thread other than the main one allocates from an arena of its
// own, apart from the main heap (of a text read from its kept copy, only
// the blocks the look-ups read are ever touched).
inline constexpr std::size_t kHeapAtStart = 12u << 20;

// The part of the heap that PrepareHeap made ready: the start's share from
// `begin`, then the rest of the room up to `end` (a block's allocated lead,
// under 2 MB, lies between them); empty when it made none.
struct HeapRoom {
  std::uintptr_t begin = 0;
  std::uintptr_t end = 0;
  bool empty() const { return end <= begin; }
};

// Why no room can be made in this process, or null when it can: the room
// is laid out with the C library's own allocator, and is not claimed where
// another one (a debugging allocator, say) serves the heap.
const char* WhyNoHeapRoom();

// Called first thing in main, before anything much is allocated. Each first
// touch of a 4 KB page is a fault, and on a virtual machine a dear one; the
// start and a lesson's first opening touch thousands of fresh heap pages.
// This puts `bytes` of free room at the heap's top, asks the kernel to back
// it with 2 MB pages, and leaves it to the allocator, so that the heap grows
// into it a huge page at a time. The start's share, `ready` bytes in whole
// huge pages, what the start will use anyway, is made resident by a worker
// while the start goes on, and handed to the allocator a page at a time as
// each is ready (until the first is, the start allocates from the heap as
// before); the rest becomes resident a 2 MB page at a time as the heap first
// reaches it. Nothing beyond the start's share is made resident ahead of
// use: the pages a learner's first lesson reaches come as it reaches them,
// so the program's peak memory counts only what it has used. Where huge
// pages are off, the room is plain free heap and nothing else changes; where
// WhyNoHeapRoom() tells a reason, nothing is done and the room is empty.
HeapRoom PrepareHeap(std::size_t bytes = kHeapRoom, std::size_t ready = kHeapAtStart);

}  // namespace qthost
