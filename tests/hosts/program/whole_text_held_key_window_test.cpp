// PgDn held on the whole text, as a learner holds it: the key goes down on
// the X server, which repeats it at its own delay and rate, and comes up
// once. At every arrival the underlines shown are those of the current
// sentence's words and no other; once the key is up the screen shows the
// underline under the current sentence's words and not a pixel of it
// under any other sentence. The screen after the last hold is kept as
// artifacts/whole-text-held-pgdn.png.
#include <QApplication>
#include <QScreen>

#include <string>
#include <vector>

#include "screen_pixels.h"
#include "window_fixture.h"
#include "x_hand.h"

namespace programtest {
namespace {

using platform::ui::Label;

class WholeTextHeldKey : public ProgramWindow {
 protected:
  // The whole-text labels of sentence `n`: its words, then its end label.
  struct Sentence {
    int first = 0, end = 0;
  };
  Sentence Of(int n) {
    const auto& all = w->reading.AllWordTextLabel;
    Sentence s;
    int ends = 0;
    for (int k = 1; k <= w->AllWordCount; ++k) {
      if (s.first == 0 && ends == n - 1) s.first = k;
      if (!all[k].Caption().starts_with(u"#")) continue;
      if (++ends == n) {
        s.end = k;
        break;
      }
    }
    return s;
  }
  // The underlines whose widgets show, by label, against the current
  // sentence's words; a difference is told.
  std::string WrongLines() {
    const Sentence cur = Of(w->CurrentSenIndex);
    std::string wrong;
    for (int k = 1; k <= w->AllWordCount; ++k) {
      QWidget* line = host->widgetOf(w->reading.AllWordLine[k]);
      const bool shown = line != nullptr && line->isVisible();
      if (shown != (k >= cur.first && k < cur.end))
        wrong += " " + std::to_string(k) + (shown ? " shown" : " hidden");
    }
    return wrong;
  }
  // Pixels of the underline's grey in the row under the sentence's words,
  // from its first word's left edge to two pixels past its last word; and
  // how many of them the words' widths call for when it is underlined.
  struct Row {
    int grey = 0, width = 0;
    bool seen = false;  // every word of it has a widget in the view
  };
  Row RowUnder(int n, const QImage& shot) {
    const Sentence s = Of(n);
    const QRect view = pixels::OnScreen(*host->widgetOf(w->reading.AllWordTextPicture));
    Row row;
    QRect words;
    for (int k = s.first; k < s.end; ++k) {
      QWidget* label = host->widgetOf(w->reading.AllWordTextLabel[k]);
      if (label == nullptr || !label->isVisible()) return row;
      const QRect r = pixels::OnScreen(*label);
      if (!view.contains(r)) return row;
      words |= r;
      row.width += r.width();
    }
    row.seen = !words.isNull();
    // Every row the sentence wraps into, each its labels' bottom edge.
    for (int k = s.first; k < s.end; ++k) {
      const QRect r = pixels::OnScreen(*host->widgetOf(w->reading.AllWordTextLabel[k]));
      const int right = k + 1 == s.end ? r.right() + 2 : r.right();
      for (int x = r.left(); x <= right; ++x) {
        const QRgb c = shot.pixel(x, r.bottom() + 1);
        if (qRed(c) == 128 && qGreen(c) == 128 && qBlue(c) == 128) ++row.grey;
      }
    }
    return row;
  }
};

TEST_F(WholeTextHeldKey, TheUnderlineFollowsEveryArrivalAndLeavesNoneUnderAnotherSentence) {
  ASSERT_TRUE(hand::AutoRepeatOn()) << "the X server does not repeat held keys";
  w->lessons.AutoNextLesson.setChecked(false);  // the lesson's end goes back to sentence 1
  Click(w->screens.TabImage[1]);
  Pump(400);
  ASSERT_EQ(w->ModeIndex, 1);
  QWidget* window = host->widgetOf(w->Form1);
  window->activateWindow();
  ASSERT_TRUE(hosttest::WaitFor([&] { return QApplication::activeWindow() == window; }, 2000));
  const int sentences = w->AllSenCount;
  ASSERT_GE(sentences, 3);
  int arrivals = 0, judged = 0;
  for (int ms : {800, 1100, 1400}) {
    SCOPED_TRACE("held " + std::to_string(ms) + " ms");
    int last = w->CurrentSenIndex;
    ASSERT_TRUE(hand::KeyDown(QStringLiteral("Next"))) << "no xdotool";
    QElapsedTimer held;
    held.start();
    while (held.elapsed() < ms) {
      Pump(2);
      if (w->CurrentSenIndex == last) continue;
      last = w->CurrentSenIndex;
      ++arrivals;
      EXPECT_EQ(WrongLines(), "") << "underlines at sentence " << last;
    }
    ASSERT_TRUE(hand::KeyUp(QStringLiteral("Next")));
    Pump(500);
    // A hold that ended on the first sentence leaves no sentence before it
    // to judge: one press more.
    if (w->CurrentSenIndex == 1) {
      ASSERT_TRUE(hand::Key(QStringLiteral("Next")));
      Pump(500);
    }
    const int current = w->CurrentSenIndex;
    EXPECT_EQ(WrongLines(), "") << "underlines at sentence " << current;
    const QImage shot = window->screen()->grabWindow(0).toImage();
    ASSERT_TRUE(RowUnder(current - 1, shot).seen && RowUnder(current, shot).seen)
        << "sentences " << current - 1 << " and " << current << " are not both in the view";
    for (int n = 1; n <= sentences; ++n) {
      const Row row = RowUnder(n, shot);
      if (!row.seen) continue;
      if (n == current) {
        EXPECT_GE(row.grey, row.width * 9 / 10) << "sentence " << n << " is not underlined";
      } else {
        EXPECT_EQ(row.grey, 0) << "an underline under sentence " << n << ", at sentence " << current;
      }
    }
    ++judged;
  }
  KeepScreenshot("whole-text-held-pgdn.png");
  EXPECT_GT(arrivals, 10) << "the held key moved too little to judge";
  EXPECT_EQ(judged, 3);
  EXPECT_TRUE(messages.empty()) << "unexpected message: " << messages.front();
}

}  // namespace
}  // namespace programtest
