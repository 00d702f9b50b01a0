// Keys and buttons held as a learner holds them: the key goes down on the X
// server (its test input, not an event handed to the window), the server
// repeats it by itself at its own delay and rate, and it comes up once at
// the end; a button is held down by the mouse. Each hold does what the
// screen gives a hold and nothing more: a held Right or F8 of word-order
// dictation fills the sentence and stops at its end, and only a new press
// goes on; a held Left takes the words back with the automatic hints
// started once, not at every repeat; held keys of free spelling and reverse
// dictation step once per repeat; the bar's fill, delete and hint buttons
// repeat or peek while held; and a key that does nothing on a screen does
// nothing however long it is held. The program hears one release a hold.
// The figures (holds, repeats, releases) are printed at the end; the window
// after the held Right is kept as artifacts/held-keys-word-order-right.png.
#include <QKeyEvent>

#include <cstdio>
#include <string>
#include <vector>

#include "reach.h"
#include "typing_pace.h"
#include "x_hand.h"

namespace programtest {
namespace {

using platform::ui::Control;

// The key's presses and releases as the toolkit reads them, once each (the
// window's and its widget's filters see the same event).
class KeyEventCount : public QObject {
 public:
  explicit KeyEventCount(int qtKey) : key_(qtKey) { QCoreApplication::instance()->installEventFilter(this); }
  ~KeyEventCount() override { QCoreApplication::instance()->removeEventFilter(this); }
  KeyEventCount(const KeyEventCount&) = delete;
  KeyEventCount& operator=(const KeyEventCount&) = delete;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() != QEvent::KeyPress && e->type() != QEvent::KeyRelease) return false;
    const auto* k = static_cast<const QKeyEvent*>(e);
    const Seen seen{e->type(), k->timestamp()};
    if (k->key() != key_ || seen == last_) return false;
    last_ = seen;
    if (e->type() == QEvent::KeyPress) {
      ++presses;
    } else {
      ++releases;
      if (!k->isAutoRepeat()) ++unmarked;
    }
    return false;
  }
  int presses = 0, releases = 0, unmarked = 0;

 private:
  int key_;
  struct Seen {
    QEvent::Type type = QEvent::None;
    quint64 time = 0;
    bool operator==(const Seen&) const = default;
  } last_;
};

class HeldKeys : public TypingPace {
 protected:
  // What one hold of a key gave.
  struct Held {
    int presses = 0;   // the first press and the server's repeats
    int releases = 0;  // as the toolkit read them, the repeats' own included
    int unmarked = 0;  // of those, the ones the toolkit did not mark as a repeat's
    int keyUps = 0;    // the releases the program heard
    int autoHints = 0; // runs of the automatic hints, from the press to after the release
  };
  void SetUp() override {
    TypingPace::SetUp();
    if (IsSkipped()) return;
    ASSERT_TRUE(hand::AutoRepeatOn()) << "the X server does not repeat held keys";
  }
  // The program's window has the X server's keyboard.
  void TakeKeyboard() {
    QWidget* window = host->widgetOf(w->Form1);
    window->activateWindow();
    ASSERT_TRUE(hosttest::WaitFor([&] { return QApplication::activeWindow() == window; }, 2000));
  }
  // `key` (its X name) held `ms` and let go; `qtKey` and `vk` name it to the
  // toolkit and to the program.
  Held Hold(const QString& key, int qtKey, int vk, int ms) {
    Held out;
    KeyEventCount count(qtKey);
    auto& form = w->Form1;
    auto keyUp = form.on().KeyUp;
    form.on().KeyUp = [&, keyUp](int i, int& code, int shift) {
      if (code == vk) ++out.keyUps;
      if (keyUp) keyUp(i, code, shift);
    };
    auto& timer20 = w->hints.Timer20;
    auto tick = timer20.on().Timer;
    timer20.on().Timer = [&, tick](int i) {
      ++out.autoHints;
      if (tick) tick(i);
    };
    EXPECT_TRUE(hand::KeyDown(key)) << "no xdotool";
    Pump(ms);
    EXPECT_TRUE(hand::KeyUp(key));
    Pump(300);
    form.on().KeyUp = keyUp;
    timer20.on().Timer = tick;
    out.presses = count.presses;
    out.releases = count.releases;
    out.unmarked = count.unmarked;
    holds.push_back(key.toStdString() + " " + std::to_string(ms) + " ms: " + std::to_string(out.presses - 1) +
                    " repeats, " + std::to_string(out.releases) + " releases read (" + std::to_string(out.unmarked) +
                    " not marked as repeats), " + std::to_string(out.keyUps) + " heard");
    // However the toolkit marked them, the program hears the key come up once.
    EXPECT_EQ(out.keyUps, 1) << holds.back();
    EXPECT_GE(out.presses, 5) << "the server did not repeat the key: " << holds.back();
    return out;
  }
  // The button pressed with the left mouse button where a learner presses
  // it, held `ms` (`whileHeld` runs just before the release) and let go.
  void HoldButton(const Control& button, int ms, const std::function<void()>& whileHeld = {}) {
    const std::optional<QPoint> at = AimAt(*host, button);
    ASSERT_TRUE(at.has_value()) << platform::ToUtf8(button.Name()) << " cannot be seen";
    ASSERT_TRUE(hand::MouseDown(*at)) << "no xdotool";
    Pump(ms);
    if (whileHeld) whileHeld();
    ASSERT_TRUE(hand::MouseUp());
    Pump(300);
    holds.push_back(platform::ToUtf8(button.Name()) + "(" + std::to_string(button.Index()) + ") held by the mouse " +
                    std::to_string(ms) + " ms");
  }
  bool AutoHintsOn() { return w->settingsMenus.OpenAutoCue.Caption() == u"关闭自动提示"; }
  // The first letter word of the current sentence.
  int FirstWord() {
    int first = 1;
    while (!lesson::BeginsWithLetter(w->dictation.WriteWordLabel[first].Caption())) ++first;
    return first;
  }
  std::vector<std::string> holds;
};

