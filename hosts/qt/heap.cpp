#include "qt/heap.h"

#include <algorithm>
#include <cstdlib>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/system/memory.h"

// The room is laid out with the GNU C library's allocator, whose ways it
// relies on (a large request taken from the heap's top, a shrink made in
// place, a freed chunk kept as one): elsewhere it is not claimed.
#if defined(__GLIBC__) && defined(__linux__)
#define TAWEI_HEAP_ROOM_ALLOCATOR 1
#include <dlfcn.h>
#include <malloc.h>
#include <sys/mman.h>
#else
#define TAWEI_HEAP_ROOM_ALLOCATOR 0
#endif

namespace qthost {

#if TAWEI_HEAP_ROOM_ALLOCATOR
namespace {

constexpr std::uintptr_t kHuge = 2u << 20;
constexpr std::uintptr_t kPage = 4096;

// A block taken for the room, and the whole huge pages in it: a page or
// more into the block, so that the block's first bytes (its lead, which
// stays allocated) and the allocator's bookkeeping at its start lie below
// them.
struct Stretch {
  char* at = nullptr;
  std::uintptr_t begin = 0;
  std::uintptr_t end = 0;
};

Stretch Take(std::size_t bytes) {
  Stretch s;
  if (bytes == 0) return s;
  s.at = static_cast<char*>(std::malloc(bytes + kHuge + kPage));
  if (s.at == nullptr) return s;
  s.begin = (reinterpret_cast<std::uintptr_t>(s.at) + kPage + kHuge - 1) & ~(kHuge - 1);
  s.end = s.begin + bytes;
  return s;
}

// Gives the block back to the allocator but for its lead: one free chunk
// whose bookkeeping lies in the lead's last page, below the huge pages, so
// that none of them is reached by it.
void FreeAllButLead(const Stretch& s) {
  if (s.at == nullptr) return;
  void* const lead = std::realloc(s.at, s.begin - reinterpret_cast<std::uintptr_t>(s.at) - 64);
  (void)lead;  // a shrink stays in place
}

// Makes a huge page of the share resident and the process's own: by a
// write, since a read of fresh memory maps the kernel's shared zero page and
// makes nothing ready. The byte is written through a volatile pointer, which
// no compiler drops or turns into a read. The first write to a huge page
// brings the whole of it, and the fault locks only the heap's own mapping.
// Where the kernel gives a 4 KB page instead (no huge page to be had), the
// page's end is still not resident, and advice to populate makes the rest
// resident; it holds the process's map lock while the kernel zeroes, which
// is why huge pages are brought by a write: the main thread, mapping the
// toolkit's plugins and thread stacks meanwhile, would wait for it, and on a
// virtual machine a fresh huge page can take some 4 ms to zero.
void MakeResident(std::uintptr_t page) {
#ifdef MADV_POPULATE_WRITE
  constexpr int kPopulateWrite = MADV_POPULATE_WRITE;
#else
  constexpr int kPopulateWrite = 23;  // Linux 5.14 and later; older ones refuse it
#endif
  *reinterpret_cast<volatile unsigned char*>(page) = 1;
  unsigned char last = 0;
  if (::mincore(reinterpret_cast<void*>(page + kHuge - kPage), kPage, &last) == 0 && (last & 1) == 0)
    (void)::madvise(reinterpret_cast<void*>(page), kHuge, kPopulateWrite);
}

// Makes the share resident on a worker thread and hands it to the allocator
// a huge page at a time as each is ready, then the rest of the room.
//
// Until it hands a page over, the worker owns it: the page lies in a block
// that was allocated for the worker and that nothing else in the program
// reads or writes. So the worker's write meets no other thread's access of
// the same bytes, and the program is free of data races by the language's
// rules: the allocator orders each block's freeing before its next
// allocation, so what the main thread later writes in a page comes after
// the worker's write in the page. Each page is handed over by shrinking the
// block below it, top down: the freed chunk starts at the page, so the
// allocator's bookkeeping of it falls in pages already resident and the
// allocator's lock is never held across a fault. The rest of the room is
// handed over last, so that the allocator, which takes from the heap's free
// chunks the smallest that fits, hands out the share's pages first; until
// the first page is over, the start allocates from the heap as before.
void HandOverAside(Stretch share, Stretch rest) {
  const auto handOver = [share, rest] {
    const auto at = reinterpret_cast<std::uintptr_t>(share.at);
    for (std::uintptr_t page = share.end; page > share.begin;) {
      page -= kHuge;
      MakeResident(page);
      if (std::realloc(share.at, page - at) != share.at) break;  // a shrink is in place; else nothing more is given
    }
    FreeAllButLead(rest);
  };
  try {
    std::thread(handOver).detach();
  } catch (const std::system_error&) {
    // No thread to be had: all at once, and the pages come when reached.
    FreeAllButLead(share);
    FreeAllButLead(rest);
  }
}

}  // namespace
#endif

const char* WhyNoHeapRoom() {
#if TAWEI_HEAP_ROOM_ALLOCATOR
  // A debugging allocator (the C library's own, preloaded) or another one
  // put in the C library's place lays its blocks out otherwise: the room
  // would be misplaced, or its shrink copied away. The debugging one binds
  // only versioned references, so the name alone still finds the C
  // library's: it is asked for by its file, and malloc is also looked at as
  // this file calls it. Where that is a stub in this very executable (one
  // built without position independence), the name's lookup tells.
  constexpr const char* kOther =
      "the heap's allocator is not the C library's own (a debugging or replacement allocator is loaded)";
  if (void* debugging = ::dlopen("libc_malloc_debug.so.0", RTLD_LAZY | RTLD_NOLOAD)) {
    ::dlclose(debugging);
    return kOther;
  }
  Dl_info library{}, named{}, bound{}, self{};
  void* const library_at = ::dlsym(RTLD_DEFAULT, "gnu_get_libc_version");
  void* const named_at = ::dlsym(RTLD_DEFAULT, "malloc");
  void* (*const call)(std::size_t) = &std::malloc;
  if (library_at == nullptr || named_at == nullptr || ::dladdr(library_at, &library) == 0 ||
      ::dladdr(named_at, &named) == 0 || named.dli_fbase != library.dli_fbase)
    return kOther;
  if (::dladdr(reinterpret_cast<void*>(call), &bound) != 0 &&
      ::dladdr(reinterpret_cast<void*>(&WhyNoHeapRoom), &self) != 0 && bound.dli_fbase != self.dli_fbase &&
      bound.dli_fbase != library.dli_fbase)
    return kOther;
  return nullptr;
#else
  return "the heap's room is laid out with the GNU C library's allocator, which this build does not have";
#endif
}

HeapRoom PrepareHeap(std::size_t bytes, std::size_t ready) {
  HeapRoom room;
#if TAWEI_HEAP_ROOM_ALLOCATOR
  constexpr int kMmapThreshold = 128 * 1024;  // the allocator's own default
  if (bytes < kHuge || WhyNoHeapRoom() != nullptr) return room;
  // Whole huge pages: the start's share, then the rest of the room.
  const std::size_t share = std::min<std::size_t>((ready + kHuge - 1) & ~(kHuge - 1), bytes & ~(kHuge - 1));
  const std::size_t rest = (bytes - share) & ~(kHuge - 1);
  // Blocks taken from the heap's top rather than mapped apart: while the
  // room is laid out the allocator maps nothing. Then a small block above
  // them, so that the room, once free, is not the heap's top and is never
  // given back to the system. Requests that land below (in old free chunks)
  // are handed back.
  ::mallopt(M_MMAP_THRESHOLD, static_cast<int>(std::max(share, rest) + 2 * kHuge));
  const Stretch sharePages = Take(share);
  // The share's block ends with its last huge page: the slack above goes
  // back to the heap's top, where the rest's block then begins.
  if (sharePages.at != nullptr) {
    void* const kept = std::realloc(sharePages.at, sharePages.end - reinterpret_cast<std::uintptr_t>(sharePages.at));
    (void)kept;  // a shrink stays in place
  }
  const Stretch restPages = Take(rest);
  std::vector<void*> below;
  void* fence = std::malloc(4096);
  const auto top = static_cast<void*>(restPages.at != nullptr ? restPages.at : sharePages.at);
  while (fence != nullptr && fence < top && below.size() < 64) {
    below.push_back(fence);
    fence = std::malloc(4096);
  }
  for (void* b : below) std::free(b);
  // Back to the usual threshold. Left to itself the allocator would raise
  // it as large blocks are freed, and then keep their memory in the heaps of
  // every thread; fixed, a large block that does not fit in free heap is
  // mapped on its own and given back whole when freed.
  ::mallopt(M_MMAP_THRESHOLD, kMmapThreshold);
  const bool laidOut = (share == 0) == (sharePages.at == nullptr) && (rest == 0) == (restPages.at == nullptr) &&
                       (share == 0 || rest == 0 || sharePages.at < restPages.at) && fence != nullptr &&
                       fence > top;
  if (!laidOut) {
    std::free(sharePages.at);
    std::free(restPages.at);
    std::free(fence);
    return room;
  }
  room.begin = share != 0 ? sharePages.begin : restPages.begin;
  room.end = rest != 0 ? restPages.end : sharePages.end;
  // Only the huge pages are advised: the leads between them, where the
  // allocator keeps its bookkeeping of the blocks, stay on small pages.
  if (share != 0) platform::sys::PreferHugePages(reinterpret_cast<void*>(sharePages.begin), share);
  if (rest != 0) platform::sys::PreferHugePages(reinterpret_cast<void*>(restPages.begin), rest);
  // Zeroing a fresh huge page is the dearest part of reaching it; the start
  // reaches its first pages while it loads the toolkit and builds the
  // window, and a worker zeroes them meanwhile.
  if (share != 0)
    HandOverAside(sharePages, restPages);
  else
    FreeAllButLead(restPages);
#else
  (void)bytes;
  (void)ready;
#endif
  return room;
}

}  // namespace qthost
