// What the learner opens over a video lesson's picture, as the X server
// shows it: the program started on either engine with the first video
// lesson, in the normal and the maximised layout, and the word card (after
// a tab change), the hint popup, 语音调节, the engine panel, the note panel
// and the notebook-import notice each opened where it opens. Each is judged
// by the root window's pixels: the X server shows it as it paints itself,
// its text included, nothing of another window over it; and where the
// picture lies beside it, the picture is seen. A panel that stays open is
// judged again on the video screen and on another screen, where the picture
// stands elsewhere. The backup engine's floating picture is then dragged by
// its strip, with the X server's own pointer, over the control's text (the
// control opened again with the picture away from it), and the same is
// judged. The default engine's picture lies in player windows of their own
// over the main window, which do not move: there each control is judged
// where it opens.
// Screenshots: build/artifacts/over-picture-<engine>-<layout>-<control>.png,
// ...-on-<screen>.png and ...-dragged.png.
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "hints/hints.h"
#include "lesson/word_labels.h"
#include "lesson_picture.h"
#include "screen_pixels.h"
#include "seen_text.h"
#include "window_fixture.h"
#include "x_hand.h"
#include "x_pointer.h"

namespace programtest {
namespace {

using platform::ui::Control;

constexpr int kWholeText = 1, kSentenceStudy = 2, kVideo = 5, kRecall = 8, kWordOrdering = 10;

// The control opened, and the controls inside it that show a text.
struct Opened {
  Control* box = nullptr;
  std::vector<const Control*> texts;
};

void CollectTexts(const Control& c, std::vector<const Control*>& texts) {
  using platform::ui::Kind;
  for (const Control* child : static_cast<const platform::ui::Container&>(c).Children()) {
    if (!child->IsVisual() || !child->IsShown()) continue;
    const Kind k = child->kind();
    if ((k == Kind::Label || k == Kind::OptionButton || k == Kind::Button || k == Kind::CheckBox) &&
        !child->Caption().empty())
      texts.push_back(child);
    if (k == Kind::PictureBox || k == Kind::Frame) CollectTexts(*child, texts);
  }
}

// `box` opened, with its texts: `first` (the one the picture is dragged
// over) and every other that shows.
Opened WithTexts(Control& box, const Control& first) {
  Opened o{&box, {&first}};
  CollectTexts(box, o.texts);
  o.texts.erase(std::remove(o.texts.begin() + 1, o.texts.end(), &first), o.texts.end());
  return o;
}

class OverThePictureWindow : public ProgramWindow,
                             public ::testing::WithParamInterface<std::tuple<const char*, const char*>> {
 protected:
  std::string Engine() const { return std::get<0>(GetParam()); }
  bool Backup() const { return Engine() == "backup"; }
  bool Maximised() const { return std::string(std::get<1>(GetParam())) == "maximised"; }
  std::string StartSettings() const override { return WithField(FreshSettings(), 34, Backup() ? "1" : "2"); }

  void SetUp() override {
    ProgramWindow::SetUp();
    if (IsSkipped()) return;
    ASSERT_NO_FATAL_FAILURE(OpenFirstVideoLesson());
    ASSERT_EQ(w->engine.BackupEngine(), Backup());
    window = host->widgetOf(w->Form1);
    ASSERT_NE(window, nullptr);
    if (Maximised()) {
      Click(w->layout.MaxCommand);
      ASSERT_TRUE(hosttest::WaitFor([&] { return w->WindowMaxState == u"1"; }, 5000))
          << "the window did not take the maximised layout";
    }
    w->SenReadCount = 0;  // nothing reads by itself: the picture stands still
  }

  QWidget* Widget(const Control& c) const { return host->widgetOf(c); }
  QRect OnScreen(const Control& c) const {
    const QWidget* widget = Widget(c);
    return widget == nullptr ? QRect() : pixels::OnScreen(*widget);
  }
  // The picture of the lesson as the learner sees it: the backup engine's
  // display inside its floating panel, the default engine's preview window.
  QWidget* PictureWidget() const {
    if (w->ModeIndex == kVideo) return Backup() ? Widget(w->engineChoice.Picture9) : Widget(w->VoiceForm);
    return Backup() ? Widget(w->engineChoice.Picture12) : Widget(w->VideoForm);
  }
  QRect Picture() const {
    const QWidget* p = PictureWidget();
    return p == nullptr || !p->isVisible() ? QRect() : pixels::OnScreen(*p);
  }
  void ToScreen(int tab) {
    w->screens.TabImage_Click(tab);
    ASSERT_TRUE(hosttest::WaitFor([&] { return w->ModeIndex == tab; }, 3000)) << "screen " << tab << " not shown";
    Pump(200);
  }
  // The word label of the current sentence, among `labels`, that the
  // learner sees nearest the picture.
  const platform::ui::Label* NearestWord(platform::ui::ControlArray<platform::ui::Label>& labels) {
    const QRect picture = Picture();
    const platform::ui::Label* nearest = nullptr;
    long best = 0;
    for (int i = 1; i <= w->SenWordCount && labels.Exists(i); ++i) {
      const platform::ui::Label& l = labels[i];
      const QRect r = OnScreen(l);
      if (!l.IsShown() || !lesson::BeginsWithLetter(l.Caption()) || r.isEmpty() ||
          !SeenThere(Widget(l), r.center()))
        continue;
      const long dx = std::max({0, picture.left() - r.center().x(), r.center().x() - picture.right()});
      const long dy = std::max({0, picture.top() - r.center().y(), r.center().y() - picture.bottom()});
      if (nearest == nullptr || dx * dx + dy * dy < best) {
        nearest = &l;
        best = dx * dx + dy * dy;
      }
    }
    return nearest;
  }
  bool Shown(const Control& c) const {
    const QWidget* widget = Widget(c);
    return c.IsShown() && widget != nullptr && widget->isVisible();
  }
  void WaitShown(const Control& c, const std::string& what) {
    ASSERT_TRUE(hosttest::WaitFor([&] { return Shown(c); }, 5000)) << what << " did not open";
  }

  // ---- the six controls, each opened where the learner opens it ----

  // Sentence study entered from the whole text, and a click by the X
  // server's pointer on its word nearest the picture.
  Opened WordCard() {
    auto& card = w->words.card;
    ToScreen(kWholeText);
    ToScreen(kSentenceStudy);
    const platform::ui::Label* word = NearestWord(w->reading.SenWordLabel);
    EXPECT_NE(word, nullptr) << "sentence study shows no word";
    if (word == nullptr) return {};
    EXPECT_TRUE(hand::MouseDown(OnScreen(*word).center())) << "no X test input (xdotool)";
    EXPECT_TRUE(hand::MouseUp());
    WaitShown(card.WordPicture, "the card");
    return WithTexts(card.WordPicture, card.WordEnglishTextLabel);
  }
  // Sentence recall's word nearest the picture pressed with the right
  // button, which opens the popup under it with its first hint, and the
  // other four hints asked for by their keys.
  Opened HintPopup() {
    auto& h = w->hints;
    ToScreen(kRecall);
    const platform::ui::Label* word = NearestWord(w->drills.ClickWordLabel);
    EXPECT_NE(word, nullptr) << "sentence recall shows no word";
    if (word == nullptr) return {};
    const QPoint at = OnScreen(*word).center();
    EXPECT_TRUE(hand::Xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                               QStringLiteral("click"), QStringLiteral("3")}));
    WaitShown(h.WordCuePicture, "the hint popup");
    for (const char* key : {"F1", "F2", "F3", "F4", "F5"}) {
      EXPECT_TRUE(hand::Key(QString::fromLatin1(key)));
      Pump(150);
    }
    EXPECT_TRUE(hosttest::WaitFor([&] { return h.RowGiven(hints::kWordRow); }, 3000)) << "the hints did not fill";
    return WithTexts(h.WordCuePicture, h.CueChineseLabel);
  }
  // The item of the whole text's settings that shows `panel`: 语音调节 or
  // 选择发音引擎.
  Opened FromTheWholeTextsSettings(platform::ui::Menu& item, Control& panel, const Control& first) {
    ToScreen(kWholeText);
    item.Pick();
    WaitShown(panel, platform::ToUtf8(item.Caption()));
    return WithTexts(panel, first);
  }
  // The card's menu: 查看/添加当前句注释, the panel where the card stood.
  Opened NotePanel() {
    const Opened card = WordCard();
    if (card.box == nullptr) return {};
    w->reading.WordSetAll.Pick();
    WaitShown(w->reading.NotePanel, "the note panel");
    w->words.WordPicture.setVisible(false);
    Opened o{&w->reading.NotePanel, {}};
    CollectTexts(w->reading.NotePanel, o.texts);
    o.texts.push_back(&w->reading.AllNoteText);
    return o;
  }
  // The card's menu: 将当前句导入笔记本, and the notice it gives.
  Opened ImportNotice() {
    ToScreen(kSentenceStudy);
    w->reading.WordSetNote.Pick();
    WaitShown(w->reading.NoteImportPanel, "the notebook-import notice");
    Opened o{&w->reading.NoteImportPanel, {}};
    CollectTexts(w->reading.NoteImportPanel, o.texts);
    return o;
  }

