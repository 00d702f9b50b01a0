// The font levels on a real X server: the whole text and sentence study at
// level 0 and at level 7, their labels really drawn at the new sizes, no
// word clipped by its label and no line over the next. Screenshots are kept
// for people to look at (build/artifacts/fonts-*.png), not compared.
#include <QFontMetrics>
#include <QLabel>

#include "window_fixture.h"

namespace programtest {
namespace {

class FontsWindow : public ProgramWindow {
 protected:
  void Tab(int mode) {
    Click(w->screens.TabImage[mode]);
    Pump(400);
    ASSERT_EQ(w->ModeIndex, mode);
  }
  void Step(const platform::Str& item, int times) {
    for (int k = 0; k < times; ++k) w->menuWindow.Item(item).RaiseClick();
    Pump(300);
  }
  // A shown one-line label holds its whole caption at its drawn font.
  void ExpectWhole(const platform::ui::Label& l) {
    auto* label = qobject_cast<QLabel*>(host->widgetOf(l));
    if (label == nullptr || !label->isVisible() || !l.AutoSize() || l.Caption().empty()) return;
    const QFontMetrics fm(label->font());
    const QString text = QString::fromStdU16String(l.Caption());
    EXPECT_GE(label->width() + 1, fm.horizontalAdvance(text)) << text.toStdString();
    EXPECT_GE(label->height() + 1, fm.height()) << text.toStdString();
  }
  // Nothing of the whole text or of sentence study is clipped or overlaps.
  void ExpectLaidOut() {
    auto& rd = w->reading;
    for (int i = 1; i <= w->AllWordCount; ++i) ExpectWhole(rd.AllWordTextLabel[i]);
    for (int s = 1; s < w->AllSenCount; ++s) {
      const auto& zh = rd.AllChineseLabel[s];
      if (!zh.Visible()) continue;
      EXPECT_LE(zh.Top() + zh.Height(), rd.AllChineseLabel[s + 1].Top()) << "Chinese line " << s;
    }
    for (int i = 1; i <= w->SenWordCount; ++i) {
      ExpectWhole(rd.SenWordLabel[i]);
      const auto& word = rd.SenWordLabel[i];
      EXPECT_LE(word.Top() + word.Height(), rd.SenChineseLabel.Top()) << "word " << i;
    }
    auto& dr = w->drills;
    for (int s = 1; s <= w->AllSenCount; ++s) {
      const auto& en = dr.EnglishTextLabel[s];
      EXPECT_LE(en.Top() + en.Height(), dr.ChineseTextLabel[s].Top()) << "masking row " << s;
    }
  }
};

TEST_F(FontsWindow, TheWholeTextAndSentenceStudyStayLaidOutAtLevelsZeroOneAndSeven) {
  ASSERT_GT(w->AllSenCount, 0);
  const double base = w->reading.AllWordTextLabel[1].font().size;
  for (int level : {0, 1, 7}) {
    SCOPED_TRACE("level " + std::to_string(level));
    const int have = w->AllFontLevel;
    Step(u"BigFont", level - have);
    Step(u"SenBigFont", level - w->SenFontLevel);
    ASSERT_EQ(w->AllFontLevel, level);
    ASSERT_EQ(w->SenFontLevel, level);
    EXPECT_NEAR(w->reading.AllWordTextLabel[1].font().size, base + 3 * w->DpiRatio * level, 1e-6);
    Tab(1);
    ExpectLaidOut();
    if (level != 1) KeepScreenshot("fonts-whole-text-" + std::to_string(level) + ".png");
    Tab(2);
    ExpectLaidOut();
    if (level != 1) KeepScreenshot("fonts-sentence-" + std::to_string(level) + ".png");
  }
}

}  // namespace
}  // namespace programtest
