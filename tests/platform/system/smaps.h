#pragma once
// What the kernel says of the mapping that holds an address in this process.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace testing_smaps {

struct Mapping {
  std::string flags;  // VmFlags, with a space at each end
  long hugeKb = -1;   // AnonHugePages
  long rssKb = -1;    // Rss
};

inline Mapping MappingAt(std::uintptr_t address) {
  std::ifstream smaps("/proc/self/smaps");
  Mapping m;
  bool inside = false;
  std::string line;
  while (std::getline(smaps, line)) {
    unsigned long lo = 0, hi = 0;
    if (std::sscanf(line.c_str(), "%lx-%lx ", &lo, &hi) == 2 && line.find(':') > line.find(' ')) {
      inside = address >= lo && address < hi;
      continue;
    }
    if (!inside) continue;
    if (line.rfind("AnonHugePages:", 0) == 0) m.hugeKb = std::atol(line.c_str() + 14);
    if (line.rfind("Rss:", 0) == 0) m.rssKb = std::atol(line.c_str() + 4);
    if (line.rfind("VmFlags:", 0) == 0) m.flags = " " + line.substr(8) + " ";
  }
  return m;
}

inline bool HugePagesOn() {
  std::ifstream f("/sys/kernel/mm/transparent_hugepage/enabled");
  std::string s;
  std::getline(f, s);
  return !s.empty() && s.find("[never]") == std::string::npos;
}

}  // namespace testing_smaps
