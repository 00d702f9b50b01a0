// Word-order dictation typed with real key events on a real X server (ctest
// runs this suite under xvfb-run with the xcb platform): each word of the
// sentence typed with a space, through to the sentence banner; then the
// results panel and reverse dictation. Screenshots are kept for people to
// look at (build/artifacts/dictation-*.png), not compared.
#include <QTest>

#include "lesson/word_labels.h"
#include "window_fixture.h"

namespace programtest {
namespace {

class DictationWindow : public ProgramWindow {
 protected:
  void Show(int mode, int style) {
    w->WriteMode = style;
    w->ModeIndex = mode;
    w->screens.ModeSelect();
    w->screens.FocusModeInput();
    Pump(400);
  }
  // The words of the current sentence, as the word-order labels hold them.
  std::vector<platform::Str> Words() {
    std::vector<platform::Str> out;
    auto& labels = w->dictation.WriteWordLabel;
    for (int i = 1; i <= w->SenWordCount && labels.Exists(i); ++i)
      if (lesson::BeginsWithLetter(labels[i].Caption())) out.push_back(labels[i].Caption());
    return out;
  }
};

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

}  // namespace
}  // namespace programtest
