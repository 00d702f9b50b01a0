#pragma once
// A process's memory as the kernel counts it (/proc/<pid>/status): the
// resident set now and its peak, in MB. This process's peak can be brought
// down to its resident set now, so that a later peak belongs to what came
// after.
#include <sys/types.h>

#include <cstdio>
#include <string>

namespace bench {

struct Memory {
  double rss = -1;  // VmRSS; negative when unreadable
  double hwm = -1;  // VmHWM, the peak since the start or the last ResetPeak()
};

// Of process `pid`; of this one without.
inline Memory MemoryNow(pid_t pid = 0) {
  Memory m;
  const std::string status = pid > 0 ? "/proc/" + std::to_string(pid) + "/status" : "/proc/self/status";
  std::FILE* f = std::fopen(status.c_str(), "r");
  if (f == nullptr) return m;
  char line[256];
  while (std::fgets(line, sizeof line, f) != nullptr) {
    long kb = 0;
    if (std::sscanf(line, "VmRSS: %ld kB", &kb) == 1) m.rss = static_cast<double>(kb) / 1024;
    if (std::sscanf(line, "VmHWM: %ld kB", &kb) == 1) m.hwm = static_cast<double>(kb) / 1024;
  }
  std::fclose(f);
  return m;
}

// Sets the peak to the resident set now (Linux 4.0 and later); false when
// the kernel refuses, and the peak then still counts from the start.
inline bool ResetPeak() {
  std::FILE* f = std::fopen("/proc/self/clear_refs", "w");
  if (f == nullptr) return false;
  const bool written = std::fputs("5", f) >= 0;
  return std::fclose(f) == 0 && written;
}

}  // namespace bench
