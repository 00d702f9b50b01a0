// make_sample_library <program folder>
//
// Fills a program folder with a small library made here: the course lists of
// every built-in course and of the notebook course, real lessons for one
// course of each media kind and one paragraph course, with speech from
// espeak-ng and .mp3/.wmv files from ffmpeg, and a results file for each of
// those courses and the notebook course. Every file name comes from the
// lesson library's own rules, so the program finds exactly what is written.
//
// The SETTING folder (the results files, then the course lists) is written
// last: its presence marks a finished library, and the set-up script only
// runs this tool when it is missing. Without espeak-ng or ffmpeg the lessons are
// still written, without media, and the program then reports the missing
// voice files itself.
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <string>

#include "lesson/book_table.h"
#include "platform/str.h"
#include "platform/system/program_folder.h"
#include "sample_library.h"
#include "work_folder.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: make_sample_library <program folder>\n";
    return 2;
  }
  try {
    const fs::path dest = sample::UseProgramFolder(argv[1]);

    sample::WorkFolder work("sample-library");
    const auto maker = sample::ToolMediaMaker(work.path());
    if (!maker)
      std::cerr << "make_sample_library: espeak-ng, ffmpeg or ffprobe is missing; the lessons are written without media\n";

    const sample::Counts counts = sample::WriteSampleLibrary(maker.get());
    sample::VerifySampleLibrary(maker.get());
    std::cout << "sample library in " << dest.string() << ": " << lesson::kBookCount + 1 << " course lists, "
              << counts.lessons << " lessons, " << counts.sentences << " sentences, " << counts.mediaFiles
              << " media files\n";
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "make_sample_library: " << e.what() << "\n";
    return 1;
  }
}
