// Opening a lesson: what every screen shows for the first sentence, the
// controls kept across lessons, and a lesson whose file is missing.
#include <cmath>

#include "open_fixture.h"

namespace lesson {
namespace {

using testing::OpenFixture;
using testing::Sen;

class OpenLessonTest : public OpenFixture {};

TEST_F(OpenLessonTest, EveryScreenShowsTheFirstSentence) {
  Write(3, {{u"I like *green apples.", u"我喜欢青苹果。", u"1.5", u"3.25", u"  a note ", u"1"},
            {u"Two.", u"二。"},
            {u"Three.", u"三。"}});
  w->SenReadCount = 1;
  Open(3);

  EXPECT_EQ(w->CurrentSenIndex, 1);
  EXPECT_EQ(w->AllSenCount, 3);
  EXPECT_EQ(w->S1, 1.5);
  EXPECT_EQ(w->S2, 3.25);
  EXPECT_EQ(w->S3, u"  a note ");
  EXPECT_EQ(w->S4, u"1");
  EXPECT_EQ(w->ReadInterval, 1750);
  // Sentence study and the other screens' sentence texts.
  const Str english = u"I like green apples.";
  EXPECT_EQ(w->reading.SenEnglishTextLabel.Caption(), english);
  EXPECT_EQ(w->reading.MiniEnglishTextLabel.Caption(), english);
  EXPECT_EQ(w->drills.VoiceEnglishTextLabel.Caption(), english);
  EXPECT_EQ(w->dictation.WriteSenEnglishLabel.Caption(), english);
  EXPECT_EQ(w->dictation.RichTextBox2.Text(), english);
  EXPECT_EQ(w->reading.SenChineseLabel.Caption(), u"我喜欢青苹果。");
  for (const platform::ui::Label* l : {&w->reading.MiniChineseTextLabel, &w->drills.VoiceChineseTextLabel,
                                       &L1(69), &w->dictation.WriteWordChineseLabel,
                                       &w->drills.ClickWordChineseLabel, &w->video.VideoChineseLabel, &L1(116)})
    EXPECT_EQ(l->Caption(), u"我喜欢青苹果。") << platform::ToUtf8(l->Name());
  EXPECT_EQ(L1(114).Caption(), u"■■■■■■。");
  EXPECT_EQ(w->reading.SenNoteText.Text(), u"a note");
  EXPECT_EQ(w->reading.AllNoteText.Text(), u"a note");
  for (int i : {9, 83, 10, 43, 71, 20}) EXPECT_EQ(L1(i).Caption(), u"1 / 3") << i;
  EXPECT_EQ(L1(27).Caption(), u"1 / 3");  // one sentence passed of three

  // Word labels: a key word in the key-word colour on sentence study and the
  // link screen, the words blank on the dictations, slots on ordering.
  EXPECT_EQ(w->SenWordCount, 8);
  EXPECT_EQ(w->LetterWordCount, 4);
  const auto& sen = w->reading.SenWordLabel;
  EXPECT_EQ(sen[5].Caption(), u"green");
  EXPECT_EQ(sen[5].ForeColor(), w->WordColor);
  // The link screen shows its current word, the key word, in its own colour.
  EXPECT_EQ(w->drills.RecordWordLabel[5].ForeColor(), platform::ui::RGB(0, 0, 201));
  EXPECT_EQ(sen[5].MousePointer(), kCustomPointer);
  EXPECT_EQ(sen[2].MousePointer(), kArrowPointer);
  EXPECT_FALSE(w->drills.OrderLabel[5].Visible());
  EXPECT_TRUE(w->drills.OrderLabel[8].Visible());  // the full stop stays in its place
  EXPECT_TRUE(w->dictation.WriteWordLine[5].Visible());
  EXPECT_EQ(w->drills.ClickWordLabel[5].BackColor(), platform::ui::RGB(240, 240, 240));
  EXPECT_EQ(w->WriteWordIndex, 1);  // the answer box waits on the first blank
  EXPECT_EQ(w->SenWordIndex, 5);    // the current word: the first key word

  // The whole-lesson views: one masking row per sentence, the current one
  // underlined; the whole text's labels with one sentence-end label each.
  EXPECT_EQ(w->drills.EnglishTextLabel[2].Caption(), u"Two.");
  EXPECT_EQ(w->drills.ChineseTextLabel[3].Caption(), u"三。");
  EXPECT_TRUE(w->drills.SenLine[1].Visible());
  EXPECT_FALSE(w->drills.SenLine[2].Visible());
  EXPECT_EQ(w->AllWordCount, 8 + 1 + 2 + 1 + 2 + 1);
  EXPECT_EQ(w->reading.AllWordTextLabel[9].Caption().substr(0, 4), u"#我喜欢");
  EXPECT_EQ(w->SenWordOffset, 0);
  EXPECT_TRUE(w->reading.AllWordLine[1].Visible());
  EXPECT_FALSE(w->reading.AllWordLine[10].Visible());
  EXPECT_EQ(w->words.WordRowCount, 1);  // the key word "green"

  // Results, buttons, playback and the screen.
  EXPECT_EQ(w->dictation.List3.ListCount(), 2);
  EXPECT_FALSE(w->reading.SenBackCommand.Enabled());
  EXPECT_FALSE(w->reading.SenBackCommand.Visible());
  EXPECT_TRUE(w->reading.Command2.Visible());
  EXPECT_TRUE(w->reading.SenNextCommand.Enabled());
  EXPECT_FALSE(w->reading.SenBegainCommand.Visible());
  EXPECT_TRUE(w->repeat.ReadTimer.Enabled());  // sentence study reads on arrival
  EXPECT_TRUE(w->reading.SenModePicture.Visible());
  EXPECT_FALSE(w->drills.TextModePicture.Visible());
  EXPECT_EQ(w->PrevBook, Course());
  EXPECT_EQ(w->PrevLesson, 3);
}

TEST_F(OpenLessonTest, AMissingLessonKeepsThePreviousOneAndStillRunsTheClosingSteps) {
  Write(3, {{u"Hello *there."}, {u"Bye.", u"再见。", u"4", u"7.5"}});
  Open(3, 2);
  const std::int64_t node = w->LessonNodeIndex;
  w->words.WordEnglishLabel[1].setCaption(u"stale");
  w->dictation.Timer25[5].setEnabled(false);

  Open(4);  // no file
  EXPECT_EQ(w->CurrentLesson, 3);
  EXPECT_EQ(w->LessonNodeIndex, node);
  EXPECT_EQ(ls().TreeView1.SelectedItem()->Index(), node);
  EXPECT_EQ(w->reading.SenEnglishTextLabel.Caption(), u"Bye.");
  EXPECT_EQ(w->AllSenCount, 2);
  EXPECT_TRUE(host.messageBoxes.empty());  // a course lesson says nothing
  // Closing steps: the key-word list is rebuilt, the players placed again.
  EXPECT_EQ(w->words.WordRowCount, 1);
  EXPECT_EQ(w->words.WordEnglishLabel[1].Caption(), u"there");
  EXPECT_TRUE(w->dictation.Timer25[5].Enabled());
  EXPECT_EQ(w->LessonStartPos, 4);
  EXPECT_EQ(w->LessonSpan, 3.5);  // to the end of the last sentence
}

TEST_F(OpenLessonTest, AnEmptyNotebookSaysSoAndKeepsTheLesson) {
  Write(3, {{u"Hello."}});
  Open(3);
  w->LessonNodeIndex = *LessonToNode(kNotebookCourse, 2);
  ls().GetNodeLesson();
  ls().OpenLesson();
  ASSERT_EQ(host.messageBoxes.size(), 1u);
  EXPECT_EQ(host.messageBoxes[0].title, u"提示");
  EXPECT_EQ(host.messageBoxes[0].text.substr(0, 10), u"当前笔记本中没有内容");
  EXPECT_EQ(w->CurrentBook, Course());
}

TEST_F(OpenLessonTest, ControlsAreMadeAboveTheHighWaterMarksOnlyAndNeverDestroyed) {
  Write(1, testing::Numbered(10));
  Write(2, testing::Numbered(3));
  Write(3, testing::Numbered(12));
  Open(1);
  const platform::ui::Label* tenth = &w->drills.EnglishTextLabel[10];
  Open(2);
  EXPECT_EQ(w->LastSenCount, 10);
  for (int i = 4; i <= 10; ++i) {
    EXPECT_FALSE(ls().BasicLabel[i].Visible());
    EXPECT_FALSE(w->drills.EnglishTextLabel[i].Visible()) << i;
    EXPECT_FALSE(w->reading.AllChineseLabel[i].Visible()) << i;
  }
  EXPECT_TRUE(w->drills.EnglishTextLabel[3].Visible());
  EXPECT_EQ(w->AllWordCount, 3 * 7);
  EXPECT_FALSE(w->reading.AllWordTextLabel[3 * 7 + 1].Visible());
  Open(3);
  EXPECT_EQ(w->LastSenCount, 12);
  EXPECT_EQ(&w->drills.EnglishTextLabel[10], tenth);  // the same element, refilled
  EXPECT_EQ(w->drills.EnglishTextLabel.UBound(), 12);
  EXPECT_EQ(w->drills.EnglishTextLabel[12].Caption(), u"Sentence 12 here.");
  EXPECT_EQ(w->LastWordCount, 12 * 7);
}

TEST_F(OpenLessonTest, TheOpeningSentenceSetsTheButtonsOfTheEnds) {
  Write(1, testing::Numbered(1));
  Write(2, testing::Numbered(4));
  struct Case { int lesson, sentence; bool back, next; };
  for (Case c : {Case{2, 1, false, true}, Case{2, 4, true, false}, Case{2, 2, true, true}, Case{1, 1, false, false}}) {
    Open(c.lesson, c.sentence);
    for (const platform::ui::Button* b : {&w->reading.SenBackCommand, &w->dictation.WriteSenBackCommand,
                                          &w->drills.WordBackCommand, &w->dictation.WriteCommand[1]})
      EXPECT_EQ(b->Enabled(), c.back) << platform::ToUtf8(b->Name()) << c.lesson << c.sentence;
    for (const platform::ui::Button* b : {&w->reading.SenNextCommand, &w->dictation.WriteSenNextCommand,
                                          &w->drills.WordNextCommand, &w->dictation.WriteCommand[2]})
      EXPECT_EQ(b->Enabled(), c.next) << platform::ToUtf8(b->Name()) << c.lesson << c.sentence;
  }
}

TEST_F(OpenLessonTest, KeySentencesAreShownOnTheWholeTextOnlyWhileTheWholeLessonIs) {
  Write(1, {{u"Plain one."}, {u"Key one.", u"中文", u"1", u"2", u"", u"", u"@#"}});
  Open(1);
  const auto& all = w->reading.AllWordTextLabel;
  EXPECT_EQ(all[1].backStyle(), platform::ui::BackStyle::Transparent);
  EXPECT_EQ(all[6].Caption(), u"Key");
  EXPECT_EQ(all[6].backStyle(), platform::ui::BackStyle::Opaque);
  EXPECT_EQ(all[6].BackColor(), w->SenColor);
  w->CurrentSenIndex = 2;
  ls().ShowSentence();
  EXPECT_TRUE(w->screens.KeySenMarker().Visible());
  EXPECT_EQ(w->SenWordOffset, 5);  // the end label of sentence 1
}

TEST_F(OpenLessonTest, AnEnglishLineWiderThanTheDrillWrapsToTwoLines) {
  Write(1, {{u"Short."}, {Str(200, u'w')}});
  Open(1);
  const auto& en = w->drills.EnglishTextLabel;
  const double one = en[0].Height();
  EXPECT_EQ(en[1].Height(), one);
  EXPECT_GT(200 * 140.0 + 45, w->AllTextMaxWidth);
  // 200 letters of 140 twips against a width of about 10800: three lines.
  const double q = std::floor((200 * 140.0 + 45) / std::round(w->AllTextMaxWidth));
  EXPECT_EQ(en[2].Height(), one * (1 + q));
  EXPECT_EQ(en[2].Width(), w->AllTextMaxWidth + 45);
}

TEST_F(OpenLessonTest, EveryScreenOpensOnItsOwnPanel) {
  Write(1, testing::Numbered(2));
  for (int mode = 1; mode <= 12; ++mode) {
    w->ModeIndex = mode;
    Open(1);
    const int shown = mode == 5 ? 1 : mode;  // an audio lesson has no video screen
    EXPECT_EQ(w->ModeIndex, shown);
    // The mini window changes no panel: the one shown before stays.
    const int panel = mode == 12 ? 11 : shown;
    for (int m = 1; m <= 12; ++m) EXPECT_EQ(w->screens.Panel(m)->Visible(), m == panel) << mode << " " << m;
    EXPECT_EQ(w->reading.SenEnglishTextLabel.Caption(), u"Sentence 1 here.") << mode;
  }
  // The link screen's one-shot cue and the dictation's focus run after the opening.
  w->ModeIndex = 6;
  Open(1);
  EXPECT_TRUE(w->drills.Timer19.Enabled());
  host.advance(50);
  EXPECT_FALSE(w->drills.Timer19.Enabled());
}

TEST_F(OpenLessonTest, AnEmptyLessonOpensWithNoSentenceAndNoShare) {
  WriteText(1, u"*");
  Open(1);
  EXPECT_EQ(w->AllSenCount, 0);
  EXPECT_EQ(L1(27).Caption(), u"0 / 0");
  EXPECT_EQ(w->dictation.WidthPicture.Left(), -w->dictation.WidthPicture.Width());
  // Every action on a sentence does nothing.
  ls().SenNextCommand_Click();
  ls().SenBackCommand_Click();
  ls().SenFrist();
  EXPECT_EQ(w->CurrentSenIndex, 1);
  EXPECT_FALSE(w->repeat.ReadTimer.Enabled());
}

}  // namespace
}  // namespace lesson
