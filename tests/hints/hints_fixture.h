#pragma once
// A lesson open on a hint screen with a small dictionary and the words'
// sounds, and the keys as the learner presses them.
#include "../dictation/dictation_fixture.h"
#include "hints/hints.h"
#include "platform/system/files.h"

namespace hints::testing {

using lesson::testing::Sen;
using platform::Str;
namespace key = platform::ui::key;

class HintsFixture : public dictation::testing::DictationFixture {
 protected:
  void SetUp() override {
    DictationFixture::SetUp();
    w->DPI = 96;
    w->DpiRatio = 1;
    w->Form1.Move(0, 0, 12090, 8550);
    const Str dict = u"\\lib.dll";
    WriteData(dict,
              u"$cat[kæt]n. 猫$is[ɪz]v. 是$here[hɪə]adv. 这里$dog[dɒɡ]n. 狗$"
              u"elephant['elɪfənt]n. 大象，一种生活在非洲和亚洲的体型很大的哺乳动物$");
    w->DictText.setDocument(platform::sys::ReadFileBytes(dict));
    for (const char16_t* name : {u"MouUp.wav"}) host.setMediaLength(SoundPath(name), 0.3);
    for (const char16_t* word : {u"cat", u"is", u"here"}) {
      const Str path = Str(u"\\Word\\") + word[0] + u"\\" + word + u".wav";
      WriteBytes(path, "wav");
      host.setMediaLength(path, 0.5);
    }
  }

  // "cat is here." then "dog is here.": three words, a small hint costs 3.
  std::vector<Sen> Lesson() { return {{u"cat is here."}, {u"dog is here."}, {u"elephant is here."}}; }

  // A key pressed and released as the real window gives it: down, its
  // character, up.
  void Press(int code, int shift = 0) { host.pressKey(w->Form1, code, shift); }
  void Down(int code) { host.keyDown(w->Form1, code); }
  void Up(int code) { host.keyUp(w->Form1, code); }

  Hints& hn() { return w->hints; }
  PictureBox& Popup() { return hn().WordCuePicture; }
  Str Row(int row) { return hn().RowLabel(row).Caption(); }
  Str Meaning() { return w->words.card.WordChineseTextLabel.Caption(); }
  Str Pron() { return w->words.card.WordPronTextLabel.Caption(); }
  Str Score() { return dc().SenFractionLabel.Caption(); }
  Str SmallHints() { return dc().NextCueCountLabel.Caption(); }
  Str WordHints() { return dc().WordCueCountLabel.Caption(); }
  bool SentenceDone() { return P7(5).Visible(); }
  // The word sound heard last, once its short wait has passed.
  Str HeardWord() {
    host.advance(20);
    auto* player = w->engine.WordPlayer();
    return player ? player->URL() : Str();
  }
};

}  // namespace hints::testing