  // ---- what the X server shows ----

  // The control as it paints itself, each of its texts too, nothing over
  // any of it; the picture, where it lies beside the control, the lesson's.
  // Returns whether the picture meets one of its texts.
  bool ExpectSeenInFront(const Opened& o, const std::string& shot) {
    QWidget* box = Widget(*o.box);
    EXPECT_NE(box, nullptr);
    if (box == nullptr) return false;
    const QImage screen = pixels::ScreenOnceDrawn(*window, [&](const QImage& s) {
      if (pixels::ShownAsPainted(s, *box) < 0.99) return false;
      for (const Control* t : o.texts)
        if (Widget(*t) == nullptr || pixels::ShownAsPainted(s, *Widget(*t)) < 0.99) return false;
      return true;
    });
    KeepScreenshot(shot);
    const QRect whole = pixels::OnScreen(*box);
    EXPECT_TRUE(window->screen()->geometry().contains(whole)) << "it runs off the screen";
    EXPECT_GE(pixels::ShownAsPainted(screen, *box), 0.99) << "the X server shows something else over it";
    const QRect picture = Picture();
    bool meets = false;
    for (const Control* t : o.texts) {
      SCOPED_TRACE(platform::ToUtf8(t->Name()) + " \"" + platform::ToUtf8(t->Caption()) + "\"");
      QWidget* text = Widget(*t);
      if (text == nullptr) {
        ADD_FAILURE() << "no widget";
        continue;
      }
      const QRect r = pixels::OnScreen(*text);
      meets = meets || r.intersects(picture);
      EXPECT_GE(pixels::ShownAsPainted(screen, *text), 0.99) << "its text is covered";
      const QRect inner = r.adjusted(2, 2, -2, -2);
      for (const QPoint p : {inner.center(), inner.topLeft(), inner.bottomRight()})
        EXPECT_TRUE(SeenThere(box, p)) << "the X server shows another window at " << p.x() << "," << p.y();
    }
    // The picture, beside the control, in front of the screen.
    if (!picture.isEmpty()) {
      const QRect inner = picture.adjusted(3, 3, -3, -3);
      for (const QPoint p :
           {inner.topLeft(), inner.topRight(), inner.bottomLeft(), inner.bottomRight(), inner.center()}) {
        if (whole.adjusted(-2, -2, 2, 2).contains(p)) continue;
        EXPECT_TRUE(SeenThere(PictureWidget(), p)) << "the picture is covered at " << p.x() << "," << p.y();
      }
      if (!picture.intersects(whole)) {
        EXPECT_TRUE(picture::LessonPictureIn(screen, picture.adjusted(2, 2, -2, -2)))
            << "the picture does not show the lesson";
      }
    }
    return meets;
  }

