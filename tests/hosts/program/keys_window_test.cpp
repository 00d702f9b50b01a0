// Keys that end up somewhere the learner does not look, on the real window
// with the X server's own keys and pointer (xdotool's test input):
//   - a letter typed into the word card's meaning editor on word-order
//     dictation, where any key hides the card: nothing of it reaches the
//     editor or the dictionary, and the card opened again offers the meaning
//     as it was; on sentence study, where the card stays, the letter is the
//     new meaning, saved when the editor is left;
//   - Ctrl let go while another window has the keyboard (another program's
//     window, the program's own phonetic chart): the program hears it come
//     up, so a plain click on a word or a plain F9 does not act as with Ctrl;
//   - a key's release held back to tell it from the server's repeat while
//     another client holds the server: the window goes on meanwhile.
// Screenshots: build/artifacts/keys-card-after-letter.png,
// keys-card-editor-again.png, keys-sentence-study-editor.png.
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>

#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <future>
#include <optional>
#include <string>
#include <thread>

#include "lesson/course_files.h"
#include "lesson/word_labels.h"
#include "platform/media/media_player.h"
#include "platform/system/files.h"
#include "reach.h"
#include "seen_text.h"
#include "typing_pace.h"
#include "x_hand.h"

namespace programtest {
namespace {

using platform::ui::Control;

const Str kDictionary = u"\\lib.dll";
// How long another client holds the X server.
constexpr int kHoldMs = 600;

// The X server's keyboard given to `window` as a window manager gives it,
// whoever had it.
bool GiveKeyboard(xcb_window_t window) {
  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  const bool ok = xcb_connection_has_error(c) == 0;
  if (ok) {
    xcb_set_input_focus(c, XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME);
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
  }
  xcb_disconnect(c);
  return ok;
}

class KeysWindow : public TypingPace {
 protected:
  // The program's window (or another of its windows) has the keyboard.
  void TakeKeyboard(QWidget* window = nullptr) {
    if (window == nullptr) window = host->widgetOf(w->Form1);
    ASSERT_TRUE(GiveKeyboard(static_cast<xcb_window_t>(window->winId())));
    ASSERT_TRUE(hosttest::WaitFor([&] { return QApplication::activeWindow() == window; }, 3000));
  }
  // A real click with `button` in the middle of what is seen of `c`.
  void ClickOn(const Control& c, int button = 1) {
    const std::optional<QPoint> at = AimAt(*host, c);
    ASSERT_TRUE(at.has_value()) << platform::ToUtf8(c.Name()) << " cannot be seen";
    ASSERT_TRUE(RealClick(*at, button)) << "no xdotool";
    Pump(300);
  }
  // The first letter word among `labels` of the current sentence.
  template <class Labels>
  int FirstLetterWord(Labels& labels) {
    for (int i = 1; i <= w->SenWordCount && labels.Exists(i); ++i)
      if (lesson::BeginsWithLetter(labels[i].Caption())) return i;
    return 0;
  }
  // The card's meaning clicked: its editor opens with the meaning selected
  // and the keyboard.
  void OpenMeaningEditor() {
    auto& card = w->words.card;
    ASSERT_NO_FATAL_FAILURE(ClickOn(card.WordChineseTextLabel));
    ASSERT_TRUE(Shown(card.Text4)) << "the meaning's editor did not open";
    EXPECT_EQ(QApplication::focusWidget(), host->widgetOf(card.Text4));
    EXPECT_EQ(card.Text4.SelLength(), static_cast<int>(card.Text4.Text().size()));
  }
  std::string Dictionary() { return platform::sys::ReadFileBytes(kDictionary); }
  // The meaning editor seen whole, uncovered, with its text.
  void ExpectEditorSeen(const std::string& what) {
    auto& card = w->words.card;
    QWidget* editor = host->widgetOf(card.Text4);
    ASSERT_NE(editor, nullptr);
    ExpectSeenWithText(*host, card.Text4, card.Text4, host->widgetOf(w->Form1),
                       editor->palette().color(QPalette::Base), what, 10);
  }
};

TEST_F(KeysWindow, ALetterThatHidesTheWordCardNeverReachesItsMeaning) {
  auto& card = w->words.card;
  auto& dc = w->dictation;
  const std::string before = Dictionary();
  ASSERT_FALSE(before.empty());
  Enter(4, 2);
  ASSERT_EQ(w->WriteTestMode, 0) << "word-order dictation is not in practice";
  ASSERT_NO_FATAL_FAILURE(TakeKeyboard());
  const int first = FirstLetterWord(dc.WriteWordLabel);
  ASSERT_GT(first, 0);
  Type(dc.WriteWordLabel[first].Caption() + u" ");
  ASSERT_FALSE(dc.WriteWordLine[first].Visible()) << "the first word was not written";

  // The written word's card by a right press, and its meaning's editor.
  ASSERT_NO_FATAL_FAILURE(ClickOn(dc.WriteWordLabel[first], 3));
  ASSERT_TRUE(Shown(card.WordPicture)) << "no card";
  const Str meaning = card.WordChineseTextLabel.Caption();
  ASSERT_NE(meaning, u"<没找到!>");
  ASSERT_NO_FATAL_FAILURE(OpenMeaningEditor());
  EXPECT_EQ(card.Text4.Text(), meaning);

  // A letter: the card goes, and the letter with it.
  ASSERT_TRUE(hand::Key(QStringLiteral("x")));
  Pump(300);
  KeepScreenshot("keys-card-after-letter.png");
  EXPECT_FALSE(Shown(card.WordPicture)) << "the letter did not hide the card";
  EXPECT_EQ(card.Text4.Text(), meaning) << "the letter was typed into the hidden editor";
  EXPECT_TRUE(Dictionary() == before) << "the dictionary was written";

  // The card again: its editor offers the meaning as it was.
  ASSERT_NO_FATAL_FAILURE(ClickOn(dc.WriteWordLabel[first], 3));
  ASSERT_TRUE(Shown(card.WordPicture));
  EXPECT_EQ(card.WordChineseTextLabel.Caption(), meaning);
  ASSERT_NO_FATAL_FAILURE(OpenMeaningEditor());
  EXPECT_EQ(card.Text4.Text(), meaning);
  ExpectEditorSeen("the editor opened again");
  KeepScreenshot("keys-card-editor-again.png");
  // A click on the page leaves the editor: nothing is saved.
  ASSERT_NO_FATAL_FAILURE(ClickOn(dc.WriteWordModePicture));
  EXPECT_FALSE(Shown(card.Text4));
  EXPECT_EQ(card.WordChineseTextLabel.Caption(), meaning);
  EXPECT_TRUE(Dictionary() == before) << "the dictionary was written";

  // Sentence study keeps the card at a key: the letter is the new meaning,
  // saved when a click on the page leaves the editor.
  Enter(2);
  const int word = FirstLetterWord(w->reading.SenWordLabel);
  ASSERT_GT(word, 0);
  ASSERT_NO_FATAL_FAILURE(ClickOn(w->reading.SenWordLabel[word]));
  ASSERT_TRUE(Shown(card.WordPicture)) << "no card";
  const Str head = card.WordEnglishTextLabel.Caption(), pron = card.WordPronTextLabel.Caption();
  ASSERT_NO_FATAL_FAILURE(OpenMeaningEditor());
  ASSERT_TRUE(hand::Key(QStringLiteral("x")));
  Pump(300);
  EXPECT_TRUE(Shown(card.WordPicture)) << "a key hid the card on sentence study";
  EXPECT_EQ(card.Text4.Text(), u"x");
  ExpectEditorSeen("the editor on sentence study");
  KeepScreenshot("keys-sentence-study-editor.png");
  ASSERT_NO_FATAL_FAILURE(ClickOn(w->reading.SenModePicture));
  EXPECT_FALSE(Shown(card.Text4));
  EXPECT_NE(w->DictText.text().find(u"$" + head + u"[" + pron + u"]x$"), Str::npos) << "the typed meaning was not kept";
  EXPECT_TRUE(Dictionary() != before) << "the typed meaning was not saved";
  platform::sys::WriteFileAtomic(kDictionary, before);
  EXPECT_TRUE(messages.empty()) << "unexpected message: " << messages.front();
}

// A plain window of another client.
class OtherClientWindow {
 public:
  OtherClientWindow() : c_(xcb_connect(nullptr, nullptr)) {
    if (xcb_connection_has_error(c_) != 0) return;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c_)).data;
    window_ = xcb_generate_id(c_);
    const uint32_t values[] = {screen->white_pixel, XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_KEY_RELEASE};
    xcb_create_window(c_, XCB_COPY_FROM_PARENT, window_, screen->root, 0, 0, 200, 100, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK,
                      values);
    xcb_map_window(c_, window_);
    std::free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr));  // mapped
  }
  ~OtherClientWindow() { xcb_disconnect(c_); }
  OtherClientWindow(const OtherClientWindow&) = delete;
  OtherClientWindow& operator=(const OtherClientWindow&) = delete;
  xcb_window_t id() const { return window_; }

 private:
  xcb_connection_t* c_;
  xcb_window_t window_ = XCB_WINDOW_NONE;
};

