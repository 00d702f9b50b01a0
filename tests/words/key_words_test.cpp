// Key words: the mark in the record decides a set or a clear, both labels
// follow, the lesson file is written, and the colour picker.
#include <filesystem>

#include "hints/hints.h"
#include "key_words_fixture.h"

namespace words::testing {
namespace {

class KeyWordsTest : public KeyWordsFixture {
 protected:
  void SetUp() override {
    KeyWordsFixture::SetUp();
    Dict(u"$cat[kæt]n. 猫$the[ðə]art. 这$");
  }
  void ShowWholeText() {
    w->ModeIndex = 1;
    w->screens.ModeSelect();
  }
  // Ctrl held over a right release on a whole-text word, as the learner makes it.
  void CtrlRightRelease(int label) {
    host.keyDown(w->Form1, platform::ui::key::Control, platform::ui::kCtrlMask);
    host.mouseUp(w->reading.AllWordTextLabel[label], platform::ui::kRightButton, platform::ui::kCtrlMask, 0, 0);
    host.keyUp(w->Form1, platform::ui::key::Control);
  }
};

TEST_F(KeyWordsTest, SetThenClearGivesTheRecordBackByteForByte) {
  Write(3, {{u"The cat sat."}, {u"Bye."}});
  Open(3);
  const Str before = Record(1);
  const Str file = File();
  CtrlToggle(3);  // "cat"
  EXPECT_EQ(Record(1), u"^The$the$$$$$^ ^cat$cat$◆$$$$^ ^sat$sat$$$$$^.^#中文#1.5#2.5###");
  EXPECT_EQ(File(), w->LessonText);
  EXPECT_EQ(w->reading.SenWordLabel[3].ForeColor(), Key());
  EXPECT_EQ(w->reading.AllWordTextLabel[3].ForeColor(), Key());
  EXPECT_EQ(w->words.WordRowCount, 1);
  EXPECT_EQ(w->words.WordEnglishLabel[1].Caption(), u"cat");

  CtrlToggle(3);
  EXPECT_EQ(Record(1), before);
  EXPECT_EQ(File(), file);
  EXPECT_EQ(w->reading.SenWordLabel[3].ForeColor(), w->reading.SenWordLabel[0].ForeColor());
  EXPECT_EQ(w->reading.AllWordTextLabel[3].ForeColor(), w->reading.AllWordTextLabel[0].ForeColor());
  EXPECT_EQ(w->words.WordRowCount, 0);
}

TEST_F(KeyWordsTest, TheRecordNotTheLabelColourDecides) {
  Write(3, {{u"The *cat sat."}});
  Open(3);
  const Str marked = Record(1);
  // A label painted black over a marked token: a toggle clears the one mark.
  w->reading.SenWordLabel[3].setForeColor(platform::ui::kBlack);
  CtrlToggle(3);
  EXPECT_EQ(Record(1), u"^The$the$$$$$^ ^cat$cat$$$$$^ ^sat$sat$$$$$^.^#中文#1.5#2.5###");
  // A label in the key colour over a plain token: a toggle sets one mark.
  w->reading.SenWordLabel[3].setForeColor(Key());
  CtrlToggle(3);
  EXPECT_EQ(Record(1), marked);
  // A plain token (the space) is no word: nothing changes, nothing is saved.
  const Str file = File();
  CtrlToggle(2);
  EXPECT_EQ(Record(1), marked);
  EXPECT_EQ(File(), file);
}

TEST_F(KeyWordsTest, UnarmedTogglesDoNothing) {
  Write(3, {{u"The cat sat."}});
  Open(3);
  const Str before = Record(1);
  w->SenWordIndex = 3;
  w->lessons.GetSenWord();
  w->words.SetSenKeyWord();
  w->AllCurrentWord = 3;
  w->words.SetAllKeyWord();
  EXPECT_EQ(Record(1), before);
}

TEST_F(KeyWordsTest, AWordTwiceMarksOnlyTheClickedOccurrence) {
  Write(3, {{u"The cat saw the dog."}});
  Open(3);
  ShowWholeText();
  CtrlRightRelease(7);  // the second "the"
  EXPECT_EQ(Record(1).substr(0, 60), Str(u"^The$the$$$$$^ ^cat$cat$$$$$^ ^saw$saw$$$$$^ ^the$the$◆$$$$^").substr(0, 60));
  EXPECT_EQ(w->reading.AllWordTextLabel[7].ForeColor(), Key());
  EXPECT_EQ(w->reading.SenWordLabel[7].ForeColor(), Key());
  EXPECT_NE(w->reading.SenWordLabel[1].ForeColor(), Key());
  ASSERT_EQ(w->words.WordRowCount, 1);
  EXPECT_EQ(w->words.WordEnglishLabel[1].Caption(), u"the");
}

// Sentence 2 is the later sentence, long enough that a label index counted
// from the start of the text still names one of its own words.
TEST_F(KeyWordsTest, AWordOfALaterSentenceColoursItsOwnSentenceLabel) {
  const auto write = [this] {
    Write(3, {{u"One two three."}, {u"Then a cat sat on a mat at the back of the old barn.", u"中文", u"3", u"4"}});
  };
  write();
  Open(3);
  int end = 1;  // sentence 1's end label
  while (!w->reading.AllWordTextLabel[end].Caption().starts_with(u"#")) ++end;
  const int cat = end + 5;
  struct Case {
    const char* how;
    bool card;  // the word card's "设重点词" after a plain right release, else Ctrl + right release
  };
  for (const Case c : {Case{"Ctrl + right release", false}, Case{"word card", true}}) {
    SCOPED_TRACE(c.how);
    write();  // no mark left by the case before
    Open(3);
    ShowWholeText();
    if (c.card) {
      host.mouseUp(w->reading.AllWordTextLabel[cat], platform::ui::kRightButton, 0, 0, 0);
      ASSERT_TRUE(w->words.WordPicture.Visible());
      // The card's arrow pops its menu up; the item is picked from it.
      host.popups.clear();
      w->words.card.WordMoreSet();
      ASSERT_EQ(host.popups.size(), 1u);
      ASSERT_EQ(host.popups[0].menu, &w->words.card.WordMenu);
      EXPECT_EQ(w->words.card.AddKeyWord.Caption(), u"将该单词设为重点词");
      w->words.card.AddKeyWord.Pick();
    } else {
      CtrlRightRelease(cat);
    }
    ASSERT_EQ(w->CurrentSenIndex, 2);
    EXPECT_TRUE(Record(2).starts_with(u"^Then$then$$$$$^ ^a$a$$$$$^ ^cat$cat$◆$$$$^")) << platform::ToUtf8(Record(2));
    const auto& sen = w->reading.SenWordLabel;
    for (int i = 1; i <= w->SenWordCount; ++i)
      EXPECT_EQ(sen[i].ForeColor() == Key(), i == 5) << "sentence label " << i << " " << platform::ToUtf8(sen[i].Caption());
    EXPECT_EQ(w->reading.AllWordTextLabel[cat].ForeColor(), Key());
    // With no word of the learner's own the key word is the one picked.
    w->UserWordIndex = 0;
    w->drills.GetWord();
    EXPECT_EQ(w->SelWordIndex, 5);
    EXPECT_EQ(w->SenWordText, u"cat");
  }
}

TEST_F(KeyWordsTest, TheKeySentenceViewChangesTheFullCopyToo) {
  Write(3, {{u"One cat."}, {u"Two cats.", u"二", u"3", u"4", u"", u"", u"@#"}, {u"Three."}});
  Open(3);
  w->reading.bmq();  // only key sentences
  ASSERT_EQ(w->lessons.PointSen.Caption(), u"显示全文");
  ASSERT_EQ(w->AllSenCount, 1);
  w->CurrentSenIndex = 1;
  w->lessons.ShowSentence();
  CtrlToggle(1);  // "Two"
  EXPECT_TRUE(File().find(u"^Two$two$◆$$$$^") != Str::npos);
  EXPECT_TRUE(File().find(u"^One$one$$$$$^") != Str::npos);  // the hidden sentences are still written
  w->reading.bmq();  // the whole lesson again
  ASSERT_EQ(w->AllSenCount, 3);
  EXPECT_TRUE(Record(2).starts_with(u"^Two$two$◆$$$$^"));
}

TEST_F(KeyWordsTest, AFailedWriteKeepsTheOldFileAndTheMarkAndSaysSoOnce) {
  Write(3, {{u"The cat sat."}});
  Open(3);
  const std::filesystem::path file = platform::sys::ResolvePath(lesson::LessonFilePath(Course(), 3));
  // The file is in the way of the write: it cannot be replaced.
  std::filesystem::remove(file);
  std::filesystem::create_directory(file);
  CtrlToggle(3);
  EXPECT_TRUE(std::filesystem::is_directory(file));
  ASSERT_EQ(host.messageBoxes.size(), 1u);
  EXPECT_EQ(host.messageBoxes[0].title, u"提示");
  EXPECT_TRUE(Record(1).find(u"^cat$cat$◆$$$$^") != Str::npos);
  EXPECT_EQ(w->reading.SenWordLabel[3].ForeColor(), Key());
}

TEST_F(KeyWordsTest, DelKeyWordFromTheListClearsTheRowsOwnToken) {
  // "saw" stands twice: first as a form of "see", then marked as "saw".
  WriteText(3, u"*^I$I$$$$$^ ^saw$see$$$$$^ ^a$a$$$$$^ ^saw$saw$◆$$$$^.^#中文#1.5#2.5###*^Bye$bye$$$$$^.^#再见#3#4###*");
  Open(3, 2);
  w->ModeIndex = 1;
  ASSERT_EQ(w->words.WordRowCount, 1);
  EXPECT_EQ(w->words.WordEnglishLabel[1].Caption(), u"saw");
  w->words.WordListRow = 1;
  w->words.WordInLesson();
  EXPECT_EQ(w->CurrentSenIndex, 1);
  EXPECT_EQ(w->SenWordIndex, 7);
  w->words.DelKeyWord();
  EXPECT_EQ(Record(1), u"^I$I$$$$$^ ^saw$see$$$$$^ ^a$a$$$$$^ ^saw$saw$$$$$^.^#中文#1.5#2.5###");
  EXPECT_EQ(w->words.WordRowCount, 0);
  EXPECT_EQ(w->reading.AllWordTextLabel[7].ForeColor(), w->reading.AllWordTextLabel[0].ForeColor());
  // Nothing marked is left: a second removal changes nothing.
  w->words.WordListRow = 1;
  w->words.DelKeyWord();
  EXPECT_EQ(Record(1), u"^I$I$$$$$^ ^saw$see$$$$$^ ^a$a$$$$$^ ^saw$saw$$$$$^.^#中文#1.5#2.5###");
}

TEST_F(KeyWordsTest, TheWordCardMenuTogglesTheCurrentWord) {
  Write(3, {{u"The cat sat."}});
  Open(3);
  w->ModeIndex = 2;
  w->SenWordIndex = 3;
  w->lessons.GetSenWord();
  w->words.card.AddKeyWord.on().Click(0);
  EXPECT_TRUE(Record(1).find(u"^cat$cat$◆$$$$^") != Str::npos);
  EXPECT_EQ(w->lessons.WordCountLabel.Caption(), u"1");
  EXPECT_FALSE(w->SenSetWord);
  EXPECT_FALSE(w->AllSetWord);
}

TEST_F(KeyWordsTest, TheColourPickerRepaintsKeyWordsAndACancelChangesNothing) {
  Write(3, {{u"The *cat sat."}});
  Open(3);
  const auto before = w->WordColor.AsColor();
  host.colorAnswers.push_back(std::nullopt);
  w->words.KeyWordColor_Click();
  EXPECT_EQ(w->WordColor.AsColor(), before);
  EXPECT_EQ(w->reading.AllWordTextLabel[3].ForeColor(), before);

  host.colorAnswers.push_back(platform::ui::kBlack);
  w->words.KeyWordColor_Click();
  EXPECT_EQ(w->WordColor.AsColor(), platform::ui::RGB(1, 1, 1));
  EXPECT_EQ(w->reading.AllWordTextLabel[3].ForeColor(), platform::ui::RGB(1, 1, 1));
  EXPECT_EQ(w->reading.SenWordLabel[3].ForeColor(), platform::ui::RGB(1, 1, 1));
  EXPECT_EQ(w->reading.AllWordTextLabel[1].ForeColor(), w->reading.AllWordTextLabel[0].ForeColor());
  // Earlier key words are still told apart by colour: the list finds them.
  w->words.LoadWordList();
  EXPECT_EQ(w->words.WordRowCount, 1);
}

}  // namespace
}  // namespace words::testing
