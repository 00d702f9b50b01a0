// The screens' one-line tips, notices and passed marks on a real X server
// (ctest runs this suite under xvfb-run): each shows when the learner does
// what shows it, whole inside the window, uncovered and with its text
// painted. Screenshots are kept in build/artifacts/tip-*.png.
#include <QTest>

#include <cstdlib>

#include "hints/hints.h"
#include "lesson/book_table.h"
#include "lesson/word_labels.h"
#include "playback/engine.h"
#include "sample_texts.h"
#include "screen_pixels.h"
#include "seen_text.h"
#include "window_fixture.h"
#include "x_pointer.h"

namespace programtest {
namespace {

const QColor kTipBack(255, 255, 225);
const QColor kWhite(255, 255, 255);

class TipsWindow : public ProgramWindow {
 protected:
  QWidget* Window() { return host->widgetOf(w->Form1); }
  void Show(int mode, int style = 2) {
    w->WriteMode = style;
    w->ModeIndex = mode;
    w->screens.ModeSelect();
    w->screens.FocusModeInput();
    Pump(400);
  }
  // A control made by name; a failure when it was never made.
  const platform::ui::Control& Named(const char16_t* name) {
    const platform::ui::Control* c = w->Form1.find(name);
    EXPECT_NE(c, nullptr) << platform::ToUtf8(name) << " was never made";
    return c != nullptr ? *c : w->Form1;
  }
  void Seen(const platform::ui::Control& box, const platform::ui::Control& text, QColor back, const std::string& what) {
    ExpectSeenWithText(*host, box, text, Window(), back, what);
  }
  // A real release of the left button on a label of the whole text.
  void ClickWord(const platform::ui::Label& l) { Click(l); }
  // Each word of the current sentence typed by keys into the focused box,
  // with the key that takes it.
  void TypeSentence(const QString& after) {
    std::vector<platform::Str> words;
    auto& labels = w->dictation.WriteWordLabel;
    for (int i = 1; i <= w->SenWordCount && labels.Exists(i); ++i)
      if (lesson::BeginsWithLetter(labels[i].Caption())) words.push_back(labels[i].Caption());
    ASSERT_FALSE(words.empty());
    for (const platform::Str& word : words) {
      QWidget* box = QApplication::focusWidget();
      ASSERT_NE(box, nullptr);
      QTest::keyClicks(box, QString::fromStdU16String(word) + after);
      Pump(50);
    }
    Pump(300);
  }
};

// The whole text on the first start: switching its Chinese off shows the
// double-click tip beside the switch; the first left click on a word, the
// rightmost of the first line, shows the word-click tip beside it, inside
// the text; a speaker's release shows the engine tip under it.
TEST_F(TipsWindow, TheWholeTextsTipsShowTheirTextsWhereTheLearnerActs) {
  w->StartCount = 1;
  w->screens.TabImage_Click(1);
  Pump(400);
  ASSERT_EQ(w->ModeIndex, 1);
  auto& rd = w->reading;
  auto& sc = w->screens;

  Click(rd.AllChineseCheckLabel);
  Pump(300);
  ASSERT_EQ(w->AllChineseCheck, 0);
  Seen(sc.P7(8), sc.L1(39), kTipBack, "AllDblClickTip");
  EXPECT_EQ(sc.L1(39).Caption(), u"双击英语句子查看译文");
  KeepScreenshot("tip-whole-text-double-click.png");

  // The word that ends the first line.
  int last = 1;
  for (int i = 2; i <= w->AllWordCount && rd.AllWordTextLabel[i].Top() == rd.AllWordTextLabel[1].Top(); ++i)
    if (!rd.AllWordTextLabel[i].Caption().starts_with(u"#")) last = i;
  ClickWord(rd.AllWordTextLabel[last]);
  Pump(300);
  Seen(sc.P7(41), sc.L1(86), kTipBack, "AllWordClickTip");
  EXPECT_EQ(sc.L1(86).Caption(), u"右键点击句中单词可以查词，右键点击空白处可弹出功能菜单");
  KeepScreenshot("tip-whole-text-word-click.png");

  // Speakers stand in for the sentence numbers once these are hidden.
  rd.TheSenIndex();
  Pump(200);
  ASSERT_TRUE(rd.AllVoiceImage.Exists(2) && rd.AllVoiceImage[2].Visible());
  Click(rd.AllVoiceImage[2]);
  Pump(300);
  Seen(sc.P7(30), sc.L1(93), kTipBack, "EngineSwitchTip");
  EXPECT_EQ(sc.L1(93).Caption(), u"如果不能朗读请点击    更换发音引擎");
  // The link word lies in the blank of the text and is painted there.
  Seen(sc.P7(30), sc.L1(94), kTipBack, "EngineSwitchTip's link");
  EXPECT_EQ(sc.L1(94).Caption(), u"这里");
  KeepScreenshot("tip-whole-text-engine.png");
  EXPECT_TRUE(messages.empty()) << "unexpected message: " << messages.front();
}

// Sentence study's "标准读音" stands beside the record buttons and reads the
// sentence when clicked.
TEST_F(TipsWindow, SentenceStudysStandardReadingButtonIsSeenAndReads) {
  Show(2);
  ASSERT_EQ(w->ModeIndex, 2);
  auto& standard = w->drills.VoiceModeCommand[3];
  EXPECT_EQ(standard.Caption(), u"标准读音");
  Seen(standard, standard, QColor(240, 240, 240), "VoiceModeCommand(3)");
  QWidget* button = host->widgetOf(standard);
  QWidget* record = host->widgetOf(w->reading.UserVoiceCommand);
  ASSERT_TRUE(button != nullptr && record != nullptr);
  EXPECT_EQ(button->y(), record->y()) << "not in the bar";
  EXPECT_GT(button->x(), record->x() + record->width() - 1) << "not beside the record buttons";
  w->repeat.ReadTimer.setEnabled(false);
  Click(standard);
  Pump(50);
  EXPECT_TRUE(w->repeat.ReadTimer.Enabled()) << "the click did not read the sentence";
  KeepScreenshot("tip-sentence-study.png");
}

// Word-order dictation: a wrong word shows the wrong-word tip, the hint
// popup's word row the fill tip under the popup; in test mode a passed
// sentence shows its mark after the sentence, and a click on the mark says
// so and shows the results. Reverse dictation shows its mark on a passed
// sentence likewise.
TEST_F(TipsWindow, DictationsTipsAndPassedMarksShowTheirTexts) {
  w->StartCount = 1;
  Show(4);
  ASSERT_EQ(w->ModeIndex, 4);
  auto& sc = w->screens;
  auto& dc = w->dictation;
  QWidget* box = QApplication::focusWidget();
  ASSERT_EQ(box, host->widgetOf(dc.WriteWordText));
  // As many wrong letters as the blank's word has: the word is checked.
  const auto blank = dc.WriteWordLabel[w->WriteWordIndex].Caption().size();
  QTest::keyClicks(box, QString(static_cast<qsizetype>(blank), QLatin1Char('z')));
  Pump(300);
  ASSERT_TRUE(dc.WriteWrongTip.Visible()) << "a wrong word did not show the tip";
  Seen(dc.WriteWrongTip, Named(u"WriteWrongText"), kTipBack, "WriteWrongTip");
  KeepScreenshot("tip-dictation-wrong-word.png");

  // F1 opens the hint popup; a click on its word row fills in the word
  // and shows the tip under the popup.
  QTest::keyClick(box, Qt::Key_F1);
  Pump(300);
  ASSERT_TRUE(w->hints.WordCuePicture.Visible()) << "F1 did not open the hint popup";
  Click(w->hints.WordCueImage[hints::kWordRow]);
  Pump(300);
  ASSERT_TRUE(sc.P7(26).Visible()) << "the popup's word row did not show the fill tip";
  Seen(sc.P7(26), Named(u"FillAgainText"), kTipBack, "FillAgainTip");
  KeepScreenshot("tip-dictation-fill-again.png");
  w->hints.WordCuePicture.setVisible(false);
  sc.P7(26).setVisible(false);

  // The click-hint tip, when its screen shows it, stands where the
  // wrong-word tip stands.
  dc.WriteWrongTip.setVisible(false);
  sc.P7(33).Move(dc.WriteWrongTip.Left(), dc.WriteWrongTip.Top());
  sc.P7(33).setVisible(true);
  Pump(200);
  Seen(sc.P7(33), Named(u"WordClickHintText"), kTipBack, "WordClickHintTip");
  sc.P7(33).setVisible(false);

  w->WriteTestMode = 1;
  Show(4);
  w->lessons.SenFrist();
  Pump(200);
  ASSERT_NO_FATAL_FAILURE(TypeSentence(QStringLiteral(" ")));
  ASSERT_EQ(w->S4, u"1") << "the sentence typed in test mode did not pass";
  Seen(sc.P7(35), Named(u"WriteSenPassedText"), kWhite, "WriteSenPassedMark");
  KeepScreenshot("tip-dictation-passed.png");
  Click(sc.P7(35));
  Pump(400);
  EXPECT_EQ(messages, std::vector<std::string>{"该句已拼写完成"});
  QWidget* results = host->widgetOf(dc.ResultsPicture);
  EXPECT_TRUE(results != nullptr && results->isVisible()) << "the results did not show";
  dc.ResultsPicture.setVisible(false);

  // Reverse dictation's own test mode.
  dc.BackTestSet[1].setChecked(true);
  Show(11, 5);
  ASSERT_EQ(w->ModeIndex, 11);
  // The sentence passed in word-order dictation shows as passed here too.
  ASSERT_EQ(w->S4, u"1");
  Seen(sc.P7(42), Named(u"BackSenPassedText"), kWhite, "BackSenPassedMark");
  KeepScreenshot("tip-reverse-passed.png");
}

// The video screen's sentence strip: the pointer on a sentence's cell shows
// its English in the strip's tip, whole inside the window and clear of the
// subtitles, for the first sentences (at the screen's left edge) and the
// last (at its right), in the normal and the maximised window.
TEST_F(TipsWindow, TheVideoStripsTipShowsItsSentenceWholeClearOfTheSubtitles) {
  const sample::Course& course = sample::SampleCourses()[1];  // the lesson-video course
  const lesson::Book& book = lesson::BuiltInBooks()[static_cast<std::size_t>(course.row - 1)];
  ASSERT_TRUE(lesson::IsVideoLesson(book.name, course.lessons[0].number));
  w->LessonNodeIndex = *lesson::LessonToNode(platform::Str(book.name), course.lessons[0].number);
  w->lessons.GetNodeLesson();
  w->SavedSenIndex = 1;
  w->lessons.OpenLesson();
  Pump(500);
  Click(w->screens.TabImage[5]);
  Pump(500);
  ASSERT_EQ(w->ModeIndex, 5);
  auto& vd = w->video;
  auto& sc = w->screens;
  const platform::ui::PictureBox& tip = sc.P7(36);  // VideoSenTooltip
  QWidget* window = Window();
  for (const char* layout : {"normal", "max"}) {
    if (std::string(layout) == "max") {
      Click(w->layout.MaxCommand);
      Pump(500);
      ASSERT_EQ(w->WindowMaxState, u"1");
    }
    for (int i : {1, 2, w->AllSenCount}) {
      SCOPED_TRACE(std::string(layout) + " sentence " + std::to_string(i));
      QWidget* cell = host->widgetOf(vd.Label3[i]);
      ASSERT_TRUE(cell != nullptr && cell->isVisible());
      QTest::mouseMove(cell, cell->rect().center());
      Pump(300);
      ASSERT_TRUE(tip.Visible()) << "the pointer on the strip shows no tip";
      EXPECT_EQ(sc.L1(56).Caption(), w->drills.EnglishTextLabel[i].Caption());
      Seen(tip, sc.L1(56), kTipBack, "VideoSenTooltip");
      const QRect box(host->widgetOf(tip)->mapTo(window, QPoint(0, 0)), host->widgetOf(tip)->size());
      for (const platform::ui::PictureBox* subtitle : {&vd.Picture2, &vd.Picture3}) {
        const QWidget* panel = host->widgetOf(*subtitle);
        if (panel == nullptr || !panel->isVisible()) continue;
        const QRect under(panel->mapTo(window, QPoint(0, 0)), panel->size());
        EXPECT_FALSE(box.intersects(under)) << "the tip lies over the subtitle panel "
                                            << platform::ToUtf8(subtitle->Name());
      }
      // Nor over the buttons under the strip.
      for (const platform::ui::Control* c : w->Form1.AllControls()) {
        const QWidget* button = host->widgetOf(*c);
        if (c->kind() != platform::ui::Kind::Button || button == nullptr || !button->isVisible()) continue;
        if (c->Parent() == nullptr || c->Parent()->Name() != u"Picture4") continue;
        EXPECT_FALSE(box.intersects(QRect(button->mapTo(window, QPoint(0, 0)), button->size())))
            << "the tip lies over the button " << platform::ToUtf8(c->Name());
      }
      if (i == 1) KeepScreenshot(std::string("tip-video-strip-") + layout + ".png");
    }
  }
}

// At the first key word the cloze's and the word-sentence link's "上一词"
// give way to stand-ins whose release says "当前已是第1词".
TEST_F(TipsWindow, TheFirstWordNoticesShowTheirTexts) {
  auto& sc = w->screens;
  for (auto [mode, stand, notice, text] : {std::tuple{9, 3, 28, u"ClozeFirstWordText"},
                                           {6, 4, 19, u"RecordFirstWordText"}}) {
    Show(mode);
    ASSERT_EQ(w->ModeIndex, mode);
    auto& button = w->drills.Command7[stand];
    ASSERT_TRUE(button.Visible()) << "screen " << mode << " is not at its first key word";
    Click(button);
    Pump(200);
    const auto& label = Named(text);
    EXPECT_EQ(label.Caption(), u"当前已是第1词");
    Seen(sc.P7(notice), label, kWhite, "first-word notice of screen " + std::to_string(mode));
    // It lies over none of its screen's texts: the sentence, the word.
    QWidget* noticeWidget = host->widgetOf(sc.P7(notice));
    ASSERT_NE(noticeWidget, nullptr);
    const QRect over(noticeWidget->mapTo(Window(), QPoint(0, 0)), noticeWidget->size());
    const platform::ui::Control* panel = sc.P7(notice).Parent();
    auto onScreen = [&](const platform::ui::Control* c) {
      for (const platform::ui::Control* p = c->Parent(); p != nullptr; p = p->Parent()) {
        if (p == &sc.P7(notice)) return false;
        if (p == panel) return true;
      }
      return false;
    };
    for (const platform::ui::Control* c : w->Form1.AllControls()) {
      if (!onScreen(c) || c->kind() != platform::ui::Kind::Label || !c->IsShown() || c->Caption().empty()) continue;
      QWidget* under = host->widgetOf(*c);
      if (under == nullptr || !under->isVisible()) continue;
      EXPECT_FALSE(over.intersects(QRect(under->mapTo(Window(), QPoint(0, 0)), under->size())))
          << "the notice lies over \"" << platform::ToUtf8(c->Caption()) << "\"";
    }
    KeepScreenshot("tip-first-word-" + std::to_string(mode) + ".png");
    Pump(1100);
    EXPECT_FALSE(sc.P7(notice).Visible()) << "the notice did not go after a second";
  }
}

// At the first sentence each screen's "上一句" stand-in says "当前已是第1句"
// over its own place in its bar, as the first-word notices do: a real click
// where the stand-in shows, the notice whole, in front and with its text,
// gone a second later.
TEST_F(TipsWindow, TheFirstSentenceNoticeShowsWhereTheStandInWasClicked) {
  auto& dc = w->dictation;
  auto& dr = w->drills;
  auto& notice = w->screens.FirstSenNotice();
  const std::tuple<int, int, platform::ui::Button*> cases[] = {
      {2, 2, &w->reading.Command2},          {4, 2, &dc.WriteCommand[9]},  {7, 1, &dc.WriteModeCommand[2]},
      {8, 2, &dr.ClickWordModeCommand[1]}, {10, 2, &dr.OrderModeCommand[5]}, {11, 5, &dc.BackModeCommand[6]}};
  for (auto [mode, style, stand] : cases) {
    SCOPED_TRACE("screen " + std::to_string(mode));
    Show(mode, style);
    ASSERT_EQ(w->ModeIndex, mode);
    ASSERT_TRUE(stand->IsShown()) << "not at the first sentence";
    QWidget* button = host->widgetOf(*stand);
    ASSERT_NE(button, nullptr);
    const QRect b(button->mapTo(Window(), QPoint(0, 0)), button->size());
    ClickInWindow(b.center());
    Pump(200);
    ASSERT_TRUE(notice.Visible()) << "the click did not reach the stand-in";
    EXPECT_EQ(w->tips.FirstSenNoticeLabel.Caption(), u"当前已是第1句");
    Seen(notice, w->tips.FirstSenNoticeLabel, kWhite, "FirstSenNotice");
    QWidget* shown = host->widgetOf(notice);
    ASSERT_NE(shown, nullptr);
    const QRect n(shown->mapTo(Window(), QPoint(0, 0)), shown->size());
    EXPECT_TRUE(n.intersects(b)) << "not at the button: notice " << n.x() << "," << n.y() << ", button " << b.x()
                                 << "," << b.y();
    EXPECT_EQ(shown->parentWidget(), button->parentWidget()) << "not in the button's bar";
    KeepScreenshot("tip-first-sentence-" + std::to_string(mode) + ".png");
    Pump(1100);
    EXPECT_FALSE(notice.Visible()) << "the notice did not go after a second";
  }
}

// Sentence study's A-B button while the sentence plays: the pointer over it
// shows the tip with the first step, a press the next; the tip stands next
// to the button, under it, whole and with its text.
TEST_F(TipsWindow, TheABRepeatTipShowsEachStepNextToTheButton) {
  Show(2);
  ASSERT_EQ(w->ModeIndex, 2);
  auto& ab = w->reading.ABReadCommand;
  auto& tip = w->abRepeat.ABReadTip;
  auto& text = w->abRepeat.ABTipLabel;
  Click(w->reading.SenPlayCommand);
  Pump(200);
  ASSERT_EQ(ab.ForeColor(), playback::kPlayingMark) << "the sentence is not read";
  QWidget* button = host->widgetOf(ab);
  ASSERT_NE(button, nullptr);
  QTest::mouseMove(button, button->rect().center());
  Pump(200);
  ASSERT_EQ(ab.Caption(), u"开始点");
  EXPECT_EQ(text.Caption(), u"点击选取朗读开始点");
  Seen(tip, text, kTipBack, "the tip on the pointer");
  KeepScreenshot("tip-ab-repeat.png");
  QWidget* tipWidget = host->widgetOf(tip);
  ASSERT_NE(tipWidget, nullptr);
  const QRect b(button->mapTo(Window(), QPoint(0, 0)), button->size());
  const QRect t(tipWidget->mapTo(Window(), QPoint(0, 0)), tipWidget->size());
  EXPECT_EQ(t.left(), b.left()) << "not at the button";
  EXPECT_GE(t.top(), b.bottom());
  EXPECT_LE(t.top(), b.bottom() + 6) << "not next to the button";
  QTest::mousePress(button, Qt::LeftButton, {}, button->rect().center());
  QTest::mouseRelease(button, Qt::LeftButton, {}, button->rect().center());
  Pump(200);
  ASSERT_EQ(ab.Caption(), u"结束点") << "the press did not set A";
  EXPECT_EQ(text.Caption(), u"点击选取朗读结束点");
  Seen(tip, text, kTipBack, "the tip after A");
  KeepScreenshot("tip-ab-repeat-a.png");
  EXPECT_TRUE(messages.empty()) << "unexpected message: " << messages.front();
}

// The notebook's import message stands over the screen in a frame of its
// own: its edge is drawn, so the screen beneath cannot run into it.
TEST_F(TipsWindow, TheNotebookImportMessageHasAFrame) {
  Show(2);
  ASSERT_EQ(w->ModeIndex, 2);
  w->reading.NotebookImport();
  Pump(300);
  auto& panel = w->reading.NoteImportPanel;
  ASSERT_TRUE(panel.Visible()) << "the sentence was not imported";
  QWidget* widget = host->widgetOf(panel);
  ASSERT_NE(widget, nullptr);
  Seen(panel, w->screens.L1(110), widget->palette().color(QPalette::Window), "the import message");
  KeepScreenshot("tip-notebook-import.png");
  const QRect r(widget->mapTo(Window(), QPoint(0, 0)), widget->size());
  const QImage shot = WindowShot(Window());
  const QRgb inside = shot.pixel(r.left() + 6, r.top() + 6);
  // Each edge is a line unlike the panel's own colour inside it.
  const struct {
    QRect edge;
    const char* name;
  } kEdges[] = {{QRect(r.left(), r.top() + 2, 1, r.height() - 4), "left"},
                {QRect(r.right(), r.top() + 2, 1, r.height() - 4), "right"},
                {QRect(r.left() + 2, r.top(), r.width() - 4, 1), "top"},
                {QRect(r.left() + 2, r.bottom(), r.width() - 4, 1), "bottom"}};
  for (const auto& e : kEdges) {
    int drawn = 0;
    for (int y = e.edge.top(); y <= e.edge.bottom(); ++y)
      for (int x = e.edge.left(); x <= e.edge.right(); ++x)
        if ((shot.pixel(x, y) & 0xFFFFFF) != (inside & 0xFFFFFF)) ++drawn;
    EXPECT_GE(drawn, (e.edge.width() * e.edge.height()) * 9 / 10) << "no frame at its " << e.name << " edge";
  }
  Click(w->reading.NoteImportCloseButton);
  Pump(200);
  EXPECT_FALSE(panel.Visible());
}

// Word-order dictation's hint button, released, shows its tip under the
// button while the learner is new: whole, with its words.
TEST_F(TipsWindow, TheHintButtonsTipShowsItsTextUnderTheButton) {
  w->StartCount = 1;
  Show(4);
  ASSERT_EQ(w->ModeIndex, 4);
  auto& sc = w->screens;
  const platform::ui::Control& hint = w->dictation.WriteCommand[7];
  Click(hint);
  Pump(300);
  ASSERT_TRUE(sc.P7(32).Visible()) << "the hint button showed no tip";
  Seen(sc.P7(32), sc.L1(91), kTipBack, "HintClickTip");
  const QRect button(host->widgetOf(hint)->mapTo(Window(), QPoint(0, 0)), host->widgetOf(hint)->size());
  QWidget* tip = host->widgetOf(sc.P7(32));
  const QRect r(tip->mapTo(Window(), QPoint(0, 0)), tip->size());
  // Under the button; its long words give way to the left, so that it
  // ends inside its page.
  EXPECT_LE(r.left(), button.left()) << "not under the button";
  EXPECT_GT(r.right(), button.left()) << "not under the button";
  EXPECT_GT(r.top(), button.bottom()) << "not under the button";
  KeepScreenshot("tip-dictation-hint-button.png");
}

// A sentence made a key sentence on sentence study shows the key mark, its
// star painted, after the sentence's last word; a click on the star says
// what it means.
TEST_F(TipsWindow, TheKeySentenceMarkShowsItsStarAfterTheSentence) {
  Show(2);
  ASSERT_EQ(w->ModeIndex, 2);
  auto& sc = w->screens;
  auto* item = w->Form2.findAs<platform::ui::Menu>(u"WordSetSen");
  ASSERT_NE(item, nullptr);
  item->Pick();
  Pump(300);
  const platform::ui::PictureBox& mark = sc.KeySenMarker();
  ASSERT_TRUE(mark.IsShown()) << "the key mark is not shown";
  QWidget* widget = host->widgetOf(mark);
  ASSERT_NE(widget, nullptr);
  const QRect r(widget->mapTo(Window(), QPoint(0, 0)), widget->size());
  EXPECT_EQ(SeenRect(widget, Window()), r) << "the mark is cut off";
  EXPECT_GE(r.width(), 12) << "the mark has no room for its star";
  // The star's gold, and no other control over it.
  const QImage shot = WindowShot(Window());
  int gold = 0;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x) {
      const QColor c = shot.pixelColor(x, y);
      if (c.red() > 180 && c.green() > 120 && c.green() < 200 && c.blue() < 80) ++gold;
    }
  EXPECT_GE(gold, 20) << "the star is not painted";
  EXPECT_EQ(SeenAt(Window()->mapToGlobal(r.center())), host->widgetOf(sc.IconImage[28]));
  // After the sentence's last word, on its line.
  const auto& words = w->reading.SenWordLabel;
  const QWidget* last = host->widgetOf(words[w->SenWordCount]);
  ASSERT_NE(last, nullptr);
  const QRect word(last->mapTo(Window(), QPoint(0, 0)), last->size());
  EXPECT_GE(r.left(), word.right()) << "not after the sentence";
  EXPECT_TRUE(r.top() < word.bottom() && word.top() < r.bottom()) << "not on the sentence's line";
  KeepScreenshot("tip-key-sentence.png");
  Click(sc.IconImage[28]);
  Pump(300);
  EXPECT_EQ(messages, std::vector<std::string>{"当前句为重点句"});
  // The lesson file as it was, for the suite's other tests.
  item->Pick();
  Pump(200);
  EXPECT_FALSE(mark.IsShown());
}

}  // namespace
}  // namespace programtest

