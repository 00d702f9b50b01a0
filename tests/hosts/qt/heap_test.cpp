// The heap's room on huge pages: run in a child process each, since it
// changes the allocator's state for the life of the process.
#include <gtest/gtest.h>

#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "../../platform/system/smaps.h"
#include "in_child.h"
#include "qt/heap.h"

namespace {

using qthost::test::InChild;
using testing_smaps::HugePagesOn;
using testing_smaps::Mapping;
using testing_smaps::MappingAt;

constexpr std::size_t kRoom = 8u << 20;

TEST(HeapRoomTest, SmallBlocksComeFromTheRoomAndItStaysAfterTheyAreFreed) {
  const int status = InChild([] {
    const qthost::HeapRoom room = qthost::PrepareHeap(kRoom, 0);
    if (room.empty()) return 1;
    if (room.begin % (2u << 20) != 0 || room.end - room.begin < kRoom - (2u << 20)) return 2;
    // A lesson's worth of small objects.
    std::vector<void*> blocks;
    int inside = 0;
    for (int i = 0; i < 20000; ++i) {
      void* p = std::malloc(200);
      const auto a = reinterpret_cast<std::uintptr_t>(p);
      if (a + 4096 >= room.begin && a < room.end) ++inside;
      blocks.push_back(p);
    }
    // Nearly all of them: old free chunks below may take a few.
    if (inside < 19000) return 3;
    for (void* p : blocks) std::free(p);
    // Freed, the room is kept for the next lesson rather than given back.
    if (reinterpret_cast<std::uintptr_t>(::sbrk(0)) < room.end) return 4;
    void* again = std::malloc(200);
    const auto a = reinterpret_cast<std::uintptr_t>(again);
    if (a + 4096 < room.begin || a >= room.end) return 5;
    return 0;
  });
  EXPECT_EQ(status, 0);
}

TEST(HeapRoomTest, TheRoomIsOnHugePagesOnlyOnceReached) {
  if (!HugePagesOn()) GTEST_SKIP() << "transparent huge pages are off on this machine";
  const int status = InChild([] {
    const qthost::HeapRoom room = qthost::PrepareHeap(kRoom, 0);
    if (room.empty()) return 1;
    const Mapping before = MappingAt(room.begin);
    if (before.flags.find(" hg ") == std::string::npos) return 2;
    // Reading the maps allocates, so the room's first page may be in use.
    if (before.hugeKb > 2048) return 3;
    std::vector<void*> blocks;
    for (int i = 0; i < 4000; ++i) {
      auto* p = static_cast<char*>(std::malloc(256));
      p[0] = 1;
      blocks.push_back(p);
    }
    const Mapping after = MappingAt(room.begin);
    // Only the huge pages reached are resident, not the whole room (and a
    // busy machine may have none to give: then 4 KB pages serve).
    if (after.hugeKb > 2 * 2048) return 4;
    for (void* p : blocks) std::free(p);
    return 0;
  });
  EXPECT_EQ(status, 0);
}

// The resident part of [from, from + bytes), in KB; quick enough to ask
// right after a call returns, unlike the maps.
long ResidentKb(std::uintptr_t from, std::size_t bytes) {
  std::vector<unsigned char> pages(bytes / 4096);
  if (::mincore(reinterpret_cast<void*>(from), bytes, pages.data()) != 0) return -1;
  long kb = 0;
  for (unsigned char p : pages) kb += (p & 1) * 4;
  return kb;
}

TEST(HeapRoomTest, TheStartsShareIsMadeReadyWhileAllocationsGoOn) {
  const int status = InChild([] {
    const std::size_t ready = 4u << 20;
    const qthost::HeapRoom room = qthost::PrepareHeap(kRoom, ready);
    if (room.empty()) return 1;
    // The start goes on allocating and writing while the worker runs.
    std::vector<unsigned char*> blocks;
    for (int i = 0; i < 4000; ++i) {
      auto* p = static_cast<unsigned char*>(std::malloc(500));
      for (int k = 0; k < 500; ++k) p[k] = static_cast<unsigned char>(i ^ k);
      blocks.push_back(p);
    }
    // The worker's pages come when the machine gives it the time (on a busy
    // one, with the kernel compacting memory for huge pages, seconds): wait
    // for them, with a long guard for a worker that never runs. They are
    // counted over the whole room, which the kernel may keep as more than
    // one mapping.
    const std::size_t roomBytes = room.end - room.begin;
    long rss = 0;
    for (int i = 0; i < 4000 && rss < static_cast<long>(ready / 1024); ++i) {
      ::usleep(10'000);
      rss = ResidentKb(room.begin, roomBytes);
    }
    if (rss < static_cast<long>(ready / 1024)) return 2;
    // What was asked (and the pages the allocations reached), not the room.
    if (rss > static_cast<long>(ready / 1024) + 2 * 2048) return 3;
    // The worker reached blocks already handed out; what they hold is as
    // the start wrote it.
    for (int i = 0; i < 4000; ++i)
      for (int k = 0; k < 500; ++k)
        if (blocks[i][k] != static_cast<unsigned char>(i ^ k)) return 4;
    for (unsigned char* p : blocks) std::free(p);
    return 0;
  });
  EXPECT_EQ(status, 0);
}

// The main thread maps memory of its own as the start goes on (the locale,
// the toolkit's plugins, thread stacks); a mapping must not wait until the
// worker has made the whole share ready. On a busy machine the test itself
// may be held long enough for the worker to finish first; such a try tells
// nothing and is made again. A mapping that waits for the share fails every
// try.
TEST(HeapRoomTest, AMappingMadeWhileTheShareIsMadeReadyDoesNotWaitForAllOfIt) {
  if (!HugePagesOn()) GTEST_SKIP() << "transparent huge pages are off on this machine";
  constexpr int kTellsNothing = 4;
  auto oneTry = [] {
    return InChild([] {
      const std::size_t ready = 96u << 20;
      const qthost::HeapRoom room = qthost::PrepareHeap(ready + (8u << 20), ready);
      if (room.empty()) return 1;
      const long readyKb = static_cast<long>(ready / 1024);
      // The allocations so far may have reached the first page; once the
      // worker has gone past it (with a long guard for a worker that never
      // runs) ...
      long before = 0;
      for (int i = 0; i < 10'000'000 && before <= 2048; ++i) before = ResidentKb(room.begin, ready);
      if (before <= 2048) return 2;
      if (before >= readyKb) return 0;  // the machine made it all ready at once: nothing to wait for
      // ... a mapping of the main thread's own comes back before the rest of
      // the share is ready.
      void* p = ::mmap(nullptr, 1u << 20, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
      const long after = ResidentKb(room.begin, ready);
      if (p == MAP_FAILED) return 3;
      ::munmap(p, 1u << 20);
      return after < readyKb ? 0 : kTellsNothing;
    });
  };
  int status = kTellsNothing;
  for (int attempt = 0; attempt < 5 && status == kTellsNothing; ++attempt) status = oneTry();
  EXPECT_EQ(status, 0);
}

}  // namespace
