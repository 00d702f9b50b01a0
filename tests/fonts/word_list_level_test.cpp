// The key-word list's share of a whole-text step: its sizes, its rows
// stacked from a first row that never moves, and its columns after the
// widest entry, the first of equals winning.
#include "fonts_fixture.h"

namespace fonts::testing {
namespace {

class WordListLevelTest : public FontsFixture {
 protected:
  words::Words& ws() { return w->words; }
};

TEST_F(WordListLevelTest, AListWithoutRowsStillStepsItsTemplates) {
  Lesson(1, {{u"No key words here."}});
  StartOn(1);
  ASSERT_EQ(ws().WordRowCount, 0);
  const double en = Size(ws().WordEnglishLabel[0]), zh = Size(ws().WordChineseLabel[0]);
  const double pron = w->ListPronFontSize, height = ws().WordListPicture.Height();
  Click(u"BigFont");
  EXPECT_NEAR(Size(ws().WordEnglishLabel[0]), en + 3, 1e-9);
  EXPECT_NEAR(Size(ws().WordChineseLabel[0]), zh + 3, 1e-9);
  EXPECT_NEAR(w->ListPronFontSize, pron + 2, 1e-9);
  EXPECT_NEAR(Size(ws().WordPronLabel[0]), pron + 2, 1e-9);
  EXPECT_EQ(ws().WordListPicture.Height(), height);
  EXPECT_EQ(ws().WordListResetButton.Left(), -5888);
}

TEST_F(WordListLevelTest, RowsRestackUnderAFixedFirstRowAndTheFirstOfEqualsPlacesTheColumns) {
  // "cat" and "dog" are equally wide, as are their meanings.
  Lesson(1, {{u"A *cat and a *dog."}, {u"Let us *go."}});
  StartOn(1);
  ASSERT_EQ(ws().WordRowCount, 3);
  const auto& en = ws().WordEnglishLabel;
  const double firstTop = en[1].Top();
  for (int step = 0; step < 3; ++step) {
    SCOPED_TRACE(step);
    Click(u"BigFont");
    EXPECT_EQ(en[1].Top(), firstTop);
    EXPECT_EQ(en[1].Top(), L1(152).Height() + 130);
    for (int i = 2; i <= 3; ++i) EXPECT_EQ(en[i].Top(), en[i - 1].Top() + en[i - 1].Height() + 130) << i;
    for (int i = 1; i <= 3; ++i) {
      EXPECT_NEAR(Size(ws().WordPronLabel[i]), w->ListPronFontSize, 1e-9);
      EXPECT_EQ(ws().WordPronLabel[i].Left(), en[1].Left() + en[1].Width() + 250);
      EXPECT_FALSE(en[i].AutoSize());
      EXPECT_EQ(en[i].Width(), en[1].Width());
      EXPECT_EQ(ws().WordChineseLabel[i].Top(), en[i].Top() + 30);
      EXPECT_EQ(ws().WordLineLabel[i].Top(), en[i].Top() + en[i].Height() + 60);
    }
    EXPECT_EQ(ws().WordChineseLabel[2].Left(), ws().WordPronLabel[1].Left() + ws().WordPronLabel[1].Width() + 250);
    EXPECT_EQ(L1(133).Left(), ws().WordChineseLabel[1].Left());
    EXPECT_EQ(ws().WordListPicture.Height(), en[3].Top() + en[3].Height() + 135);
    EXPECT_EQ(ws().WordListResetButton.Left(), ws().WordAddImage[1].Left() - 75);
  }
  // A list rebuilt afterwards starts at the raised sizes.
  const double raised = Size(ws().WordEnglishLabel[0]);
  ws().LoadWordList();
  EXPECT_EQ(Size(en[2]), raised);
  EXPECT_NEAR(Size(ws().WordPronLabel[2]), w->ListPronFontSize, 1e-9);
}

}  // namespace
}  // namespace fonts::testing
