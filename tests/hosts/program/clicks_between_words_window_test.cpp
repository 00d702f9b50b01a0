// A learner who clicks about the screen between words and types on: on
// each screen where the learner types, every control of the screen that is
// not a typing target (its labels, pictures and panels, the "更多" key list,
// which is closed with Enter, a menu, closed with Escape, free spelling's
// tip line and sentence display) is clicked by the X server's own pointer
// between two words, and the next word is typed with the server's own keys:
// every letter lands in the typing box. The sentences' word labels are left
// alone: a click there writes the word or picks another one. The figures
// (clicks, boxes and menus closed, keys typed) are printed at the end; free
// spelling's first sentence, typed between clicks, is kept as
// artifacts/clicks-between-words-free-spelling.png.
#include <QElapsedTimer>
#include <QMessageBox>

#include <cstdio>
#include <string>
#include <vector>

#include "reach.h"
#include "typing_pace.h"
#include "x_hand.h"

namespace programtest {
namespace {

using platform::ui::Control;
using platform::ui::Kind;

constexpr int kTypingDelayMs = 60;

class ClicksBetweenWords : public TypingPace {
 protected:
  void SetUp() override {
    TypingPace::SetUp();
    if (IsSkipped()) return;
    // The key lists and menus the clicks open are closed by keys here, as a
    // learner closes them.
    watchdog.stop();
    QObject::connect(&closer, &QTimer::timeout, [this] { CloseWhatOpened(); });
    closer.start(100);
  }
  void TearDown() override {
    closer.stop();
    TypingPace::TearDown();
  }
  // A key list is closed by Enter once it has the keyboard, a menu by
  // Escape; again a second later if the key went astray.
  void CloseWhatOpened() {
    QWidget* open = QApplication::activeModalWidget();
    const bool box = qobject_cast<QMessageBox*>(open) != nullptr;
    if (!box) open = QApplication::activePopupWidget();
    if (open == nullptr || (box && QApplication::activeWindow() != open)) return;
    if (open == closing && closingSince.elapsed() < 1000) return;
    if (open != closing) {
      box ? ++boxesClosed : ++menusClosed;
      if (box) messages.push_back(static_cast<QMessageBox*>(open)->text().toStdString());
    }
    closing = open;
    closingSince.start();
    hand::Key(box ? QStringLiteral("Return") : QStringLiteral("Escape"));
  }
  // The controls of `panel` a learner may click that take no typing: shown
  // labels, pictures, picture boxes (the panel itself included) and
  // display-only rich text, that a click can reach; not `box` nor what
  // stands for it (`alsoBox`), nor the arrays named in `skip`.
  std::vector<const Control*> Clickables(const Control& panel, const Control& box, std::vector<Str> skip,
                                         std::vector<const Control*> alsoBox = {}) {
    std::vector<const Control*> out;
    for (const Control* c : w->Form1.AllControls()) {
      if (c == nullptr || c == &box || std::find(alsoBox.begin(), alsoBox.end(), c) != alsoBox.end()) continue;
      const Kind k = c->kind();
      if (k != Kind::Label && k != Kind::Image && k != Kind::PictureBox && k != Kind::RichTextBox) continue;
      if (std::find(skip.begin(), skip.end(), c->Name()) != skip.end()) continue;
      bool inside = c == &panel;
      for (const Control* p = c->Parent(); p != nullptr && !inside; p = p->Parent()) inside = p == &panel;
      if (!inside || !AimAt(*host, *c)) continue;
      out.push_back(c);
    }
    return out;
  }
  // Each call clicks the next few of `list`, so that the whole list is
  // clicked over `gaps` calls.
  struct Round {
    std::vector<const Control*> list;
    int gaps = 1;
    size_t next = 0;
  };
  void ClickSome(Round& r) {
    gap.clear();
    const size_t perGap = (r.list.size() + static_cast<size_t>(r.gaps) - 1) / static_cast<size_t>(r.gaps);
    for (size_t n = 0; n < perGap && r.next < r.list.size(); ++n) ClickAway(*r.list[r.next++]);
  }
  // One real click on `c`; what it opens is closed as a learner closes it.
  void ClickAway(const Control& c) {
    const std::optional<QPoint> at = AimAt(*host, c);
    if (!at) return;  // an earlier click covered or hid it
    ASSERT_TRUE(RealClick(*at)) << "no xdotool";
    ++clicks;
    clicked.push_back(platform::ToUtf8(c.Name()) + (c.Index() >= 0 ? "(" + std::to_string(c.Index()) + ")" : ""));
    gap += clicked.back() + " ";
    Pump(150);
    ASSERT_TRUE(hosttest::WaitFor(
        [] { return QApplication::activeModalWidget() == nullptr && QApplication::activePopupWidget() == nullptr; },
        5000))
        << "what the click on " << clicked.back() << " opened stayed open";
    Pump(100);
  }
  // Typed with the server's own keys, into whatever has the focus.
  void TypeReal(const Str& text) {
    ASSERT_TRUE(hand::Type(QString::fromStdU16String(text), kTypingDelayMs));
    keysTyped += static_cast<int>(text.size());
    Pump(150);
  }
  void PressReal(const QString& key) {
    ASSERT_TRUE(hand::Key(key));
    ++keysTyped;
    Pump(150);
  }
  // After the clicks the typing box has the focus, in the toolkit and in
  // the program.
  void ExpectFocusIn(const platform::ui::TextBox& box) {
    QWidget* focus = QApplication::focusWidget();
    const Control* holder = focus != nullptr ? host->controlOf(focus) : nullptr;
    EXPECT_EQ(focus, host->widgetOf(box))
        << "after clicks on " << gap << "the focus is in "
        << (holder != nullptr ? platform::ToUtf8(holder->Name()) + "(" + std::to_string(holder->Index()) + ")"
                              : focus != nullptr ? focus->metaObject()->className() : "nothing");
    EXPECT_EQ(w->Form1.ActiveControl(), &box) << "after clicks on " << gap;
  }
  // What the box holds, typed after the clicks.
  void ExpectTypedInto(const platform::ui::TextBox& box, const Str& text) {
    EXPECT_EQ(box.Text(), text) << "typed after clicks on " << gap;
  }
  // Three sentences answered a word at a time into `box`, each word and its
  // Space typed after the round's next clicks; Space on the finished
  // sentence (`done` shown) goes on.
  void WordByWord(Round& round, const platform::ui::TextBox& box, const Control& done,
                  const std::function<std::vector<Str>()>& words) {
    for (int s = 1; s <= 3; ++s) {
      SCOPED_TRACE("sentence " + std::to_string(s));
      ASSERT_EQ(w->CurrentSenIndex, s);
      for (const Str& word : words()) {
        ClickSome(round);
        ExpectFocusIn(box);
        ExpectTypedInto(box, u"");
        TypeReal(word);
        ExpectTypedInto(box, word);
        TypeReal(u" ");
      }
      ASSERT_TRUE(Shown(done)) << "the sentence did not finish";
      TypeReal(u" ");
    }
    EXPECT_EQ(round.next, round.list.size()) << "not every control was clicked";
  }

