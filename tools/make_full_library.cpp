// make_full_library <program folder>
//
// Fills a program folder with the full library of full_library.h: every
// lesson of the 45 built-in courses as a 200-sentence lesson, every course
// list and results file, a 100,000-entry dictionary and the sample library's
// settings file, whose lesson gets a silent media file from ffmpeg. It is
// there to measure the program's start on the largest library; it takes a
// few seconds and 16 MB, so benchmarks make it afresh in a temporary folder.
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <string>

#include "full_library.h"
#include "platform/str.h"
#include "platform/system/program_folder.h"
#include "work_folder.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: make_full_library <program folder>\n";
    return 2;
  }
  try {
    const fs::path dest = sample::UseProgramFolder(argv[1]);

    sample::WorkFolder work("full-library");
    const auto maker = sample::ToolMediaMaker(work.path());
    if (!maker) std::cerr << "make_full_library: ffmpeg is missing; the opened lesson has no media\n";

    const sample::FullCounts counts = sample::WriteFullLibrary(maker.get());
    sample::VerifyFullLibrary();
    std::cout << "full library in " << dest.string() << ": " << counts.lessons << " lessons of "
              << sample::kFullLessonSentences << " sentences, " << counts.dictionaryEntries
              << " dictionary entries, " << counts.mediaFiles << " media file\n";
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "make_full_library: " << e.what() << "\n";
    return 1;
  }
}