  // The floating picture put, as the learner could have dragged it, where
  // its strip stays clear of `away` (screen coordinates): over the course
  // tree, at the window's left.
  void ParkThePicture(const QRect& away) {
    auto& p13 = w->engineChoice.Picture13;
    const double tpp = host->twipsPerPixel();
    const QRect inWindow = window->rect().adjusted(8, 8, -8, -8);
    const int strip = Picture().top() - OnScreen(p13).top();
    for (const int top : {inWindow.bottom() - host->px(p13.Height()), inWindow.top() + host->px(1000)}) {
      const QRect band(window->mapToGlobal(QPoint(inWindow.left(), top)), QSize(host->px(p13.Width()), strip));
      if (band.intersects(away)) continue;
      p13.Move(inWindow.left() * tpp, top * tpp, p13.Width(), p13.Height());
      Pump(300);
      return;
    }
    FAIL() << "no place for the picture clear of the control";
  }

  // The floating picture dragged by its strip, by the X server's pointer,
  // so that it lies over the middle of the control's first text.
  void DragThePictureOver(const Opened& o) {
    auto& ec = w->engineChoice;
    QWidget* panel = Widget(ec.Picture13);
    ASSERT_NE(panel, nullptr);
    const QRect whole = pixels::OnScreen(*panel), picture = Picture();
    // A point of the strip above the picture that nothing covers.
    std::optional<QPoint> grip;
    for (int x = whole.left() + 6; x < whole.right() - 30 && !grip; x += 8) {
      const QPoint p(x, (whole.top() + picture.top()) / 2);
      if (SeenAt(p) == panel) grip = p;
    }
    ASSERT_TRUE(grip.has_value()) << "nothing of the picture's strip is seen";
    const QPoint by = OnScreen(*o.texts.front()).center() - picture.center();
    ASSERT_TRUE(hand::MouseDown(*grip)) << "no X test input (xdotool)";
    Pump(150);
    for (int step = 1; step <= 4; ++step) {
      const QPoint to = *grip + by * step / 4;
      ASSERT_TRUE(hand::Xdotool({QStringLiteral("mousemove"), QString::number(to.x()), QString::number(to.y())}));
      Pump(120);
    }
    ASSERT_TRUE(hand::MouseUp());
    ASSERT_TRUE(hosttest::WaitFor([&] { return Picture().intersects(OnScreen(*o.texts.front())); }, 3000))
        << "the picture did not come over the control";
    Pump(200);
  }

