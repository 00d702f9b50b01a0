#pragma once
// A main window on the simulated host with a dictionary of the test's own in
// its program folder, read as start-up reads it.
#include <gtest/gtest.h>

#include "../lesson/lesson_fixture.h"
#include "platform/system/files.h"
#include "platform/system/program_folder.h"

namespace words::testing {

using platform::Str;

class WordsFixture : public lesson::testing::LessonFixture {
 protected:
  const Str kDict = u"\\lib.dll";

  void SetUp() override {
    LessonFixture::SetUp();
    w->DPI = 96;
    w->DpiRatio = 1;
    w->Form1.Move(0, 0, 12090, 8550);
    w->Form1.Show();
  }
  void Dict(const Str& text) {
    WriteData(kDict, text);
    w->DictText.setDocument(platform::sys::ReadFileBytes(kDict));
  }
  void Look(const Str& word) {
    w->LookupWord = word;
    w->words.look.LookUpWord();
  }
  WordCard& card() { return w->words.card; }
  LookUp& look() { return w->words.look; }
  Str English() { return card().WordEnglishTextLabel.Caption(); }
  Str Pron() { return card().WordPronTextLabel.Caption(); }
  Str Meaning() { return card().WordChineseTextLabel.Caption(); }
};

}  // namespace words::testing