  QTimer closer;
  const QWidget* closing = nullptr;
  QElapsedTimer closingSince;
  int clicks = 0, boxesClosed = 0, menusClosed = 0, keysTyped = 0;
  std::vector<std::string> clicked;
  std::string gap;  // the clicks since the last word
};

TEST_F(ClicksBetweenWords, EveryLetterTypedAfterAClickLandsInTheTypingBox) {
  auto& dc = w->dictation;
  w->SetFraction = 80;
  w->lessons.AutoNextLesson.setChecked(false);
  QWidget* window = host->widgetOf(w->Form1);
  window->activateWindow();
  ASSERT_TRUE(hosttest::WaitFor([&] { return QApplication::activeWindow() == window; }, 2000));

  for (const bool test : {false, true}) {
    SCOPED_TRACE(test ? "word order, test" : "word order, practice");
    w->settingsMenus.PenStudySet[test ? 1 : 0].Pick();
    // A lesson this run has not passed in test mode: a passed one opens
    // with its results over the screen.
    OpenLesson(test ? "Simple Past" : "Simple Present");
    Enter(4, 2);
    Round round{Clickables(dc.WriteWordModePicture, dc.WriteWordText, {u"WriteWordLabel"}), 12};
    WordByWord(round, dc.WriteWordText, w->screens.P7(5), [&] { return Words(); });
    EXPECT_EQ(Score(), u"100");
  }
  w->settingsMenus.PenStudySet[0].Pick();
  {
    SCOPED_TRACE("free spelling");
    OpenLesson("Simple Present");
    Enter(7, 1);
    Round round{Clickables(dc.WriteModePicture, dc.WriteText, {}), 12};
    for (int s = 1; s <= 3; ++s) {
      SCOPED_TRACE("sentence " + std::to_string(s));
      ASSERT_EQ(w->CurrentSenIndex, s);
      Str answer;
      for (const Str& word : SentenceWords()) {
        ClickSome(round);
        ExpectFocusIn(dc.WriteText);
        const Str next = (answer.empty() ? u"" : u" ") + word;
        TypeReal(next);
        answer += next;
        ExpectTypedInto(dc.WriteText, answer);
      }
      if (s == 1) {
        KeepScreenshot("clicks-between-words-free-spelling.png");
        ExpectPainted(dc.WriteText, "the typed sentence");
      }
      PressReal(QStringLiteral("Return"));
      EXPECT_TRUE(Shown(w->screens.P7(31))) << "the sentence was not accepted";
      PressReal(QStringLiteral("Return"));
    }
    EXPECT_EQ(round.next, round.list.size()) << "not every control was clicked";
  }
  {
    SCOPED_TRACE("reverse dictation");
    OpenLesson("Simple Present");
    Enter(11, 5);
    // The line under the box is the box's own edge: a click there is a
    // click into the box, which writes the target word.
    Round round{Clickables(dc.BackModePicture, dc.BackText, {u"BackLabel"}, {&w->screens.P7(45)}), 12};
    WordByWord(round, dc.BackText, w->screens.P7(2), [&] { return SentenceWords(); });
  }
  {
    SCOPED_TRACE("cloze");
    OpenLesson("Simple Past");
    Enter(9);
    auto& drills = w->drills;
    Round round{Clickables(drills.CurrentWordModePicture, drills.CurrentWordWriteText, {u"CurrentWordSenLabel"}), 3};
    for (int k = 0; k < 3; ++k) {
      const Str word = w->reading.SenWordLabel[w->SelWordIndex].Caption();
      SCOPED_TRACE(platform::ToUtf8(word));
      ClickSome(round);
      ExpectFocusIn(drills.CurrentWordWriteText);
      TypeReal(word);
      ExpectTypedInto(drills.CurrentWordWriteText, word);
      EXPECT_TRUE(Shown(drills.ClozeWordDoneBanner)) << "the word was not accepted";
      if (!drills.Command1.Enabled()) break;
      TypeReal(u" ");
    }
    EXPECT_EQ(round.next, round.list.size()) << "not every control was clicked";
  }
  std::printf("%d clicks (%d key lists closed by Enter, %d menus by Escape), %d keys typed\n", clicks, boxesClosed,
              menusClosed, keysTyped);
  std::string all;
  for (const std::string& c : clicked) all += c + " ";
  std::printf("clicked: %s\n", all.c_str());
}

}  // namespace
}  // namespace programtest