  // The control opened and judged where it opens, and again on another
  // screen when it stays open there; with the backup engine opened again
  // with the picture away from it and the picture dragged over it, and
  // judged again. Each leaves the control closed and the picture where it
  // stood.
  void Judge(const std::string& name, const std::function<Opened()>& open) {
    SCOPED_TRACE(name);
    const std::string stem = "over-picture-" + Engine() + "-" + std::get<1>(GetParam()) + "-" + name;
    auto& p13 = w->engineChoice.Picture13;
    const double left = p13.Left(), top = p13.Top();
    Opened o;
    struct Closed {
      Opened& o;
      platform::ui::PictureBox& p13;
      double left, top;
      ~Closed() {
        if (o.box != nullptr) o.box->setVisible(false);
        p13.Move(left, top, p13.Width(), p13.Height());
        Pump(200);
      }
    } closed{o, p13, left, top};
    o = open();
    ASSERT_NE(o.box, nullptr);
    ASSERT_FALSE(o.texts.empty());
    const bool meets = ExpectSeenInFront(o, stem + ".png");
    std::printf("%s, %s engine, %s layout: at its place the picture %s its text\n", name.c_str(), Engine().c_str(),
                std::get<1>(GetParam()), meets ? "lies under" : "does not meet");
    // Another screen chosen while it stays open: the picture moves to the
    // new screen's place for it, and the control stays in front.
    const int screen = w->ModeIndex;
    for (const int other : {kVideo, screen == kWordOrdering ? kSentenceStudy : kWordOrdering}) {
      SCOPED_TRACE("on screen " + std::to_string(other));
      ToScreen(other);
      if (Shown(*o.box)) ExpectSeenInFront(o, stem + "-on-" + std::to_string(other) + ".png");
    }
    ToScreen(screen);
    if (!Backup()) return;
    const QRect was = OnScreen(*o.box);
    o.box->setVisible(false);
    ASSERT_NO_FATAL_FAILURE(ParkThePicture(was));
    o = open();
    ASSERT_NE(o.box, nullptr);
    ASSERT_NO_FATAL_FAILURE(DragThePictureOver(o));
    ASSERT_TRUE(Shown(*o.box)) << "the drag put it away";
    EXPECT_TRUE(ExpectSeenInFront(o, stem + "-dragged.png")) << "the picture does not lie under its text";
  }

  QWidget* window = nullptr;
};

// Each of the six in turn, closed before the next, the picture back at its
// place.
TEST_P(OverThePictureWindow, WhatTheLearnerOpensStandsInFrontOfThePicture) {
  Judge("word-card", [this] { return WordCard(); });
  Judge("hint-popup", [this] { return HintPopup(); });
  auto& te = w->timingEditor;
  auto& ec = w->engineChoice;
  Judge("timing-panel",
        [&] { return FromTheWholeTextsSettings(te.SetReadSound, te.SenTimePanel, te.SenTimeTitleLabel); });
  Judge("engine-panel", [&] { return FromTheWholeTextsSettings(ec.SelectPlayer, ec.EngineChoicePanel, ec.Option4); });
  Judge("note-panel", [this] { return NotePanel(); });
  Judge("import-notice", [this] { return ImportNotice(); });
  EXPECT_TRUE(messages.empty()) << "unexpected message: " << messages.front();
}

INSTANTIATE_TEST_SUITE_P(EnginesAndLayouts, OverThePictureWindow,
                         ::testing::Combine(::testing::Values("backup", "default"),
                                            ::testing::Values("normal", "maximised")),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param)) + "_" + std::get<1>(info.param);
                         });

}  // namespace
}  // namespace programtest
