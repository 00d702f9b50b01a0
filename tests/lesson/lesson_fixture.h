#pragma once
// A main window on the simulated host, with its program folder in a fresh
// temp folder that the test fills with the data files it needs.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/main_window.h"
#include "lesson/book_table.h"
#include "platform/richtext/codec.h"
#include "platform/runtime/numbers.h"
#include "platform/system/files.h"
#include "platform/system/program_folder.h"
#include "sim/sim_host.h"
#include "scratch_folder.h"

namespace lesson::testing {

inline Str RowName(int row) { return Str(BuiltInBooks()[static_cast<size_t>(row - 1)].name); }

class LessonFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = sample::MakeScratchFolder("lesson-test");
    previous_ = platform::sys::AppPath();
    platform::sys::SetAppPath(platform::FromUtf8(root_.string()));
    w = std::make_unique<app::MainWindow>();
  }
  void TearDown() override {
    w.reset();
    platform::sys::SetAppPath(previous_);
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }

  // A data file in the program's rich-text form; `relative` as the program
  // spells it below its folder ("\Book\...").
  void WriteData(const Str& relative, const Str& text) const {
    WriteBytes(relative, platform::richtext::TextToDocument(text));
  }
  void WriteBytes(const Str& relative, const std::string& bytes) const {
    const std::filesystem::path file = platform::sys::ResolvePath(relative);
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
  }
  Str ReadData(const Str& relative) const {
    return platform::richtext::DocumentToText(platform::sys::ReadFileBytes(relative));
  }
  bool Exists(const Str& relative) const { return platform::sys::FileExists(relative); }

  sim::SimHost host;
  std::unique_ptr<app::MainWindow> w;

 private:
  std::filesystem::path root_;
  Str previous_;
};

}  // namespace lesson::testing
