// The screens' button bars on a real X server, where two buttons share a
// place: the button a learner sees and clicks there is the one the screen
// puts on top (a stand-in over the button it stands in for; in a test,
// word-order dictation's "提示" over "删除" and "重置" over both "填写"),
// and a real click at that place does what its caption says. Free
// spelling's bar keeps its own places in both window layouts.
#include <functional>

#include "dictation_fixture.h"
#include "lesson/word_labels.h"
#include "x_pointer.h"

namespace programtest {
namespace {

using platform::ui::Control;

class BarsWindow : public DictationWindow {
 protected:
  QWidget* Window() { return host->widgetOf(w->Form1); }
  // The middle of a control's place, in the window, as the model puts it
  // (a hidden button has no widget to ask).
  QPoint Middle(const Control& c) {
    QWidget* panel = c.Parent() == nullptr ? nullptr : host->widgetOf(*c.Parent());
    if (panel == nullptr) return {-1, -1};
    const int left = host->px(c.Left()), top = host->px(c.Top());
    const QRect r(left, top, host->px(c.Left() + c.Width()) - left, host->px(c.Top() + c.Height()) - top);
    return panel->mapTo(Window(), r.center());
  }
  // The control a learner sees, and clicks, at the middle of `place`.
  const Control* SeenAt(const Control& place) {
    QWidget* seen = programtest::SeenAt(Window()->mapToGlobal(Middle(place)));
    return seen == nullptr ? nullptr : host->controlOf(seen);
  }
  void ClickAt(const Control& place) {
    ClickInWindow(Middle(place));
    Pump(150);
  }
  void AtSentence(int n) {
    w->CurrentSenIndex = n;
    w->lessons.ShowSentence();
    Pump(200);
  }
  void TestMode(bool on) {
    w->settingsMenus.PenStudySet[on ? 1 : 0].RaiseClick();
    Pump(200);
    ASSERT_EQ(w->WriteTestMode, on ? 1 : 0);
  }
  std::string NameOf(const Control* c) {
    if (c == nullptr) return "nothing";
    return platform::ToUtf8(c->Name()) + (c->InArray() ? "(" + std::to_string(c->Index()) + ")" : "") + " \"" +
           platform::ToUtf8(c->Caption()) + "\"";
  }
  // At `place` the learner sees `top`, with its caption; a click there
  // does what `done` tells.
  void ExpectOnTop(const Control& place, const Control& top, const char16_t* caption,
                   const std::function<bool()>& done, const std::string& what) {
    SCOPED_TRACE(what);
    ASSERT_TRUE(top.IsShown()) << NameOf(&top) << " is not shown";
    const Control* seen = SeenAt(place);
    EXPECT_EQ(seen, &top) << "seen at the place: " << NameOf(seen) << ", not " << NameOf(&top);
    EXPECT_EQ(top.Caption(), caption);
    ClickAt(place);
    EXPECT_TRUE(done()) << "a click on " << NameOf(seen) << " did not do what \"" << platform::ToUtf8(caption)
                        << "\" says";
  }
  bool FirstSentenceNotice() { return w->screens.FirstSenNotice().Visible(); }
  std::function<bool()> MovedTo(int sentence) {
    return [this, sentence] { return w->CurrentSenIndex == sentence; };
  }
  // The lesson end: back to sentence 1 of the lesson, or on to the next.
  std::function<bool()> LessonEnd() {
    const std::int64_t lesson = w->CurrentLesson;
    return [this, lesson] { return w->CurrentSenIndex == 1 || w->CurrentLesson != lesson; };
  }
};

// Word-order dictation, in practice at the first and the last sentence,
// then in a test: "提示" where "删除" was and "重置" where "填写" was.
TEST_F(BarsWindow, WordOrderDictationShowsTheButtonsOfItsStackingOrder) {
  auto& dc = w->dictation;
  auto& c = dc.WriteCommand;
  Show(4, 2);
  ASSERT_EQ(w->ModeIndex, 4);
  KeepScreenshot("bar-word-order-practice.png");
  ExpectOnTop(c[1], c[9], u"上一句", [this] { return FirstSentenceNotice(); }, "first sentence, 上一句");
  ExpectOnTop(c[2], c[2], u"下一句", MovedTo(2), "下一句");
  AtSentence(w->AllSenCount);
  ExpectOnTop(c[2], c[0], dc.WriteCommand[0].Caption().c_str(), LessonEnd(), "last sentence, the lesson end");

  AtSentence(1);
  TestMode(true);
  Pump(300);
  KeepScreenshot("bar-word-order-test.png");
  const int first = w->WriteWordIndex;
  ASSERT_GT(first, 0);
  // One word typed, so that "重置" has something to start again.
  QWidget* box = QApplication::focusWidget();
  ASSERT_EQ(box, host->widgetOf(dc.WriteWordText));
  QTest::keyClicks(box, QString::fromStdU16String(dc.WriteWordLabel[first].Caption() + u" "));
  Pump(300);
  ASSERT_NE(w->WriteWordIndex, first);
  ExpectOnTop(c[5], c[8], u"重置", [&] { return w->WriteWordIndex == first; }, "test, 重置 over 填写");
  ExpectOnTop(c[4], c[8], u"重置", [&] { return w->WriteWordIndex == first; }, "test, 重置 over the look-alike");
  const platform::Str hints = dc.NextCueCountLabel.Caption();
  ExpectOnTop(c[6], c[7], u"提示", [&] { return dc.NextCueCountLabel.Caption() != hints; }, "test, 提示 over 删除");
  TestMode(false);
  EXPECT_TRUE(messages.empty()) << "unexpected message: " << messages.front();
}

// The other screens' stand-ins: the first sentence's (or first word's)
// "上一句"/"上一词" and the lesson end's button lie over the buttons they
// stand in for.
TEST_F(BarsWindow, EveryStandInLiesOverTheButtonItStandsIn) {
  auto& dc = w->dictation;
  auto& dr = w->drills;
  auto& rd = w->reading;
  struct Bar {
    int mode, style;
    const Control &back, &first, &next, &end;
  };
  const Bar bars[] = {
      {2, 2, rd.SenBackCommand, rd.Command2, rd.SenNextCommand, rd.SenBegainCommand},
      {7, 1, dc.WriteSenBackCommand, dc.WriteModeCommand[2], dc.WriteSenNextCommand, dc.WriteModeCommand[3]},
      {11, 5, dc.BackModeCommand[1], dc.BackModeCommand[6], dc.BackModeCommand[2], dc.BackModeCommand[0]},
      {10, 2, dr.OrderModeCommand[1], dr.OrderModeCommand[5], dr.OrderModeCommand[2], dr.OrderModeCommand[0]},
      {8, 2, dr.WordBackCommand, dr.ClickWordModeCommand[1], dr.WordNextCommand, dr.WordBegainCommand},
  };
  for (const Bar& b : bars) {
    const std::string screen = "screen " + std::to_string(b.mode);
    Show(b.mode, b.style);
    ASSERT_EQ(w->ModeIndex, b.mode);
    AtSentence(1);
    ExpectOnTop(b.back, b.first, u"上一句", [this] { return FirstSentenceNotice(); }, screen + ", first sentence");
    ExpectOnTop(b.next, b.next, u"下一句", MovedTo(2), screen + ", 下一句");
    ExpectOnTop(b.back, b.back, u"上一句", MovedTo(1), screen + ", 上一句");
    AtSentence(w->AllSenCount);
    ExpectOnTop(b.next, b.end, b.end.Caption().c_str(), LessonEnd(), screen + ", last sentence");
  }
  // The cloze and the word-sentence link at their first key word.
  for (auto [mode, stand, covered, notice] :
       {std::tuple{9, 3, static_cast<const Control*>(&dr.Command5), 28}, {6, 4, &dr.VoiceModeCommand[1], 19}}) {
    Show(mode, 2);
    ASSERT_EQ(w->ModeIndex, mode);
    ExpectOnTop(*covered, dr.Command7[stand], u"上一词", [this, n = notice] { return w->screens.P7(n).Visible(); },
                "screen " + std::to_string(mode) + ", first key word");
  }
  EXPECT_TRUE(messages.empty()) << "unexpected message: " << messages.front();
}

// Free spelling's bar stands where its screen puts it, in both window
// layouts: 上一句, 下一句, 朗读, 删除, 填写, 重置.
TEST_F(BarsWindow, FreeSpellingsBarKeepsItsPlacesInBothLayouts) {
  auto& dc = w->dictation;
  const struct {
    const Control& button;
    const char16_t* caption;
    double left, width;
  } kPlaces[] = {{dc.WriteSenNextCommand, u"下一句", 1230, 1200}, {dc.WriteModeCommand[0], u"朗读", 2445, 1170},
                 {dc.WriteModeCommand[4], u"删除", 3630, 1200},   {dc.WriteModeCommand[5], u"填写", 4845, 1170},
                 {dc.WriteModeCommand[1], u"重置", 6030, 1170},   {dc.WriteModeCommand[2], u"上一句", 15, 1200}};
  for (bool maximised : {false, true}) {
    SCOPED_TRACE(maximised ? "maximised" : "normal");
    if (maximised) {
      Click(w->layout.MaxCommand);
      Pump(500);
      ASSERT_EQ(w->WindowMaxState, u"1");
    }
    Show(7, 1);
    ASSERT_EQ(w->ModeIndex, 7);
    const double d = w->DpiRatio;
    for (const auto& p : kPlaces) {
      SCOPED_TRACE(platform::ToUtf8(p.caption));
      QWidget* button = host->widgetOf(p.button);
      ASSERT_NE(button, nullptr);
      EXPECT_TRUE(button->isVisible());
      EXPECT_EQ(p.button.Caption(), p.caption);
      EXPECT_EQ(button->x(), host->px(p.left * d));
      EXPECT_EQ(button->width(), host->px((p.left + p.width) * d) - host->px(p.left * d));
      EXPECT_EQ(button->y(), host->px(30 * d));
      EXPECT_EQ(SeenAt(p.button), &p.button) << "seen there: " << NameOf(SeenAt(p.button));
    }
    KeepScreenshot(maximised ? "bar-free-spelling-max.png" : "bar-free-spelling.png");
  }
}

}  // namespace
}  // namespace programtest
