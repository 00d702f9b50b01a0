// Word-order dictation typed with real key events on a real X server (ctest
// runs this suite under xvfb-run with the xcb platform): each word of the
// sentence typed with a space, through to the sentence banner; then the
// results panel and reverse dictation; free spelling with its sentence and
// Chinese revealed by their keys. Screenshots are kept for people to look at
// (build/artifacts/dictation-*.png), not compared.
#include <QTest>

#include "dictation_fixture.h"

namespace programtest {
namespace {

TEST_F(DictationWindow, ASentenceTypedByKeysReachesItsBannerAndTheResultsShow) {
  Show(4, 2);
  ASSERT_EQ(w->ModeIndex, 4);
  const auto words = Words();
  ASSERT_FALSE(words.empty());
  for (const platform::Str& word : words) {
    QWidget* box = QApplication::focusWidget();
    ASSERT_NE(box, nullptr);
    QTest::keyClicks(box, QString::fromStdU16String(word) + QStringLiteral(" "));
    Pump(50);
  }
  Pump(300);
  EXPECT_TRUE(w->screens.P7(5).Visible()) << "the sentence banner did not show";
  EXPECT_FALSE(w->dictation.WriteWordText.Visible());
  KeepScreenshot("dictation-word-order.png");

  w->dictation.ShowResults();
  Pump(300);
  QWidget* panel = host->widgetOf(w->dictation.ResultsPicture);
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->isVisible());
  KeepScreenshot("dictation-results.png");

  Show(11, 5);
  ASSERT_EQ(w->ModeIndex, 11);
  QWidget* back = QApplication::focusWidget();
  ASSERT_NE(back, nullptr);
  QTest::keyClicks(back, QString::fromStdU16String(words.front()));
  Pump(200);
  EXPECT_TRUE(w->screens.P7(6).Visible()) << "the word was not accepted";
  KeepScreenshot("dictation-reverse.png");
  EXPECT_TRUE(messages.empty()) << "unexpected message: " << messages.front();
}

TEST_F(DictationWindow, FreeSpellingRevealsItsSentenceByF10AndItsChineseByF11) {
  w->WriteEnglishCheck = 0;
  w->WriteChineseCheck = 0;
  Show(7, 1);
  ASSERT_EQ(w->ModeIndex, 7);
  w->lessons.SenFrist();  // shown again under the options above
  Pump(100);
  auto& dc = w->dictation;
  const platform::Str sentence = w->reading.SenEnglishTextLabel.Caption();
  ASSERT_FALSE(sentence.empty());
  ASSERT_NE(dc.RichTextBox2.Text(), sentence) << "the sentence should start masked";
  QWidget* box = QApplication::focusWidget();
  ASSERT_EQ(box, host->widgetOf(dc.WriteText));
  QTest::keyClicks(box, QString::fromStdU16String(sentence.substr(0, 2)));
  QTest::keyClick(box, Qt::Key_F10);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F11);
  Pump(300);
  EXPECT_EQ(dc.RichTextBox2.Text(), sentence);
  EXPECT_EQ(dc.WriteSenChineseLabel.Caption(), w->reading.SenChineseLabel.Caption());
  EXPECT_EQ(dc.SenFractionLabel.Caption(), u"90");
  EXPECT_EQ(QApplication::focusWidget(), host->widgetOf(dc.WriteText)) << "the typing box lost the focus";
  KeepScreenshot("dictation-free-spelling-reveal.png");
  // The next key hides the sentence again.
  QTest::keyClicks(QApplication::focusWidget(), QString::fromStdU16String(sentence.substr(2, 1)));
  Pump(100);
  EXPECT_NE(dc.RichTextBox2.Text(), sentence);
  EXPECT_TRUE(messages.empty()) << "unexpected message: " << messages.front();
}

}  // namespace
}  // namespace programtest