namespace programtest {
namespace {

// Every screen's tip line at its foot, in the normal and the maximised
// window: its tip icon stands in the screen's own panel just before the
// line, on the line's height, uncovered and painted with its blue disc, and
// the line shows its text. The word-sentence link has its help mark instead,
// just after the word's kind. Screenshots:
// build/artifacts/foot-line-<screen>-<layout>.png.
TEST_F(TipsWindow, EveryScreensFootLineShowsItsIconBeforeIt) {
  auto& sc = w->screens;
  const QColor kDisc(0x2F, 0x6F, 0xC0);  // the icons' disc
  const QColor kPanelGrey(239, 239, 239);
  struct Foot {
    int mode, style, icon;
    const platform::ui::Control* line;
    bool before;  // the icon stands before the line, else after it
    const char* name;
  };
  const Foot feet[] = {
      {2, 2, 1, &sc.L1(38), true, "sentence-study"},
      {3, 2, 4, &sc.L1(8), true, "masking"},
      {4, 2, 3, &sc.L1(42), true, "word-order-dictation"},
      {6, 2, 2, &sc.L1(150), false, "word-link"},
      {7, 1, 5, &sc.L1(14), true, "free-spelling"},
      {8, 2, 0, &sc.L1(41), true, "recall"},
      {9, 2, 6, &sc.L1(48), true, "cloze"},
      {10, 2, 8, &sc.L1(65), true, "word-ordering"},
      {11, 5, 15, &w->dictation.BackHelpLabel, true, "reverse-dictation"},
  };
  // The masking drill's line tells its sub-mode: "看英文点出中文" picked.
  w->settingsMenus.RSW[1].Pick();
  QWidget* window = Window();
  // Pixels of the icon's place, as seen in the window, near its disc's blue.
  auto discPixels = [&](const QWidget& icon) {
    const QImage shot = WindowShot(window);
    const QRect r(icon.mapTo(window, QPoint(0, 0)), icon.size());
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x) {
        const QColor c = shot.pixelColor(x, y);
        if (std::abs(c.red() - kDisc.red()) + std::abs(c.green() - kDisc.green()) + std::abs(c.blue() - kDisc.blue()) <
            40)
          ++n;
      }
    return n;
  };
  for (const char* layout : {"normal", "max"}) {
    if (std::string(layout) == "max") {
      Click(w->layout.MaxCommand);
      ASSERT_TRUE(hosttest::WaitFor([&] { return w->WindowMaxState == u"1"; }, 10000)) << "not maximised";
    }
    for (const Foot& f : feet) {
      SCOPED_TRACE(std::string(layout) + " " + f.name);
      Show(f.mode, f.style);
      ASSERT_EQ(w->ModeIndex, f.mode);
      ASSERT_TRUE(sc.IconImage.Exists(f.icon)) << "the icon was never made";
      QWidget* icon = host->widgetOf(sc.IconImage[f.icon]);
      QWidget* line = host->widgetOf(*f.line);
      QWidget* panel = host->widgetOf(*sc.Panel(f.mode));
      // A control that is never shown has no widget.
      if (icon == nullptr || line == nullptr || panel == nullptr) {
        ADD_FAILURE() << (icon == nullptr ? "the icon" : line == nullptr ? "the line" : "the panel")
                      << " is not shown: it has no widget";
        continue;
      }
      // A 16-pixel disc holds about 180 pixels of blue, less its letter.
      const bool painted = hosttest::WaitFor([&] { return icon->isVisible() && discPixels(*icon) >= 100; }, 10000);
      KeepScreenshot(std::string("foot-line-") + f.name + "-" + layout + ".png");
      EXPECT_TRUE(panel->isAncestorOf(icon)) << "the icon is not in the screen's panel";
      ASSERT_TRUE(icon->isVisible()) << "the icon is not shown";
      EXPECT_TRUE(painted) << "the icon's disc is not painted: " << discPixels(*icon) << " blue pixels";
      EXPECT_EQ(SeenRect(icon, window), QRect(icon->mapTo(window, QPoint(0, 0)), icon->size()))
          << "the icon is cut off";
      EXPECT_TRUE(pixels::SeenAtItsMiddle(*icon)) << "the icon is covered";
      Seen(*f.line, *f.line, kPanelGrey, "the line");
      // Next to the line, on its height.
      const QRect i(icon->mapTo(window, QPoint(0, 0)), icon->size());
      const QRect l(line->mapTo(window, QPoint(0, 0)), line->size());
      const int gap = f.before ? l.left() - i.right() : i.left() - l.right();
      EXPECT_GE(gap, 1) << "the icon lies over the line: icon " << i.left() << ".." << i.right() << ", line "
                        << l.left() << ".." << l.right();
      EXPECT_LE(gap, 12) << "the icon stands away from the line: icon " << i.left() << ".." << i.right()
                         << ", line " << l.left() << ".." << l.right();
      EXPECT_TRUE(l.top() <= i.center().y() && i.center().y() <= l.bottom())
          << "the icon is not on the line's height: icon " << i.top() << ".." << i.bottom() << ", line " << l.top()
          << ".." << l.bottom();
    }
  }
  EXPECT_TRUE(messages.empty()) << "unexpected message: " << messages.front();
}

}  // namespace
}  // namespace programtest
