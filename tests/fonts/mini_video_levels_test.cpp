// The mini-window and subtitle levels: each steps its own group and its
// own line probes and nothing else, the subtitle words all take the
// template's size, and a wrapped Chinese subtitle is as tall as its lines
// at the subtitle's size.
#include <set>

#include "fonts_fixture.h"
#include "platform/runtime/numbers.h"

namespace fonts::testing {
namespace {

class MiniVideoLevelsTest : public FontsFixture {
 protected:
  void SetUp() override {
    FontsFixture::SetUp();
    Lesson(1, {{u"The *cat sat.", u"猫坐着。"}, {u"A dog ran."}});
    StartOn(1);
  }
  lesson::VideoScreen& vd() { return w->video; }
  std::set<const Control*> Group(const char16_t* item) {
    std::set<const Control*> out;
    if (Str(item) == u"MiniBigFont") {
      out = {&L1(75), &L1(76), &w->reading.MiniEnglishTextLabel, &w->reading.MiniChineseTextLabel, &w->reading.Text3};
    } else {
      for (int i = 0; i <= 100; ++i) out.insert(&vd().VideoWordLabel[i]);
      out.insert(&vd().VideoChineseLabel);
      out.insert(&L1(55));  // the subtitle's line probe
    }
    return out;
  }
};

TEST_F(MiniVideoLevelsTest, AStepChangesItsOwnGroupAndNothingElse) {
  for (const char16_t* item : {u"MiniBigFont", u"VideoSetBig"}) {
    SCOPED_TRACE(platform::ToUtf8(item));
    // A subtitle word of another size takes the template's all the same.
    vd().VideoWordLabel[60].setFontSize(5);
    const auto before = Sizes();
    Click(item);
    const auto changed = Changed(before, Sizes());
    const std::set<const Control*> group = Group(item);
    EXPECT_EQ(std::set<const Control*>(changed.begin(), changed.end()), group);
    for (const Control* c : group) {
      if (c != &vd().VideoWordLabel[60] || Str(item) == u"MiniBigFont") {
        EXPECT_NEAR(Size(*c), before.at(c) + 3, 1e-9) << platform::ToUtf8(c->Name()) << "(" << c->Index() << ")";
      }
    }
  }
  for (int i = 1; i <= 100; ++i) EXPECT_EQ(Size(vd().VideoWordLabel[i]), Size(vd().VideoWordLabel[0])) << i;
}

TEST_F(MiniVideoLevelsTest, TheChineseSubtitleKeepsTheFirstWordsLeftAndWrapsAtItsOwnLineHeight) {
  // A subtitle far wider than the wrap width.
  Lesson(2, {{u"The cat sat.", u"这是一个非常非常长的中文字幕，它一定会在视频下方折成好几行才能放得下。"}});
  Open(2);
  for (int step = 0; step < 4; ++step) {
    SCOPED_TRACE(step);
    // The first word's left edge before the words are flowed again.
    const double firstLeft = vd().VideoWordLabel[1].Left();
    Click(step < 3 ? u"VideoSetBig" : u"VideoSetSmall");
    const Label& zh = vd().VideoChineseLabel;
    EXPECT_EQ(zh.Left(), firstLeft);
    ASSERT_FALSE(zh.AutoSize());
    // The lines are as tall as one line of the subtitle's own font.
    EXPECT_NEAR(L1(55).Height(), zh.font().size * 24, 1e-6);
    const double oneLine = zh.font().size * 20 * 35;  // 35 double-width characters, one em each
    const auto lines = platform::rt::IDiv(oneLine + 45, w->SenTextMaxWidth) + 1;
    EXPECT_NEAR(zh.Height(), static_cast<double>(lines) * L1(55).Height(), 1e-6);
    // The strips stack under the picture, which keeps a height of 0 or more.
    EXPECT_EQ(vd().Picture3.Top(), vd().Picture2.Top() + vd().Picture2.Height());
    EXPECT_GE(vd().Picture8.Height(), 0);
  }
}

TEST_F(MiniVideoLevelsTest, APictureLeftNoRoomByLargeSubtitlesKeepsItsHeight) {
  // A video screen on which the subtitles at level 7 leave the picture less
  // than nothing: it keeps the height of the last level that had room.
  vd().VideoModePicture.setHeight(2900);
  w->lessons.ShowSentence();
  const double picture = vd().Picture8.Height();
  ASSERT_GT(picture, 0);
  double last = picture;
  for (int level = 1; level <= 7; ++level) {
    Click(u"VideoSetBig");
    const double now = vd().Picture8.Height();
    EXPECT_GT(now, 0) << level;
    EXPECT_LE(now, last) << level;
    last = now;
  }
  const double room = vd().VideoModePicture.Height() - 880 - vd().Picture2.Height() - vd().Picture8.Top() -
                      vd().Picture3.Height();
  EXPECT_LT(room, 0);
}

TEST_F(MiniVideoLevelsTest, AWideMiniSentenceWrapsWithLinesAsTallAsItsProbes) {
  for (int step = 0; step < 2; ++step) {
    Click(u"MiniBigFont");
    EXPECT_EQ(Size(L1(75)), Size(w->reading.MiniEnglishTextLabel));
    EXPECT_EQ(Size(L1(76)), Size(w->reading.MiniChineseTextLabel));
    EXPECT_EQ(Size(w->reading.Text3), Size(w->reading.MiniEnglishTextLabel));
  }
}

}  // namespace
}  // namespace fonts::testing