TEST_F(HeldKeys, AHoldDoesWhatTheScreenGivesAndNothingMore) {
  auto& dc = w->dictation;
  w->lessons.AutoNextLesson.setChecked(false);
  OpenLesson("Simple Present");
  Enter(4, 2);
  ASSERT_EQ(w->WriteTestMode, 0);
  TakeKeyboard();
  const QString right = QStringLiteral("Right"), left = QStringLiteral("Left"), f8 = QStringLiteral("F8"),
                f7 = QStringLiteral("F7");
  namespace key = platform::ui::key;
  {
    SCOPED_TRACE("word order, practice: Right held with one blank left");
    const std::vector<Str> words = Words();
    for (size_t k = 0; k + 1 < words.size(); ++k) Type(words[k] + u" ");
    Hold(right, Qt::Key_Right, key::Right, 1500);
    EXPECT_TRUE(Shown(w->screens.P7(5))) << "the sentence was not finished";
    EXPECT_EQ(w->CurrentSenIndex, 1) << "the held key went on past the finished sentence";
    KeepScreenshot("held-keys-word-order-right.png");
    ExpectPainted(w->screens.P7(5), "the finished sentence's banner");
    ExpectPainted(dc.WriteWordLabel[FirstWord()], "the sentence's first word");
    hand::Key(right);
    Pump(300);
    EXPECT_EQ(w->CurrentSenIndex, 2) << "a new press does not go on";
  }
  {
    SCOPED_TRACE("word order, practice: F8 held through a whole sentence");
    Pump(200);
    Hold(f8, Qt::Key_F8, key::F8, 1500);
    EXPECT_TRUE(Shown(w->screens.P7(5)));
    EXPECT_EQ(w->CurrentSenIndex, 2);
    hand::Key(f8);
    Pump(300);
    EXPECT_EQ(w->CurrentSenIndex, 3);
  }
  {
    SCOPED_TRACE("word order, practice: Left and F7 held, automatic hints on");
    if (!AutoHintsOn()) w->settingsMenus.OpenAutoCue.Pick();
    ASSERT_TRUE(AutoHintsOn());
    Pump(200);
    for (const auto& [back, qtKey, vk] : {std::tuple{left, Qt::Key_Left, key::Left}, {f7, Qt::Key_F7, key::F7}}) {
      SCOPED_TRACE(back.toStdString());
      for (const Str& word : Words()) Type(word + u" ");
      ASSERT_TRUE(Shown(w->screens.P7(5)));
      const Held held = Hold(back, qtKey, vk, 1500);
      EXPECT_EQ(w->WriteWordIndex, FirstWord()) << "the words were not all taken back";
      EXPECT_FALSE(dc.WriteCommand[6].Enabled());
      EXPECT_EQ(w->CurrentSenIndex, 3);
      // Once for the first press, once when the key comes up: not while it repeats.
      EXPECT_LE(held.autoHints, 2) << "the automatic hints started again at the repeats";
      EXPECT_GE(held.autoHints, 1);
    }
    w->settingsMenus.OpenAutoCue.Pick();
    ASSERT_FALSE(AutoHintsOn());
  }
  {
    SCOPED_TRACE("word order, practice: the bar's fill, delete and hint buttons held");
    HoldButton(dc.WriteCommand[5], 1200);
    EXPECT_TRUE(Shown(w->screens.P7(5))) << "a held fill button did not fill the sentence";
    EXPECT_EQ(w->CurrentSenIndex, 3) << "a held fill button went on past the sentence";
    HoldButton(dc.WriteCommand[6], 1200);
    EXPECT_EQ(w->WriteWordIndex, FirstWord());
    EXPECT_EQ(w->CurrentSenIndex, 3);
    platform::Str shownWhileHeld;
    HoldButton(dc.WriteCommand[7], 800, [&] {
      if (w->drills.Text1[2].Visible()) shownWhileHeld = w->drills.Text1[2].Text();
    });
    EXPECT_EQ(shownWhileHeld, dc.WriteWordLabel[FirstWord()].Caption()) << "the held hint button showed no sentence";
    EXPECT_FALSE(w->drills.Text1[2].Visible()) << "the release did not end the sentence's showing";
    EXPECT_EQ(QApplication::focusWidget(), host->widgetOf(dc.WriteWordText));
  }
  {
    SCOPED_TRACE("word order, test: Right held does nothing there");
    w->settingsMenus.PenStudySet[1].Pick();
    ASSERT_EQ(w->WriteTestMode, 1);
    Enter(4, 2);
    TakeKeyboard();
    const int sentence = w->CurrentSenIndex, blank = w->WriteWordIndex;
    Hold(right, Qt::Key_Right, key::Right, 1000);
    EXPECT_EQ(w->CurrentSenIndex, sentence);
    EXPECT_EQ(w->WriteWordIndex, blank);
    EXPECT_FALSE(Shown(w->screens.P7(5)));
    w->settingsMenus.PenStudySet[0].Pick();
  }
  {
    SCOPED_TRACE("free spelling: Right, F7 and a letter held, the fill and delete buttons held");
    OpenLesson("Simple Present");
    Enter(7, 1);
    TakeKeyboard();
    const Str sentence = w->reading.SenEnglishTextLabel.Caption();
    const Held fill = Hold(right, Qt::Key_Right, key::Right, 1500);
    const Str filled = dc.WriteText.Text();
    EXPECT_EQ(filled, sentence.substr(0, std::min<size_t>(static_cast<size_t>(fill.presses), sentence.size())))
        << "not one character a key-down";
    const Held back = Hold(f7, Qt::Key_F7, key::F7, 900);
    EXPECT_EQ(dc.WriteText.Text(),
              filled.substr(0, filled.size() - std::min<size_t>(static_cast<size_t>(back.presses), filled.size())));
    // A letter has no hold of its own: it is typed once a key-down.
    dc.WriteText.setText(u"We ");
    dc.WriteText.setSelStart(3);
    const Held letters = Hold(QStringLiteral("e"), Qt::Key_E, 'E', 1000);
    EXPECT_EQ(dc.WriteText.Text(), u"We " + Str(static_cast<size_t>(letters.presses), u'e'));
    EXPECT_EQ(w->CurrentSenIndex, 1);
    dc.WriteText.setText(u"");
    HoldButton(dc.WriteModeCommand[5], 900);
    const Str afterFill = dc.WriteText.Text();
    EXPECT_GE(afterFill.size(), 3u) << "the held fill button did not repeat";
    EXPECT_EQ(afterFill, sentence.substr(0, afterFill.size()));
    Pump(300);
    EXPECT_EQ(dc.WriteText.Text(), afterFill) << "the fill went on after the release";
    HoldButton(dc.WriteModeCommand[4], 900);
    EXPECT_EQ(dc.WriteText.Text(), u"");
    EXPECT_EQ(w->CurrentSenIndex, 1);
  }
  {
    SCOPED_TRACE("reverse dictation: Right and Left held, the hint button held");
    OpenLesson("Simple Present");
    Enter(11, 5);
    TakeKeyboard();
    std::vector<int> blanks;
    for (int i = 1; i <= w->SenWordCount; ++i)
      if (lesson::BeginsWithLetter(w->reading.SenWordLabel[i].Caption())) blanks.push_back(i);
    ASSERT_GE(blanks.size(), 3u);
    hand::Key(right);  // shows the target's pointer
    Pump(200);
    Hold(right, Qt::Key_Right, key::Right, 1200);
    EXPECT_EQ(w->BackWordIndex, blanks.back());
    Hold(left, Qt::Key_Left, key::Left, 1200);
    EXPECT_EQ(w->BackWordIndex, blanks.front());
    int peeked = 0;
    HoldButton(dc.BackModeCommand[4], 800, [&] {
      for (const int i : blanks)
        if (dc.BackLabel[i].ForeColor() == platform::ui::RGB(0, 0, 0)) ++peeked;
    });
    EXPECT_EQ(peeked, static_cast<int>(blanks.size())) << "the held hint button showed not every hidden word";
    EXPECT_EQ(w->CurrentSenIndex, 1);
  }
  EXPECT_TRUE(messages.empty()) << "unexpected message: " << messages.front();
  std::printf("%zu holds:\n", holds.size());
  for (const std::string& h : holds) std::printf("  %s\n", h.c_str());
}

}  // namespace
}  // namespace programtest
