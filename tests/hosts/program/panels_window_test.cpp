// The small panels that the whole text's settings menu opens, and the
// results panel's two pages, on a real X server (ctest runs this suite under
// xvfb-run): each panel shows where the program puts it, whole inside the
// window and in front of the screen, with every caption, box and picture of
// it painted; real clicks on its buttons do what they say. Screenshots are
// kept in build/artifacts/panel-*.png.
#include <QMessageBox>
#include <QTest>

#include <fstream>
#include <iterator>

#include "lesson/course_files.h"
#include "platform/runtime/numbers.h"
#include "platform/system/program_folder.h"
#include "modal_steps.h"
#include "playback/engine.h"
#include "screen_pixels.h"
#include "seen_text.h"
#include "window_fixture.h"
#include "x_pointer.h"

namespace programtest {
namespace {

using platform::ui::Control;

// The real program's media, with the interface sounds it asks for noted
// down on their way to the real sound player.
class ListeningHost : public qthost::QtHost {
 public:
  std::vector<platform::Str> sounds;
  platform::media::MediaFactory& Media() override { return media_; }

 private:
  class Heard : public platform::media::SoundPlayer {
   public:
    explicit Heard(ListeningHost& host) : host_(host) {}
    void Play(const platform::Str& path) override {
      host_.sounds.push_back(path);
      host_.QtHost::Media().Sounds().Play(path);
    }
    void Stop() override { host_.QtHost::Media().Sounds().Stop(); }

   private:
    ListeningHost& host_;
  };
  class Factory : public platform::media::MediaFactory {
   public:
    explicit Factory(ListeningHost& host) : host_(host), sounds_(host) {}
    std::unique_ptr<platform::media::MediaPlayer> CreatePlayer() override {
      return host_.QtHost::Media().CreatePlayer();
    }
    std::unique_ptr<platform::media::MciDevice> CreateMci() override { return host_.QtHost::Media().CreateMci(); }
    std::unique_ptr<platform::media::CaptureDevice> CreateCapture() override {
      return host_.QtHost::Media().CreateCapture();
    }
    platform::media::SoundPlayer& Sounds() override { return sounds_; }

