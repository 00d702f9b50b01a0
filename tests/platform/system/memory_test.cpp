// Large blocks asked onto huge pages: the advice reaches only whole 2 MB
// stretches inside the block, and the block's contents stay as they are.
#include <gtest/gtest.h>

#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/system/memory.h"
#include "smaps.h"

namespace {

constexpr std::uintptr_t kHuge = 2u << 20;

using testing_smaps::HugePagesOn;

std::string FlagsAt(std::uintptr_t address) { return testing_smaps::MappingAt(address).flags; }

TEST(PreferHugePagesTest, OnlyWholeHugePagesInsideTheBlockAreAdvised) {
  if (!HugePagesOn()) GTEST_SKIP() << "transparent huge pages are off on this machine";
  const std::size_t bytes = 9 * kHuge + 12345;
  auto* block = static_cast<unsigned char*>(std::malloc(bytes));
  ASSERT_NE(block, nullptr);
  // Written before the advice, every byte: advice that dropped pages would
  // give them back empty.
  for (std::size_t i = 0; i < bytes; ++i) block[i] = static_cast<unsigned char>(i * 31 + 7);
  platform::sys::PreferHugePages(block, bytes);
  const auto at = reinterpret_cast<std::uintptr_t>(block);
  const std::uintptr_t first = (at + kHuge - 1) & ~(kHuge - 1);
  const std::uintptr_t last = ((at + bytes) & ~(kHuge - 1)) - 1;
  EXPECT_NE(FlagsAt(first).find(" hg "), std::string::npos);
  EXPECT_NE(FlagsAt(last).find(" hg "), std::string::npos);
  // The partial stretches at either end are left as they were.
  if (first > at) {
    EXPECT_EQ(FlagsAt(first - 1).find(" hg "), std::string::npos);
  }
  EXPECT_EQ(FlagsAt(last + 1).find(" hg "), std::string::npos);
  for (std::size_t i = 0; i < bytes; ++i) ASSERT_EQ(block[i], static_cast<unsigned char>(i * 31 + 7)) << i;
  std::free(block);
}

// Blocks placed on a mapping of our own, whose huge-page boundaries are
// known: only a whole huge page inside a block is ever advised.
TEST(PreferHugePagesTest, AHugePageIsAdvisedOnlyWhenWholeInsideTheBlock) {
  if (!HugePagesOn()) GTEST_SKIP() << "transparent huge pages are off on this machine";
  struct Case {
    const char* what;
    std::uintptr_t from, bytes;  // from the mapping's first huge-page boundary
    int advised;                 // the huge page advised, -1 for none
  };
  const Case cases[] = {
      {"a huge page's length astride a boundary", 4096, kHuge, -1},
      {"a block ending a byte short of a whole page", 0, kHuge - 1, -1},
      {"nothing", kHuge, 0, -1},
      {"one whole page and parts of two", 4096, 2 * kHuge, 1},
      {"exactly one page", kHuge, kHuge, 1},
  };
  for (const Case& c : cases) {
    const std::size_t span = 4 * kHuge;
    void* m = ::mmap(nullptr, span + kHuge, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(m, MAP_FAILED);
    const std::uintptr_t base = (reinterpret_cast<std::uintptr_t>(m) + kHuge - 1) & ~(kHuge - 1);
    platform::sys::PreferHugePages(reinterpret_cast<void*>(base + c.from), c.bytes);
    for (int page = 0; page < 3; ++page) {
      const std::string flags = FlagsAt(base + page * kHuge + kHuge / 2);
      EXPECT_EQ(flags.find(" hg ") != std::string::npos, page == c.advised) << c.what << ", huge page " << page;
    }
    ::munmap(m, span + kHuge);
  }
}

}  // namespace
