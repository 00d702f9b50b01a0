#pragma once
// A lesson open on one of the dictation screens, with the interface sounds
// installed, for the tests of what the learner types and sees.
#include <filesystem>

#include "../lesson/open_fixture.h"
#include "platform/system/program_folder.h"
#include "sim/sim_media.h"

namespace dictation::testing {

using lesson::testing::Sen;
using platform::Str;

class DictationFixture : public lesson::testing::OpenFixture {
 protected:
  void SetUp() override {
    OpenFixture::SetUp();
    for (const char16_t* name : {u"type.wav", u"wrong.wav", u"SenDone.wav", u"SenWrong.wav", u"WordRight.wav"})
      host.setMediaLength(SoundPath(name), 0.3);
  }
  static Str SoundPath(const Str& name) { return platform::sys::AppPath() + u"\\SETTING\\Sound\\" + name; }

  // Opens lesson 1 with these sentences on screen `mode` (4 word order,
  // 7 free spelling, 11 reverse dictation), in test mode when asked.
  void OpenOn(int mode, const std::vector<Sen>& sentences, int sentence = 1, bool test = false, int pass = 80) {
    Write(1, sentences);
    w->WriteTestMode = test ? 1 : 0;
    // Reverse dictation reads its test mode from its menu's check mark.
    dc().BackTestSet[0].setChecked(!test);
    dc().BackTestSet[1].setChecked(test);
    w->SetFraction = pass;
    w->WriteMode = mode == 4 ? 2 : mode == 11 ? 5 : 1;
    w->ModeIndex = mode;
    Open(1, sentence);
    // Word-order dictation: the lesson open's own focus timer puts the
    // learner's typing into the answer box. Reverse dictation's box is given
    // it as the start's closing focus step gives it.
    if (mode == 4) host.advance(dc().Timer18.Interval());
    if (mode == 11 && dc().BackText.CanFocus()) host.focus(dc().BackText);
    host.sounds().clear();
  }
  Dictation& dc() { return w->dictation; }
  void Type(const Str& text) { host.type(w->Form1, text); }
  Str LastSound() {
    const auto paths = host.sounds().paths();
    return paths.empty() ? Str() : paths.back();
  }
  bool Played(const Str& name) {
    for (const Str& p : host.sounds().paths())
      if (p == SoundPath(name)) return true;
    return false;
  }
  Str Banner() { return L1(72).Caption(); }
  // The indexes of free spelling's red, underlined display characters.
  std::vector<int> Marked() {
    std::vector<int> out;
    const auto& box = dc().RichTextBox2;
    for (size_t i = 0; i < box.Text().size(); ++i)
      if (box.FormatAt(i).color == 255 && box.FormatAt(i).underline) out.push_back(static_cast<int>(i));
    return out;
  }
  Str Record(int i) { return ls().BasicLabel[i].Caption(); }
  Str LessonFile() { return ReadData(lesson::LessonFilePath(Course(), 1)); }
  // A folder of the program's data taken away while the lesson is open.
  void RemoveFolder(const Str& relative) {
    std::filesystem::remove_all(platform::sys::ResolvePath(relative));
  }
};

}  // namespace dictation::testing