   private:
    ListeningHost& host_;
    Heard sounds_;
  };
  Factory media_{*this};
};

std::string FileBytes(const platform::Str& path) {
  std::ifstream in(platform::sys::ResolvePath(path), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const QColor kFace(240, 240, 240);  // the panels' grey, the buttons' face
const QColor kBoxBack(255, 255, 255);

class PanelsWindow : public ProgramWindow {
 protected:
  std::unique_ptr<qthost::QtHost> MakeHost() override { return std::make_unique<ListeningHost>(); }
  std::vector<platform::Str>& Sounds() { return static_cast<ListeningHost&>(*host).sounds; }
  QWidget* Window() { return host->widgetOf(w->Form1); }
  void WholeText() {
    w->screens.TabImage_Click(1);
    Pump(400);
    ASSERT_EQ(w->ModeIndex, 1);
  }
  void Seen(const Control& c, const std::string& what, QColor back = kFace) {
    ExpectSeenWithText(*host, c, c, Window(), back, what);
  }
  // A control's rectangle in the window, in pixels.
  QRect InWindow(const Control& c) {
    QWidget* widget = host->widgetOf(c);
    if (widget == nullptr) return {};
    return QRect(widget->mapTo(Window(), QPoint(0, 0)), widget->size());
  }
  // The widget stands where the model puts it in the window.
  void ExpectAt(const Control& c, double left, double top, const std::string& what) {
    const QRect r = InWindow(c);
    EXPECT_EQ(r.topLeft(), QPoint(host->px(left), host->px(top))) << what << " is not where the program put it";
  }
  // A picture button: seen whole and uncovered, and inside its raised edge
  // the dark strokes of its glyph are painted (a blank face has none).
  void ExpectPicture(const Control& button, const std::string& what) {
    SCOPED_TRACE(what);
    QWidget* widget = host->widgetOf(button);
    ASSERT_NE(widget, nullptr) << "no widget";
    ASSERT_TRUE(widget->isVisible()) << "not shown";
    const QRect whole = InWindow(button);
    EXPECT_EQ(SeenRect(widget, Window()), whole) << "cut off";
    EXPECT_TRUE(pixels::SeenAtItsMiddle(*widget)) << "something lies over it";
    EXPECT_FALSE(button.Caption().empty() && static_cast<const platform::ui::Button&>(button).Picture().empty())
        << "neither picture nor caption";
    EXPECT_GE(InkIn(WindowShot(Window()), whole.adjusted(3, 3, -3, -3), kFace), 12) << "its face is blank";
  }
  // The frame's caption, in the strip along its top edge.
  int FrameCaptionInk(const Control& frame) {
    const QRect r = InWindow(frame);
    return InkIn(WindowShot(Window()), QRect(r.left() + 4, r.top(), r.width() - 8, 14), kFace);
  }
  // A press, a move with the left button held and a release, as the X
  // server hands them to the window (window coordinates).
  void Drag(QPoint from, QPoint to) {
    QWindow* handle = Window()->windowHandle();
    ASSERT_NE(handle, nullptr);
    QTest::mousePress(handle, Qt::LeftButton, {}, from);
    Pump(50);
    const QPoint half = from + (to - from) / 2;
    QTest::mouseMove(handle, half);
    Pump(50);
    QTest::mouseMove(handle, to);
    Pump(50);
    QTest::mouseRelease(handle, Qt::LeftButton, {}, to);
    Pump(200);
  }
  bool Shown(const Control& c) {
    QWidget* widget = host->widgetOf(c);
    return widget != nullptr && widget->isVisible();
  }
};

// "语音调节" of the whole text: the panel stands where the start put it,
// 300 right of the window's centre and centred up and down, in front of
// the text, with its boxes, buttons and captions; a drag on it with the
// left button moves it; its close icon shows its picture and closes it.
TEST_F(PanelsWindow, TheTimingPanelShowsWhereTheStartPutItWithItsControlsAndDrags) {
  ASSERT_NO_FATAL_FAILURE(WholeText());
  auto& ed = w->timingEditor;
  auto& panel = ed.SenTimePanel;
  ed.SetReadSound.RaiseClick();
  Pump(300);
  const auto half = [](double twips) { return static_cast<double>(static_cast<std::int64_t>(twips) / 2); };
  EXPECT_EQ(panel.Left(), half(w->Form1.Width()) - half(panel.Width()) + 300 * w->DpiRatio);
  EXPECT_EQ(panel.Top(), half(w->Form1.Height()) - half(panel.Height()));
  ExpectAt(panel, panel.Left(), panel.Top(), "the panel");
  EXPECT_TRUE(Window()->rect().contains(InWindow(panel))) << "the panel runs past the window";
  const Control* const captions[] = {&ed.SenTimeTitleLabel, &ed.SenTimeStartLabel, &ed.SenTimeEndLabel,
                                     &ed.StartMinusButton,  &ed.StartPlusButton,   &ed.EndMinusButton,
                                     &ed.EndPlusButton,     &ed.SenTimeReadButton, &ed.SenTimeSaveButton,
                                     &ed.SenTimeCaptureButton};
  for (const Control* c : captions)
    Seen(*c, platform::ToUtf8(c->Name()) + " \"" + platform::ToUtf8(c->Caption()) + "\"");
  // The boxes hold the sentence's times.
  EXPECT_FALSE(ed.StartBox.Text().empty());
  Seen(ed.StartBox, "the start box", kBoxBack);
  Seen(ed.EndBox, "the end box", kBoxBack);
  ExpectPicture(ed.SenTimeCloseIcon, "the close icon");
  KeepScreenshot("panel-timing.png");

  // Dragged by a spot of its own, right of the buttons' row.
  const QRect before = InWindow(panel);
  const QPoint grip = before.topLeft() + QPoint(host->px(3200), host->px(1300));
  ASSERT_EQ(SeenAt(Window()->mapToGlobal(grip)), host->widgetOf(panel)) << "the grip is not the panel's own";
  const double left = panel.Left(), top = panel.Top();
  Drag(grip, grip + QPoint(-120, 60));
  EXPECT_EQ(InWindow(panel).topLeft(), before.topLeft() + QPoint(-120, 60)) << "the drag did not move the panel";
  EXPECT_NEAR(panel.Left(), left - host->twips(120), 1);
  EXPECT_NEAR(panel.Top(), top + host->twips(60), 1);
  Seen(ed.SenTimeReadButton, "朗读 after the drag");
  KeepScreenshot("panel-timing-dragged.png");

  Click(ed.SenTimeCloseIcon);
  Pump(200);
  EXPECT_FALSE(panel.Visible());
  EXPECT_FALSE(Shown(panel)) << "the close icon did not close the panel";
  EXPECT_TRUE(messages.empty()) << "unexpected message: " << messages.front();
}

// Each key typed into the time boxes, by the keyboard, asks for the typing
// click, as the copy box's keys do. An end typed before its start is refused
// by "保存" with a "提示" message in front of the panel, and the sentence and
// its lesson file keep their times.
TEST_F(PanelsWindow, TheTimeBoxesClickForEveryKeyAndAnEndBeforeTheStartIsRefused) {
  ASSERT_NO_FATAL_FAILURE(WholeText());
  auto& ed = w->timingEditor;
  ed.SetReadSound.RaiseClick();
  Pump(300);
  const platform::Str file = lesson::LessonFilePath(w->CurrentBook, w->CurrentLesson);
  const std::string bytes = FileBytes(file);
  ASSERT_FALSE(bytes.empty());
  const platform::Str record = w->lessons.BasicLabel[w->CurrentSenIndex].Caption();
  const platform::Str start = ed.StartBox.Text();
  ASSERT_GT(platform::rt::Val(start), 0.2) << "the first sentence starts at its lesson's very start";
  const platform::Str click = platform::sys::AppPath() + u"\\SETTING\\Sound\\type.wav";

  for (platform::ui::TextBox* box : {&ed.StartBox, &ed.EndBox}) {
    SCOPED_TRACE(platform::ToUtf8(box->Name()));
    box->setText(u"");
    Click(*box);
    Pump(100);
    QWidget* focus = QApplication::focusWidget();
    ASSERT_EQ(focus, host->widgetOf(*box)) << "the click did not put the caret in the box";
    Sounds().clear();
    QTest::keyClicks(focus, QStringLiteral("0.1"));
    Pump(200);
    EXPECT_EQ(box->Text(), u"0.1");
    EXPECT_EQ(Sounds(), std::vector<platform::Str>(3, click)) << "one click a key";
  }
  ed.StartBox.setText(start);
  Pump(100);
  Seen(ed.EndBox, "the end box with its typed time", kBoxBack);

  // The message is looked at where the learner sees it, then closed here.
  watchdog.stop();
  QString title, text;
  auto shown = WhenShown([] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); },
                         [&](QWidget& widget) {
                           auto& box = static_cast<QMessageBox&>(widget);
                           const QImage shot = pixels::ScreenOnceDrawn(
                               box, [&](const QImage& s) { return pixels::Ink(s, pixels::OnScreen(box)) > 100; });
                           KeepScreenshot("panel-timing-refused.png");
                           title = box.windowTitle();
                           text = box.text();
                           EXPECT_GT(pixels::Ink(shot, pixels::OnScreen(box)), 100) << "the message is not drawn";
                           box.done(QMessageBox::Ok);
                         });
  Click(ed.SenTimeSaveButton);
  Pump(300);
  watchdog.start(50);
  ASSERT_TRUE(*shown) << "no message came up";
  EXPECT_EQ(title, QStringLiteral("提示"));
  EXPECT_EQ(text, QStringLiteral("结束点须在开始点之后"));
  EXPECT_EQ(w->lessons.BasicLabel[w->CurrentSenIndex].Caption(), record);
  EXPECT_EQ(FileBytes(file), bytes) << "the lesson file was written";
  EXPECT_EQ(ed.EndBox.Text(), u"0.1") << "the learner's time stays to be mended";
  EXPECT_TRUE(ed.SenTimePanel.Visible());
  EXPECT_TRUE(messages.empty()) << "unexpected message: " << messages.front();
}

// "选择发音引擎": the panel right of the text, 600 from the window's right
// edge, with its frame "发音引擎", both options, its label and close icon;
// a real click on an option switches the engine and puts the panel away.
TEST_F(PanelsWindow, TheEnginePanelShowsItsFrameOptionsAndCloseAndAPickSwitchesTheEngine) {
  ASSERT_NO_FATAL_FAILURE(WholeText());
  auto& ec = w->engineChoice;
  auto& panel = ec.EngineChoicePanel;
  ec.SelectPlayer.RaiseClick();
  Pump(300);
  EXPECT_EQ(panel.Left(), w->Form1.Width() - panel.Width() - 600 * w->DpiRatio);
  ExpectAt(panel, panel.Left(), panel.Top(), "the panel");
  EXPECT_TRUE(Window()->rect().contains(InWindow(panel))) << "the panel runs past the window";
  EXPECT_FALSE(InWindow(panel).intersects(InWindow(w->screens.Image10[4]))) << "the panel lies over the gear";
  {
    SCOPED_TRACE("the frame");
    QWidget* frame = host->widgetOf(ec.EngineFrame);
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(SeenRect(frame, Window()), InWindow(ec.EngineFrame)) << "cut off";
    EXPECT_EQ(ec.EngineFrame.Caption(), u"发音引擎");
    EXPECT_GE(FrameCaptionInk(ec.EngineFrame), 40) << "its caption is not painted";
  }
  EXPECT_EQ(ec.EngineChoiceLabel.Caption(), u"选择发音引擎");
  Seen(ec.EngineChoiceLabel, "the label");
  EXPECT_EQ(ec.Option4.Caption(), u"默认引擎");
  EXPECT_EQ(ec.Option3.Caption(), u"备用引擎");
  Seen(ec.Option4, "默认引擎");
  Seen(ec.Option3, "备用引擎");
  ExpectPicture(ec.EngineCloseButton, "the close icon");
  KeepScreenshot("panel-engine.png");

  ASSERT_FALSE(w->engine.BackupEngine());
  Click(ec.Option3);
  Pump(600);
  EXPECT_TRUE(w->engine.BackupEngine()) << "备用引擎 did not switch the engine";
  EXPECT_EQ(w->PlayEngine, 1);
  EXPECT_FALSE(Shown(panel)) << "the switch left the panel up";

  ec.SelectPlayer.RaiseClick();
  Pump(300);
  ASSERT_TRUE(Shown(panel));
  Click(ec.Option4);
  Pump(600);
  EXPECT_FALSE(w->engine.BackupEngine()) << "默认引擎 did not switch back";
  EXPECT_EQ(w->PlayEngine, 2);
  EXPECT_FALSE(Shown(panel));

  ec.SelectPlayer.RaiseClick();
  Pump(300);
  Click(ec.EngineCloseButton);
  Pump(200);
  EXPECT_FALSE(Shown(panel)) << "the close icon did not close the panel";
  EXPECT_TRUE(messages.empty()) << "unexpected message: " << messages.front();
}

// The results panel: on "本册成绩" the course page's "关闭" and
// "清除本册成绩" are seen on it and real clicks where they show close the
// panel or clear the course; on "本课成绩" the close picture shows its glyph
// and a click on it closes the panel.
TEST_F(PanelsWindow, TheResultsPagesShowTheirButtonsAndClicksOnThemWork) {
  auto& dc = w->dictation;
  w->WriteMode = 2;
  w->ModeIndex = 4;
  w->screens.ModeSelect();
  Pump(400);
  auto open = [&](platform::ui::OptionButton& page) {
    dc.ShowResults();
    Pump(300);
    Click(page);
    Pump(200);
    ASSERT_TRUE(Shown(dc.ResultsPicture));
  };
  auto clickWhereSeen = [&](const Control& c) { ClickInWindow(InWindow(c).center()); };

  ASSERT_NO_FATAL_FAILURE(open(dc.Option1));
  ASSERT_TRUE(Shown(dc.BookResultsPage)) << "本册成绩 did not show the course page";
  EXPECT_EQ(dc.ResultsSetCommand[0].Caption(), u"关闭");
  EXPECT_EQ(dc.ResultsSetCommand[3].Caption(), u"清除本册成绩");
  Seen(dc.ResultsSetCommand[0], "关闭 of the course page");
  Seen(dc.ResultsSetCommand[3], "清除本册成绩");
  Seen(dc.List3, "the finished lessons", kBoxBack);
  KeepScreenshot("panel-results-course.png");
  clickWhereSeen(dc.ResultsSetCommand[0]);
  Pump(300);
  EXPECT_FALSE(Shown(dc.ResultsPicture)) << "关闭 did not close the panel";

  ASSERT_NO_FATAL_FAILURE(open(dc.Option1));
  clickWhereSeen(dc.ResultsSetCommand[3]);
  Pump(500);
  EXPECT_EQ(messages, (std::vector<std::string>{"如果当前教材内的课程过多，清除成绩可能需要较长时间", "本册成绩清除完毕"}))
      << "清除本册成绩 did not clear the course";
  EXPECT_FALSE(Shown(dc.ResultsPicture));
  messages.clear();

  ASSERT_NO_FATAL_FAILURE(open(dc.Option2));
  EXPECT_FALSE(Shown(dc.BookResultsPage));
  ExpectPicture(dc.ResultsSetCommand[2], "the close picture");
  KeepScreenshot("panel-results-lesson.png");
  clickWhereSeen(dc.ResultsSetCommand[2]);
  Pump(300);
  EXPECT_FALSE(Shown(dc.ResultsPicture)) << "the close picture did not close the panel";
  EXPECT_TRUE(messages.empty()) << "unexpected message: " << messages.front();
}

}  // namespace
}  // namespace programtest
