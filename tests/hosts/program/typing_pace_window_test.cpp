// A whole short lesson answered right on every screen where the learner
// types, by key events of the X server at about 80 ms a key, moving on with
// the keys each screen gives (Space, Enter, PgDn): word-order dictation in
// practice and in test mode (with a sentence failed and done again), free
// spelling, reverse dictation, the cloze and the word-sentence link's copy
// box by their key words, and sentence recall. Every sentence scores 100 or
// is accepted. One start of the program for all of it; the word written
// after a Space is kept as build/artifacts/typing-pace-word-order-next-word.png.
#include <QTest>

#include "typing_pace.h"

namespace programtest {

// Each word with a space, Space on each finished sentence; in test mode the
// first sentence is failed on purpose (a wrong letter in five words), done
// again from 100 after Space, and passed.
void TypingPace::WordOrderLesson(bool test) {
  auto& dc = w->dictation;
  const int count = Sentences();
  for (int s = 1; s <= count; ++s) {
    SCOPED_TRACE("sentence " + std::to_string(s));
    ASSERT_EQ(w->CurrentSenIndex, s);
    ExpectEmptyFocusedBox(dc.WriteWordText);
    const std::vector<Str> words = Words();
    if (test && s == 1) {
      for (size_t k = 0; k < words.size(); ++k) {
        const Str& word = words[k];
        // A wrong last letter at the word's full length, mended by the next key.
        const char16_t wrong = word.back() == u'q' || word.back() == u'Q' ? u'z' : u'q';
        Type(k < 5 ? word.substr(0, word.size() - 1) + wrong + word.back() + u" " : word + u" ");
      }
      ASSERT_TRUE(Shown(w->screens.P7(5)));
      EXPECT_EQ(WordOrderBanner(),
                u"您的本句得分为" + Score() + u"分，低于设定的过关分数80分，您未能过关，请按空格键重做当前句子");
      Key(u' ');
      ASSERT_EQ(w->CurrentSenIndex, 1) << "Space after a failed sentence does it again";
      EXPECT_EQ(Score(), u"100");
      ExpectEmptyFocusedBox(dc.WriteWordText);
    }
    for (size_t k = 0; k < words.size(); ++k) {
      Type(words[k] + u" ");
      if (!test && s == 2 && k == 0) ExpectFirstWordWritten();
    }
    ASSERT_TRUE(Shown(w->screens.P7(5))) << "the sentence did not finish";
    EXPECT_EQ(Wrongs(), u"0");
    EXPECT_EQ(Score(), u"100");
    if (test) {
      EXPECT_EQ(w->S4, u"1") << "the sentence did not pass";
      EXPECT_NE(WordOrderBanner().find(u"您的本句得分为100分，恭喜您已完成"), Str::npos);
    }
    if (s < count) Key(u' ');
  }
}

// The first word typed after a Space is accepted, and shows written in the
// sentence with nothing over it.
void TypingPace::ExpectFirstWordWritten() {
  auto& dc = w->dictation;
  int first = 1;
  while (!lesson::BeginsWithLetter(dc.WriteWordLabel[first].Caption())) ++first;
  EXPECT_GT(w->WriteWordIndex, first) << "the first word was not accepted";
  EXPECT_EQ(dc.WriteWordText.Text(), u"");
  EXPECT_EQ(Wrongs(), u"0");
  KeepScreenshot("typing-pace-word-order-next-word.png");
  QWidget* written = host->widgetOf(dc.WriteWordLabel[first]);
  ASSERT_NE(written, nullptr);
  const QImage shot = written->screen()->grabWindow(0).toImage();
  EXPECT_GT(pixels::Ink(shot, pixels::OnScreen(*written)), 30) << "the written word does not show";
  EXPECT_TRUE(pixels::SeenAtItsMiddle(*written)) << "something lies over the written word";
}

namespace {

TEST_F(TypingPace, AWholeLessonTypedAtALearnersPaceIsRightOnEveryTypingScreen) {
  ASSERT_TRUE(keys.ok()) << "the X server's keyboard map could not be read";
  auto& dc = w->dictation;
  w->SetFraction = 80;
  w->lessons.AutoNextLesson.setChecked(false);

  {
    SCOPED_TRACE("word order, practice");
    OpenLesson("Simple Present");
    Enter(4, 2);
    WordOrderLesson(false);
  }
  {
    SCOPED_TRACE("word order, test");
    w->settingsMenus.PenStudySet[1].Pick();
    ASSERT_EQ(w->WriteTestMode, 1);
    OpenLesson("Simple Present");
    Enter(4, 2);
    WordOrderLesson(true);
    EXPECT_EQ(WordOrderBanner(), u"您的本句得分为100分，恭喜您已完成本课听写");
    EXPECT_NE(w->ResultsText.find(u"★" + w->screens.L1(7).Caption()), Str::npos) << "the lesson has no star";
    dc.ResultsPicture.setVisible(false);
    w->settingsMenus.PenStudySet[0].Pick();
  }
  {
    SCOPED_TRACE("free spelling");
    OpenLesson("Simple Present");
    Enter(7, 1);
    EachSentence(dc.WriteText, xkey::kReturn, [&](const std::vector<Str>& words) {
      Str answer;
      for (const Str& word : words) answer += (answer.empty() ? u"" : u" ") + word;
      Type(answer);
      Key(xkey::kReturn);
      EXPECT_TRUE(Shown(w->screens.P7(31))) << "the sentence was not accepted";
      EXPECT_EQ(dc.WriteText.Text(), answer);
    });
  }
  {
    SCOPED_TRACE("reverse dictation");
    OpenLesson("Simple Present");
    Enter(11, 5);
    EachSentence(dc.BackText, u' ', [&](const std::vector<Str>& words) {
      for (const Str& word : words) Type(word + u" ");
      EXPECT_TRUE(Shown(w->screens.P7(2))) << "the sentence did not finish";
      EXPECT_EQ(Score(), u"100");
    });
  }
  // The key words of a lesson, each typed and gone on from with Space.
  for (const int mode : {9, 6}) {
    SCOPED_TRACE(mode == 9 ? "cloze" : "word-sentence link");
    if (mode == 6) w->settingsMenus.RecordModeSet[1].Pick();  // manual: the screen waits for the learner
    OpenLesson("Simple Past");
    Enter(mode);
    auto& drills = w->drills;
    platform::ui::TextBox& box = mode == 9 ? drills.CurrentWordWriteText : drills.Text1[3];
    const platform::ui::Control& banner = mode == 9 ? drills.ClozeWordDoneBanner : drills.CopyWordDoneBanner;
    int words = 0;
    for (;; ++words) {
      ExpectEmptyFocusedBox(box);
      const Str word = mode == 9 ? w->reading.SenWordLabel[w->SelWordIndex].Caption()
                                 : drills.RecordCurrentWordLabel.Caption();
      SCOPED_TRACE(platform::ToUtf8(word));
      Type(word);
      EXPECT_TRUE(Shown(banner)) << "the word was not accepted";
      if (!drills.Command1.Enabled()) break;  // the last key word
      Key(u' ');
    }
    EXPECT_EQ(words + 1, 3) << "the lesson's key words";
  }
  {
    SCOPED_TRACE("sentence recall");
    OpenLesson("Simple Present");
    Enter(8);
    for (int s = 2; s <= Sentences(); ++s) {
      Key(xkey::kPageDown);
      ASSERT_EQ(w->CurrentSenIndex, s);
      int first = 1;
      while (!lesson::BeginsWithLetter(w->drills.ClickWordLabel[first].Caption())) ++first;
      EXPECT_EQ(w->drills.ClickWordLabel[first].BackColor(), platform::ui::RGB(240, 240, 240))
          << "the new sentence's words are not covered";
    }
  }
  EXPECT_TRUE(messages.empty()) << "unexpected message: " << messages.front();
}

}  // namespace
}  // namespace programtest
