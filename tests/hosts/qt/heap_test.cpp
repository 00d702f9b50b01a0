// The heap's room on huge pages: run in a child process each, since it
// changes the allocator's state for the life of the process.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <optional>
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
constexpr std::uintptr_t kHuge = 2u << 20;

// Where the process's allocator is not the one the room is made for, no
// room is claimed, and the tests of the room have nothing to look at.
#define SKIP_WITHOUT_HEAP_ROOM()                                                               \
  if (const char* why = qthost::WhyNoHeapRoom()) GTEST_SKIP() << "no heap room is made here: " << why

// What the kernel's page map tells of the 4 KB page at `address`.
struct PageEntry {
  bool present = false;
  bool exclusive = false;  // mapped by this process alone
  bool file = false;       // a file's page or shared memory (the huge zero page reads so)
  std::uint64_t frame = 0; // 0 unless the process may see frame numbers (root)
};

std::optional<PageEntry> EntryAt(int pagemap, std::uintptr_t address) {
  std::uint64_t e = 0;
  if (::pread(pagemap, &e, sizeof e, static_cast<off_t>(address / 4096 * sizeof e)) != sizeof e) return std::nullopt;
  return PageEntry{(e >> 63 & 1) != 0, (e >> 56 & 1) != 0, (e >> 61 & 1) != 0, e & ((std::uint64_t{1} << 55) - 1)};
}

// The part of [from, from + bytes), in KB, that is resident and the
// process's own: pages written to, not the shared zero page that a read of
// fresh memory maps (which the kernel counts as resident all the same). The
// page map's flags tell it to any process; one that sees frame numbers (as
// root) also checks that no page is the zero page's frame. -1 when the page
// map cannot be read.
long OwnKb(std::uintptr_t from, std::size_t bytes, std::uint64_t zeroFrame = 0) {
  const int pagemap = ::open("/proc/self/pagemap", O_RDONLY);
  if (pagemap < 0) return -1;
  long kb = 0;
  for (std::uintptr_t at = from; at < from + bytes; at += 4096) {
    const auto e = EntryAt(pagemap, at);
    if (!e) {
      kb = -1;
      break;
    }
    if (e->present && e->exclusive && !e->file && (e->frame == 0 || e->frame != zeroFrame)) kb += 4;
  }
  ::close(pagemap);
  return kb;
}

// Whether the page map tells a written page from a read one here: the
// reason when it cannot (an old kernel without the flags, no page map); as
// root, the zero page's frame number too, for OwnKb.
struct PagemapCheck {
  const char* cannotTell = nullptr;
  std::uint64_t zeroFrame = 0;
};