TEST_F(KeysWindow, CtrlLetGoWhileAnotherWindowHasTheKeyboardIsLetGoForTheProgram) {
  ASSERT_EQ(w->ModeIndex, 2);
  auto& reading = w->reading;
  const int word = FirstLetterWord(reading.SenWordLabel);
  ASSERT_GT(word, 0);
  const int sentence = w->CurrentSenIndex;
  const Str record = w->lessons.BasicLabel[sentence].Caption();
  ASSERT_FALSE(record.ends_with(u"@#")) << "the sentence is a key sentence already";
  const auto* player = w->engine.MainPlayer();
  ASSERT_NE(player, nullptr);
  QWidget* window = host->widgetOf(w->Form1);
  const std::string fileBefore = platform::sys::ReadFileBytes(lesson::LessonFilePath(w->CurrentBook, w->CurrentLesson));
  // The keyboard taken away from the program's window, and given back.
  struct Away {
    const char* what;
    std::function<void()> go, back;
  };
  OtherClientWindow other;
  const Away aways[] = {
      {"another program's window",
       [&] {
         ASSERT_TRUE(GiveKeyboard(other.id()));
         ASSERT_TRUE(hosttest::WaitFor([&] { return QApplication::activeWindow() != window; }, 3000));
       },
       [&] { TakeKeyboard(); }},
      {"the program's phonetic chart",
       [&] {
         w->words.Form19.ShowChart();
         QWidget* chart = host->widgetOf(w->words.Form19);
         ASSERT_TRUE(chart != nullptr && chart->isVisible());
         ASSERT_NO_FATAL_FAILURE(TakeKeyboard(chart));
       },
       // The chart closed: it may lie over the sentence.
       [&] {
         w->words.Form19.Hide();
         TakeKeyboard();
       }},
  };
  for (const Away& away : aways) {
    SCOPED_TRACE(away.what);
    ASSERT_NO_FATAL_FAILURE(TakeKeyboard());
    ASSERT_TRUE(hand::KeyDown(QStringLiteral("ctrl"))) << "no xdotool";
    Pump(200);
    ASSERT_TRUE(w->CtrlDown) << "Ctrl was not heard going down";
    ASSERT_NO_FATAL_FAILURE(away.go());
    Pump(300);
    ASSERT_TRUE(hand::KeyUp(QStringLiteral("ctrl")));
    Pump(300);
    ASSERT_NO_FATAL_FAILURE(away.back());
    Pump(200);
    EXPECT_FALSE(w->CtrlDown || w->SenSetWord || w->AllSetWord) << "Ctrl is still down for the program";

    // A plain click on a word marks nothing; a plain F9 keeps the speed.
    ASSERT_NO_FATAL_FAILURE(ClickOn(reading.SenWordLabel[word]));
    EXPECT_EQ(w->lessons.BasicLabel[sentence].Caption(), record) << "a plain click toggled the key sentence";
    EXPECT_FALSE(w->screens.KeySenMarker().Visible());
    ASSERT_TRUE(hand::Key(QStringLiteral("F9")));
    Pump(300);
    EXPECT_EQ(player->Rate(), 1.0) << "a plain F9 switched the speed";
    EXPECT_TRUE(w->speed.SenSpeedSet[0].Checked());
    EXPECT_TRUE(platform::sys::ReadFileBytes(lesson::LessonFilePath(w->CurrentBook, w->CurrentLesson)) == fileBefore)
        << "the lesson was written";
  }
  // A real Ctrl+click still marks the sentence, and a second one clears it.
  for (const bool marked : {true, false}) {
    ASSERT_TRUE(hand::KeyDown(QStringLiteral("ctrl")));
    Pump(100);
    ASSERT_NO_FATAL_FAILURE(ClickOn(reading.SenWordLabel[word]));
    ASSERT_TRUE(hand::KeyUp(QStringLiteral("ctrl")));
    Pump(200);
    EXPECT_EQ(w->lessons.BasicLabel[sentence].Caption().ends_with(u"@#"), marked);
    EXPECT_EQ(w->screens.KeySenMarker().Visible(), marked);
  }
  EXPECT_TRUE(messages.empty()) << "unexpected message: " << messages.front();
}

