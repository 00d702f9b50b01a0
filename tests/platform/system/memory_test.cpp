// Large blocks asked onto huge pages: the advice reaches only whole 2 MB
// stretches inside the block, and the block's contents stay as they are.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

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
  block[0] = 7;  // the block's first page, written before the advice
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
  // Filled end to end, it reads back what was written.
  for (std::size_t i = 0; i < bytes; ++i) block[i] = static_cast<unsigned char>(i * 31);
  for (std::size_t i = 0; i < bytes; i += 4093) ASSERT_EQ(block[i], static_cast<unsigned char>(i * 31)) << i;
  std::free(block);
}

TEST(PreferHugePagesTest, BlocksWithoutAWholeHugePageAndNoBlockAreLeftAlone) {
  std::vector<unsigned char> small(kHuge, 1);
  platform::sys::PreferHugePages(small.data(), small.size());
  platform::sys::PreferHugePages(nullptr, 64u << 20);
  platform::sys::PreferHugePages(small.data(), 0);
  EXPECT_EQ(small.front() + small.back(), 2);
  const auto at = reinterpret_cast<std::uintptr_t>(small.data());
  // Less than two huge pages may still hold one whole one; only a block
  // that cannot is sure to be left alone.
  if (((at + kHuge - 1) & ~(kHuge - 1)) + kHuge > at + small.size()) {
    EXPECT_EQ(FlagsAt(at + small.size() / 2).find(" hg "), std::string::npos);
  }
}

}  // namespace
