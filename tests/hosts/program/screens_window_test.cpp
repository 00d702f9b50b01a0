// Every screen of the real window as a learner sees it, on a real X server
// (ctest runs this suite under xvfb-run with the xcb platform and the
// default outputs): the eleven study screens at the first and the last
// sentence, in the normal and the maximised window, the dictation screens
// and the cloze typed through to their banners, and the mini window, each
// judged from the window's pixels by CheckScreen (screen_check.h): every
// caption painted, nothing past the window's edge, nothing a learner reads
// or clicks under another control, covered words unreadable. The
// screenshots are kept (build/artifacts/check-*.png).
#include <functional>
#include <span>

#include "../../layout/shown_controls.h"
#include "lesson/book_table.h"
#include "lesson/word_labels.h"
#include "sample_texts.h"
#include "design_cases.h"
#include "screen_check.h"
#include "sweep_cases.h"
#include "window_fixture.h"

namespace programtest {
namespace {

class ScreensWindow : public ProgramWindow {
 protected:
  // The screen of `mode`, reached as a learner reaches it: a dictation
  // screen through the style that leads to it.
  void Visit(int mode) {
    if (mode == 4 || mode == 7 || mode == 11) w->WriteMode = mode == 4 ? 2 : mode == 7 ? 1 : 5;
    w->screens.TabImage_Click(mode);
    Pump(400);
    ASSERT_EQ(w->ModeIndex, mode);
  }
  // The checker's faults on the screen now; the screenshot kept as artifacts/check-<name>.png.
  void Judge(const std::string& name, const platform::ui::Control* only = nullptr) {
    SCOPED_TRACE(name);
    std::vector<ScreenFault> faults;
    QImage shot = GrabWindow(*host, w->Form1);
    if (shot.isNull()) {
      // The toolkit calls the window shown and the X server has no picture
      // of it: the learner sees nothing there. The rest is judged on the
      // screen's pixels where the window should be.
      faults.push_back({"Form1", "unreadable", "the X server gives no picture of the window"});
      const QWidget* window = host->widgetOf(w->Form1);
      shot = window->screen()->grabWindow(0).toImage().copy(window->geometry()).convertToFormat(QImage::Format_RGB32);
    }
    const std::filesystem::path dir = TAWEI_ARTIFACT_DIR;
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(shot.save(QString::fromStdString((dir / ("check-" + name + ".png")).string()), "PNG"));
    for (const ScreenFault& f : CheckScreen(*host, w->Form1, shot, kScreenDesign, only))
      faults.push_back(f);
    for (const ScreenFault& f : faults) ADD_FAILURE() << Describe(f);
  }
};

TEST_F(ScreensWindow, EveryStudyScreenOfTheFirstLessonShowsWhatItHolds) {
  for (int mode : {1, 2, 3, 4, 6, 7, 8, 9, 10, 11}) {
    Visit(mode);
    Judge("screen-" + std::to_string(mode));
  }
  EXPECT_TRUE(messages.empty()) << "unexpected message: " << messages.front();
}

// The maximised window lays every screen out afresh.
TEST_F(ScreensWindow, EveryStudyScreenInTheMaximisedWindowShowsWhatItHolds) {
  Click(w->layout.MaxCommand);
  Pump(500);
  ASSERT_EQ(w->WindowMaxState, u"1");
  for (int mode : {1, 2, 3, 4, 6, 7, 8, 9, 10, 11}) {
    Visit(mode);
    Judge("screen-" + std::to_string(mode) + "-max");
  }
  EXPECT_TRUE(messages.empty()) << "unexpected message: " << messages.front();
}

// At the last sentence the buttons that stand in for the disabled ones
// (the next lesson's, the first sentence's) change places.
TEST_F(ScreensWindow, EveryStudyScreenAtTheLastSentenceShowsWhatItHolds) {
  for (int mode : {1, 2, 3, 4, 6, 7, 8, 9, 10, 11}) {
    Visit(mode);
    w->CurrentSenIndex = w->AllSenCount;
    w->lessons.ShowSentence();
    Pump(300);
    Judge("screen-" + std::to_string(mode) + "-last");
  }
  EXPECT_TRUE(messages.empty()) << "unexpected message: " << messages.front();
}

// The dictation screens and the cloze with their sentence typed through, as
// a learner types it, to where the banners and the typing box show, and
// sentence recall with its words uncovered: every word then shows whole.
TEST_F(ScreensWindow, DictationAndClozeTypedThroughShowWhatTheyHold) {
  auto type = [](const platform::Str& text) {
    QWidget* box = QApplication::focusWidget();
    ASSERT_NE(box, nullptr) << "no typing box has the focus";
    QTest::keyClicks(box, QString::fromStdU16String(text));
    Pump(60);
  };
  // Word-order dictation: each word with a space, to the sentence's banner.
  Visit(4);
  w->screens.FocusModeInput();
  Pump(200);
  for (int i = 1; i <= w->SenWordCount && w->dictation.WriteWordLabel.Exists(i); ++i)
    if (lesson::BeginsWithLetter(w->dictation.WriteWordLabel[i].Caption()))
      type(w->dictation.WriteWordLabel[i].Caption() + u" ");
  Pump(300);
  Judge("typed-word-order");
  // Free spelling: the whole sentence and Enter, to its banner.
  Visit(7);
  w->screens.FocusModeInput();
  Pump(200);
  type(w->reading.SenEnglishTextLabel.Caption());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  Pump(300);
  Judge("typed-free-spelling");
  // Reverse dictation: the first letters of its first word, in its typing
  // box; then the rest of the sentence, to its banner and every word shown.
  Visit(11);
  w->screens.FocusModeInput();
  Pump(200);
  std::vector<platform::Str> words;
  for (int i = 1; i <= w->SenWordCount; ++i)
    if (lesson::BeginsWithLetter(w->dictation.WriteWordLabel[i].Caption()))
      words.push_back(w->dictation.WriteWordLabel[i].Caption());
  ASSERT_FALSE(words.empty());
  type(words.front().substr(0, 2));
  Pump(300);
  Judge("typed-reverse");
  type(words.front().substr(2) + u" ");
  for (size_t k = 1; k < words.size(); ++k) type(words[k] + u" ");
  Pump(300);
  ASSERT_TRUE(w->screens.P7(2).Visible()) << "the reverse sentence was not finished";
  Judge("typed-reverse-sentence");
  // Sentence recall: every word uncovered by "全显".
  Visit(8);
  Click(w->drills.ClickWordModeCommand[2]);
  Pump(300);
  for (int i = 1; i <= w->SenWordCount; ++i)
    ASSERT_EQ(w->drills.ClickWordLabel[i].ForeColor(), platform::ui::kBlack) << "word " << i << " is still covered";
  Judge("shown-recall");
  // The cloze: its word typed in, to "填写完成".
  Visit(9);
  w->screens.FocusModeInput();
  Pump(200);
  type(w->drills.CurrentWordSenLabel[w->SelWordIndex].Caption());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  Pump(300);
  Judge("typed-cloze");
  EXPECT_TRUE(messages.empty()) << "unexpected message: " << messages.front();
}

TEST_F(ScreensWindow, TheVideoScreenShowsWhatItHolds) {
  OpenFirstVideoLesson();
  Visit(5);
  Pump(600);
  Judge("screen-5");
  EXPECT_TRUE(messages.empty()) << "unexpected message: " << messages.front();
}

TEST_F(ScreensWindow, TheMiniWindowShowsWhatItHolds) {
  w->reading.MiniLabel_MouseDown();
  w->reading.MiniLabel_MouseUp();
  Pump(500);
  ASSERT_EQ(w->ModeIndex, 12);
  Judge("mini", &w->reading.MiniModePicture);
  w->reading.MiniClose();
  Pump(300);
  EXPECT_TRUE(messages.empty()) << "unexpected message: " << messages.front();
}

}  // namespace
}  // namespace programtest
