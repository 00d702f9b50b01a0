// The key-word list: one row per marked occurrence with the dictionary's
// phonetic and meaning, its columns, the study modes, and the row events.
#include "key_words_fixture.h"
#include "words/word_menus.h"

namespace words::testing {
namespace {

class WordListTest : public KeyWordsFixture {
 protected:
  void SetUp() override {
    KeyWordsFixture::SetUp();
    Dict(u"$cat[kæt]n. 猫$go[]v. 去$study['stʌdi]v. 学习$");
  }
  Words& ws() { return w->words; }
};

TEST_F(WordListTest, ThreeMarksGiveThreeRowsEachLeadingToItsOwnSentence) {
  Write(3, {{u"A *cat."}, {u"My *cat *studies."}, {u"No *cat, *go."}});
  Open(3);
  ASSERT_EQ(ws().WordRowCount, 5);
  const Str words[] = {u"cat", u"cat", u"studies", u"cat", u"go"};
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(ws().WordEnglishLabel[i].Caption(), words[i - 1]) << i;
  EXPECT_EQ(ws().WordPronLabel[1].Caption(), u"[kæt]");
  EXPECT_EQ(ws().WordChineseLabel[1].Caption(), u"n. 猫");
  EXPECT_EQ(ws().WordPronLabel[5].Caption(), u"[]   ");           // "[]" in the dictionary
  EXPECT_EQ(ws().WordPronLabel[3].Caption(), u"[]       ");       // not in the dictionary
  EXPECT_EQ(ws().WordChineseLabel[3].Caption(), u"暂无解释");
  // Rows 130 twips apart, in text order; columns share their lefts.
  const auto& en = ws().WordEnglishLabel;
  EXPECT_EQ(en[1].Top(), w->screens.L1(152).Height() - en[0].Height() + en[0].Height() + 130);
  EXPECT_EQ(en[2].Top(), en[1].Top() + en[1].Height() + 130);
  EXPECT_EQ(ws().WordPronLabel[1].Left(), ws().WordPronLabel[4].Left());
  EXPECT_EQ(ws().WordPronLabel[1].Left(), en[1].Left() + en[1].Width() + 250);
  EXPECT_EQ(w->screens.L1(132).Left(), ws().WordPronLabel[1].Left());
  EXPECT_EQ(ws().WordListResetButton.Left(), ws().WordAddImage[1].Left() - 75);
  EXPECT_EQ(ws().WordListPicture.Height(), en[5].Top() + en[5].Height() + 135);

  // Each row presses to its own occurrence.
  for (auto [row, sentence, token] : {std::tuple{1, 1, 3}, {2, 2, 3}, {4, 3, 3}}) {
    ws().WordListRow = row;
    ws().WordInLesson();
    EXPECT_EQ(w->CurrentSenIndex, sentence) << row;
    EXPECT_EQ(w->SenWordIndex, token) << row;
    EXPECT_EQ(w->screens.L1(142).Caption(), u"cat");
  }
}

TEST_F(WordListTest, ALessonWithoutKeyWordsHasNoRowsAndParksTheResetButton) {
  Write(3, {{u"A cat."}});
  Open(3);
  EXPECT_EQ(ws().WordRowCount, 0);
  EXPECT_FALSE(ws().WordEnglishLabel.Exists(1));
  EXPECT_EQ(ws().WordListResetButton.Left(), -5888);
}

TEST_F(WordListTest, ARowWhoseWordIsGoneDoesNothing) {
  Write(3, {{u"A *cat."}, {u"Bye."}});
  Open(3, 2);
  // The record changes behind the list's back (the list is not rebuilt).
  w->lessons.BasicLabel[1].setCaption(u"^A$a$$$$$^ ^dog$dog$◆$$$$^.^#中文#1.5#2.5###");
  ws().WordListRow = 1;
  ws().WordInLesson();
  EXPECT_EQ(w->CurrentSenIndex, 2);
  ws().WordListRow = 9;
  ws().WordInLesson();
  EXPECT_EQ(w->CurrentSenIndex, 2);
}

TEST_F(WordListTest, StudyModesMaskColumnsAndClicksUncoverThem) {
  Write(3, {{u"A *cat."}});
  Open(3);
  const auto white = platform::ui::kWhite;
  const auto black = platform::ui::kBlack;
  ws().WordPoint_Click(1);
  EXPECT_EQ(ws().WordChineseLabel[1].ForeColor(), white);
  EXPECT_EQ(ws().WordEnglishLabel[1].ForeColor(), black);
  EXPECT_TRUE(ws().WordListResetButton.Visible());
  EXPECT_TRUE(w->settingsMenus.WordPoint[1].Checked());
  ws().ChineseClickLabel.on().Click(1);
  EXPECT_EQ(ws().WordChineseLabel[1].ForeColor(), black);
  ws().ChineseClickLabel.on().Click(1);
  EXPECT_EQ(ws().WordChineseLabel[1].ForeColor(), white);
  // Mode 1 reads the word on a click of the word.
  ws().EnglishClickLabel.on().Click(1);
  EXPECT_TRUE(w->repeat.WordSoundTimer().Enabled());

  ws().WordPoint_Click(2);
  EXPECT_EQ(ws().WordEnglishLabel[1].ForeColor(), white);
  EXPECT_EQ(ws().WordPronLabel[1].ForeColor(), white);
  EXPECT_EQ(ws().WordChineseLabel[1].ForeColor(), black);
  ws().EnglishClickLabel.on().Click(1);
  EXPECT_EQ(ws().WordEnglishLabel[1].ForeColor(), black);
  EXPECT_EQ(ws().WordPronLabel[1].ForeColor(), black);

  // A rebuilt list shows every cell; "重置" masks again.
  ws().LoadWordList();
  EXPECT_EQ(ws().WordEnglishLabel[1].ForeColor(), black);
  w->screens.Label1.on().Click(166);
  EXPECT_EQ(ws().WordEnglishLabel[1].ForeColor(), white);

  ws().WordPoint_Click(0);
  EXPECT_FALSE(ws().WordListResetButton.Visible());
}

TEST_F(WordListTest, HoverReadingWaitsForTheMouseToRestOnAMaskedRow) {
  Write(3, {{u"A *cat."}, {u"Two *go."}, {u"End."}});
  Open(3, 3);
  ws().WordPoint_Click(3);
  auto move = [&](int row) { ws().EnglishClickLabel.on().MouseMove(row, 0, 0, 10, 10); };
  move(2);
  host.advance(200);
  move(2);  // moving within the row does not restart the wait
  host.advance(60);
  EXPECT_EQ(w->CurrentSenIndex, 2);
  EXPECT_EQ(ws().WordReadImage[2].Picture(), u"\\Bitmap\\Read_1.bmp");
  host.advance(160);
  EXPECT_EQ(ws().WordReadImage[2].Picture(), u"\\Bitmap\\Read_0.bmp");

  // Back on the same row: no second reading until another row is hovered.
  w->CurrentSenIndex = 3;
  w->lessons.ShowSentence();
  move(2);
  host.advance(300);
  EXPECT_EQ(w->CurrentSenIndex, 3);

  // The panel's background cancels a pending reading.
  move(1);
  ws().WordListPicture.on().MouseMove(0, 0, 0, 0, 0);
  host.advance(300);
  EXPECT_EQ(w->CurrentSenIndex, 3);
}

TEST_F(WordListTest, HidingTheListDisablesTheStudyModes) {
  Write(3, {{u"A *cat."}});
  Open(3);
  w->settingsMenus.CloseWordList.on().Click(0);
  EXPECT_FALSE(ws().WordListPicture.Visible());
  EXPECT_EQ(w->settingsMenus.CloseWordList.Caption(), u"显示单词列表");
  EXPECT_FALSE(w->settingsMenus.WordStudyMode.Enabled());
  w->settingsMenus.CloseWordList.on().Click(0);
  EXPECT_TRUE(ws().WordListPicture.Visible());
  EXPECT_EQ(w->settingsMenus.CloseWordList.Caption(), u"隐藏单词列表");
  EXPECT_TRUE(w->settingsMenus.WordStudyMode.Enabled());
}

// The rows' menu leads to the word-sentence link screen on the row's word,
// its tab marked, without pausing what plays; the link screen's own word
// menu hides the item.
TEST_F(WordListTest, TheRowMenuSwitchesToTheWordSentenceLinkOnTheRowsWord) {
  Write(3, {{u"A *cat."}, {u"No *go."}});
  Open(3);
  w->screens.TabImage_Click(app::screen::kWholeText);
  platform::ui::Menu& item = WordMenuItem(w->Form2, u"ToRecordMode");
  bool offered = false;
  host.onPopupMenu = [&](const sim::PopupCall& call) -> platform::ui::Menu* {
    if (call.menu->Name() != u"WordListSet") return nullptr;
    offered = item.Visible();
    return &item;
  };
  w->repeat.ReadTimer.setEnabled(true);
  ASSERT_TRUE(host.mouseDown(ws().EnglishClickLabel[2], platform::ui::kRightButton, 0, 10, 10));
  EXPECT_TRUE(offered);
  EXPECT_EQ(w->ModeIndex, app::screen::kWordLink);
  EXPECT_TRUE(w->screens.Panel(app::screen::kWordLink)->Visible());
  EXPECT_FALSE(w->screens.Panel(app::screen::kWholeText)->Visible());
  const auto& tab = w->screens.TabImage[app::screen::kWordLink];
  EXPECT_EQ(w->screens.ActiveTabImage().Left(), tab.Left());
  EXPECT_EQ(w->screens.ModeShape(18).Left(), tab.Left() - 30 * w->DpiRatio);
  EXPECT_EQ(w->CurrentSenIndex, 2);
  EXPECT_EQ(w->drills.RecordCurrentWordLabel.Caption(), u"go");
  EXPECT_TRUE(w->repeat.ReadTimer.Enabled());
}

}  // namespace
}  // namespace words::testing