PagemapCheck CheckPagemap() {
  PagemapCheck check;
  void* m = ::mmap(nullptr, 2 * 4096, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (m == MAP_FAILED) {
    check.cannotTell = "no memory to try the page map on";
    return check;
  }
  auto* p = static_cast<volatile unsigned char*>(m);
  p[0] = 1;
  (void)p[4096];
  const auto at = reinterpret_cast<std::uintptr_t>(m);
  const int pagemap = ::open("/proc/self/pagemap", O_RDONLY);
  const auto written = pagemap < 0 ? std::nullopt : EntryAt(pagemap, at);
  const auto read = pagemap < 0 ? std::nullopt : EntryAt(pagemap, at + 4096);
  if (pagemap >= 0) ::close(pagemap);
  ::munmap(m, 2 * 4096);
  if (!written || !read)
    check.cannotTell = "/proc/self/pagemap cannot be read";
  else if (!written->present || !written->exclusive || !read->present || read->exclusive)
    check.cannotTell = "the page map does not tell a page written to from the shared zero page";
  else
    check.zeroFrame = read->frame;  // 0 where frame numbers are hidden (not root)
  return check;
}

TEST(HeapRoomTest, SmallBlocksComeFromTheRoomAndItStaysAfterTheyAreFreed) {
  SKIP_WITHOUT_HEAP_ROOM();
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
  SKIP_WITHOUT_HEAP_ROOM();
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

// The share is made the process's own memory, each page of it, while the
// start goes on allocating and writing: pages that only the worker reached
// count, so a touch that only reads (which maps the shared zero page) fails
// here. The start's blocks come from the share and keep what it wrote.
TEST(HeapRoomTest, TheStartsShareIsMadeReadyWhileAllocationsGoOn) {
  SKIP_WITHOUT_HEAP_ROOM();
  const PagemapCheck pagemap = CheckPagemap();
  if (pagemap.cannotTell != nullptr)
    GTEST_SKIP() << "cannot tell a page made ready from a page only read: " << pagemap.cannotTell;
  const std::uint64_t zeroFrame = pagemap.zeroFrame;
  const int status = InChild([zeroFrame] {
    // Four huge pages, which nothing but the worker reaches before it hands
    // them over; the start allocates meanwhile.
    const std::size_t ready = 4 * kHuge;
    const qthost::HeapRoom room = qthost::PrepareHeap(kRoom, ready);
    if (room.empty()) return 1;
    std::vector<unsigned char*> blocks;
    for (int i = 0; i < 4000; ++i) {
      auto* p = static_cast<unsigned char*>(std::malloc(500));
      for (int k = 0; k < 500; ++k) p[k] = static_cast<unsigned char>(i ^ k);
      blocks.push_back(p);
    }
    // The worker's pages come when the machine gives it the time (on a busy
    // one, with the kernel compacting memory for huge pages, seconds): wait
    // for them, with a long guard for a worker that never runs.
    const long readyKb = static_cast<long>(ready / 1024);
    long own = 0;
    for (int i = 0; i < 4000 && own >= 0 && own < readyKb; ++i) {
      ::usleep(10'000);
      own = OwnKb(room.begin, ready, zeroFrame);
    }
    if (own < 0) return 2;
    if (own < readyKb) return 3;
    // What was asked (and the pages the allocations reached), not the room,
    // counted over the whole room, which the kernel may keep as more than
    // one mapping.
    if (OwnKb(room.begin, room.end - room.begin, zeroFrame) > readyKb + 2 * 2048) return 4;
    // Once the share is handed over, the start's blocks come from it, before
    // the rest of the room; and every block holds what the start wrote, those
    // allocated while the worker ran included.
    int inShare = 0;
    for (int i = 4000; i < 6000; ++i) {
      auto* p = static_cast<unsigned char*>(std::malloc(500));
      for (int k = 0; k < 500; ++k) p[k] = static_cast<unsigned char>(i ^ k);
      const auto a = reinterpret_cast<std::uintptr_t>(p);
      inShare += a >= room.begin && a < room.begin + ready;
      blocks.push_back(p);
    }
    // Nearly all: old free chunks below may take a few.
    if (inShare < 1900) return 5;
    for (int i = 0; i < 6000; ++i)
      for (int k = 0; k < 500; ++k)
        if (blocks[i][k] != static_cast<unsigned char>(i ^ k)) return 6;
    for (unsigned char* p : blocks) std::free(p);
    return 0;
  });
  EXPECT_EQ(status, 0);
}

// The main thread maps memory of its own as the start goes on (the locale,
// the toolkit's plugins, thread stacks); a mapping must not wait until the
// worker has made the whole share ready. On a busy machine the test itself
// may be held long enough for the worker to finish first, and on a fast one
// the worker may have finished before the test could look; such a try
// tells nothing and is made again. A mapping that waits for the share fails
// every try that can tell; a machine too fast for every try tells nothing,
// and the test says so rather than pass.
TEST(HeapRoomTest, AMappingMadeWhileTheShareIsMadeReadyDoesNotWaitForAllOfIt) {
  SKIP_WITHOUT_HEAP_ROOM();
  if (!HugePagesOn()) GTEST_SKIP() << "transparent huge pages are off on this machine";
  constexpr int kTellsNothing = 4;  // the mapping came back once the whole share was ready
  constexpr int kTooFast = 5;       // the whole share was ready before the mapping was tried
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
      if (before >= readyKb) return kTooFast;
      // ... a mapping of the main thread's own comes back before the rest of
      // the share is ready.
      void* p = ::mmap(nullptr, 1u << 20, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
      const long after = ResidentKb(room.begin, ready);
      if (p == MAP_FAILED) return 3;
      ::munmap(p, 1u << 20);
      return after < readyKb ? 0 : kTellsNothing;
    });
  };
  int status = kTooFast;
  bool waited = false;
  for (int attempt = 0; attempt < 8 && (status == kTooFast || status == kTellsNothing); ++attempt) {
    status = oneTry();
    waited = waited || status == kTellsNothing;
  }
  if (status == kTooFast && !waited) GTEST_SKIP() << "the share was ready before any try could map: nothing to tell";
  EXPECT_EQ(status, 0) << (waited ? "a mapping came back only once the whole share was ready" : "");
}

// Under another allocator (the C library's debugging one, preloaded; the
// suite runs so once more) no room is claimed, and the heap serves as ever.
TEST(HeapRoomTest, NoRoomIsClaimedUnderAnotherAllocator) {
  if (qthost::WhyNoHeapRoom() == nullptr)
    GTEST_SKIP() << "the C library's own allocator serves this process; the suite's run under the debugging "
                    "allocator tries this";
  const int status = InChild([] {
    const qthost::HeapRoom room = qthost::PrepareHeap(kRoom, 4 * kHuge);
    if (!room.empty()) return 1;
    std::vector<unsigned char*> blocks;
    for (int i = 0; i < 1000; ++i) {
      auto* p = static_cast<unsigned char*>(std::malloc(300));
      if (p == nullptr) return 2;
      p[299] = static_cast<unsigned char>(i);
      blocks.push_back(p);
    }
    for (int i = 0; i < 1000; ++i)
      if (blocks[i][299] != static_cast<unsigned char>(i)) return 3;
    for (unsigned char* p : blocks) std::free(p);
    return 0;
  });
  EXPECT_EQ(status, 0);
}

}  // namespace