// Another client holds the X server for itself from the moment a key comes
// up: the program's question whether the key is still down waits for the
// server, and the window runs on meanwhile (its timers tick); the release
// is heard once, when the server answers.
TEST_F(KeysWindow, TheWindowRunsOnWhileTheServerIsSlowToTellAReleaseFromARepeat) {
  ASSERT_NO_FATAL_FAILURE(TakeKeyboard());
  // The grab begins as the release reaches the program, before its own
  // filter holds the release back.
  std::thread holder;
  struct Watch : QObject {
    std::function<void()> onRelease;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F7 && onRelease) {
        onRelease();
        onRelease = nullptr;
      }
      return false;
    }
  } watch;
  watch.onRelease = [&] {
    std::promise<void> held;
    std::future<void> heldNow = held.get_future();
    holder = std::thread([held = std::move(held)]() mutable {
      xcb_connection_t* c = xcb_connect(nullptr, nullptr);
      xcb_grab_server(c);
      std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
      held.set_value();
      std::this_thread::sleep_for(std::chrono::milliseconds(kHoldMs));
      xcb_ungrab_server(c);
      xcb_flush(c);
      xcb_disconnect(c);
    });
    heldNow.wait();
  };
  qApp->installEventFilter(&watch);
  int keyUps = 0;
  auto keyUp = w->Form1.on().KeyUp;
  w->Form1.on().KeyUp = [&, keyUp](int i, int& code, int shift) {
    if (code == platform::ui::key::F7) ++keyUps;
    if (keyUp) keyUp(i, code, shift);
  };
  // The longest the window's thread went without its timer's tick.
  QElapsedTimer clock;
  qint64 last = -1, longest = 0;
  QTimer tick;
  tick.setTimerType(Qt::PreciseTimer);
  QObject::connect(&tick, &QTimer::timeout, [&] {
    const qint64 now = clock.elapsed();
    if (last >= 0) longest = std::max(longest, now - last);
    last = now;
  });
  // F7 does nothing on sentence study.
  ASSERT_TRUE(hand::KeyDown(QStringLiteral("F7"))) << "no xdotool";
  Pump(100);
  ASSERT_TRUE(hand::KeyUp(QStringLiteral("F7")));
  ASSERT_TRUE(hosttest::WaitFor([&] { return holder.joinable(); }, 2000)) << "the release did not come";
  clock.start();
  tick.start(10);
  Pump(kHoldMs + 500);
  tick.stop();
  holder.join();
  qApp->removeEventFilter(&watch);
  w->Form1.on().KeyUp = keyUp;
  std::printf("longest pause of the window while the server was held: %lld ms\n", static_cast<long long>(longest));
  EXPECT_LT(longest, kHoldMs / 3) << "the window waited for the server";
  EXPECT_EQ(keyUps, 1) << "the release was not heard once";
}

}  // namespace
}  // namespace programtest
