#pragma once
// A lesson of the test's own opened on the simulated host, with a dictionary,
// for the key words and the key-word list.
#include "../lesson/open_fixture.h"

namespace words::testing {

using lesson::testing::Sen;
using platform::Str;

class KeyWordsFixture : public lesson::testing::OpenFixture {
 protected:
  void Dict(const Str& text) {
    WriteData(u"\\lib.dll", text);
    w->DictText.setDocument(platform::sys::ReadFileBytes(u"\\lib.dll"));
  }
  Str Record(int s) { return w->lessons.BasicLabel[s].Caption(); }
  Str File(int n = 3) { return ReadData(lesson::LessonFilePath(Course(), n)); }
  platform::ui::Color Key() { return w->WordColor.AsColor(); }
  // Ctrl + right click on word i of the current sentence (sentence study).
  void CtrlToggle(int i) {
    w->SenWordIndex = i;
    w->lessons.GetSenWord();
    w->SenSetWord = true;
    w->words.SetSenKeyWord();
    w->SenSetWord = false;
  }
};

}  // namespace words::testing
