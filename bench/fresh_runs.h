#pragma once
// Runs that each need a program of their own (a first opening, a first
// visit): the benchmark starts its own executable again for one run, which
// prints its figures on one line after a tag, and reads them back.
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace bench {

// Runs this executable with `args` (its error output dropped) and gives the
// numbers on the first line of its output that begins with `tag` and a
// space; empty when no such line came.
inline std::vector<double> RunSelf(const std::string& args, const std::string& tag) {
  const std::string command = "\"/proc/" + std::to_string(::getpid()) + "/exe\" " + args + " 2>/dev/null";
  std::vector<double> figures;
  std::FILE* child = ::popen(command.c_str(), "r");
  if (child == nullptr) return figures;
  char line[512];
  while (std::fgets(line, sizeof line, child) != nullptr) {
    const std::string text(line);
    if (text.rfind(tag + " ", 0) != 0) continue;
    std::istringstream in(text.substr(tag.size() + 1));
    for (double x = 0; in >> x;) figures.push_back(x);
    break;
  }
  // Reads the rest, so that the run ends as it would on its own.
  while (std::fgets(line, sizeof line, child) != nullptr) {
  }
  ::pclose(child);
  return figures;
}

// `runs` rounds, each one run of every size in turn, so that a load on the
// machine falls on all sizes alike: this executable again with `option` and
// the size ("--one-run " gives "--one-run 200"). `keep(size index, figures)`
// takes the figures of a run and says whether they are whole; a run without
// its tag's line, or one `keep` refuses, is reported and left out.
template <class Keep>
void RunSizesInTurn(const std::vector<int>& sizes, int runs, const std::string& option, const std::string& tag,
                    Keep keep) {
  for (int run = 0; run < runs; ++run) {
    for (std::size_t i = 0; i < sizes.size(); ++i) {
      const std::vector<double> figures = RunSelf(option + std::to_string(sizes[i]), tag);
      if (figures.empty() || !keep(i, figures))
        std::fprintf(stderr, "run %d, %d sentences: no figures (the run failed)\n", run + 1, sizes[i]);
    }
  }
}

}  // namespace bench
