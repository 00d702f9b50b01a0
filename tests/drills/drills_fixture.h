#pragma once
// A main window with hand-made lessons and a small dictionary, for the word
// screens: key words are written "*word" in a sentence's English.
#include <vector>

#include "../lesson/open_fixture.h"
#include "platform/system/files.h"

namespace drills::testing {

using lesson::testing::Sen;
using platform::Str;

class DrillsFixture : public lesson::testing::OpenFixture {
 protected:
  void SetUp() override {
    OpenFixture::SetUp();
    const Str dict = u"\\lib.dll";
    WriteData(dict, u"$apple['æpl]n. 苹果$big[bɪɡ]adj. 大的$red[red]adj. 红色的$ball[bɔːl]n. 球$");
    w->DictText.setDocument(platform::sys::ReadFileBytes(dict));
  }

  // Lesson 1 with these sentences, opened on the cloze screen.
  void OpenCloze(const std::vector<Sen>& sentences, int sentence = 1) {
    Write(1, sentences);
    w->ModeIndex = 9;
    Open(1, sentence);
    w->screens.ModeSelect();
  }

  Drills& dr() { return w->drills; }
  platform::ui::TextBox& box() { return w->drills.CurrentWordWriteText; }
  platform::ui::Label& strip(int k) { return w->hints.CurrentWordTextLabel[k]; }
  platform::ui::PictureBox& banner() { return w->drills.ClozeWordDoneBanner; }
  Str bannerText() { return w->drills.ClozeBannerText.Caption(); }
  Str counter() { return w->drills.ClozeCountLabel.Caption(); }
  Str currentWord() { return w->reading.SenWordLabel[w->SelWordIndex].Caption(); }
  // The interface sound heard last ("" for none).
  Str lastSound() {
    const auto paths = host.sounds().paths();
    if (paths.empty()) return u"";
    const Str& p = paths.back();
    return p.substr(p.rfind(u'\\') + 1);
  }
  void Type(const Str& text) {
    host.focus(box());
    host.type(w->Form1, text);
  }
  // Down, its character, up: as the real window gives a key.
  void Key(int code, int shift = 0) { host.pressKey(w->Form1, code, shift); }
};

}  // namespace drills::testing
