// Real clicks in the windows and panels the program opens beside its twelve
// screens (which the sweep presses): the phonetic chart, the word card, the
// word tooltip, the timing and engine panels, the results pages, the note
// and notebook panels. Each control there that
// answers the mouse is clicked by the X server in the middle of what the
// learner sees of it, with the window opened afresh before each click, and
// the press must reach that control's own handler, not one lying over it.
// On the twelve screens themselves, the pointer at the middle of each such
// control the sweep does not press is over it.
#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QMenu>
#include <QTest>
#include <cstdio>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "../../layout/shown_controls.h"
#include "app/screen_numbers.h"
#include "design_cases.h"
#include "reach.h"
#include "screen_check.h"
#include "sweep_pages.h"
#include "window_fixture.h"
#include "x_pointer.h"

namespace programtest {
namespace {

using platform::ui::Control;

struct Ref {
  platform::ui::Form* form;
  platform::Str name;
  int index;
};

// Over the whole suite: for the report at its end.
struct ClickTally {
  int windows = 0, clicks = 0, unaimed = 0;
};
ClickTally& Tally() {
  static ClickTally tally;
  return tally;
}

class WindowClicks : public ProgramWindow {
 protected:
  void SetUp() override {
    ProgramWindow::SetUp();
    if (IsSkipped()) return;
    // No browser starts for a web look-up.
    catcher_ = std::make_unique<PageCatcher>(&pages_);
    for (const char* scheme : {"http", "https", "mailto", "file"})
      QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), catcher_.get(), "open");
    // A menu or a dialog a click brings up is closed: the next click is on
    // the window again.
    QObject::connect(&closer_, &QTimer::timeout, [] { CloseWhatOpened(); });
    closer_.start(50);
  }
  void TearDown() override {
    closer_.stop();
    for (const char* scheme : {"http", "https", "mailto", "file"})
      QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    ProgramWindow::TearDown();
    catcher_.reset();
  }
  static void CloseWhatOpened() {
    while (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) menu->close();
    if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        dialog != nullptr && qobject_cast<QMessageBox*>(dialog) == nullptr)
      dialog->reject();
  }

  // The word windows put away, as the learner leaves them between visits.
  void Tidy() {
    CloseWhatOpened();
    if (w->words.Form19.Loaded()) w->words.Form19.Hide();
    if (w->words.Form3.Loaded()) w->words.Form3.Park();
  }

  // Every control of `scope` (and what it holds) that answers the mouse,
  // shown, enabled and seen, clicked by the X server once each; before each
  // click the window is opened afresh by `open`. A click that runs another
  // control's handler fails the test.
  // `some`: the window must show at least one such control.
  void ClickEvery(const std::string& window, const std::function<void()>& open, const Control& scope,
                  bool some = true) {
    SCOPED_TRACE(window);
    ++Tally().windows;
    Tidy();
    open();
    Pump(300);
    ASSERT_TRUE(scope.IsShown()) << window << " is not shown";
    platform::ui::Form& form = *scope.form();
    std::vector<Ref> targets;
    for (const Control* c : form.AllControls()) {
      if (!c->IsVisual() || !c->IsShown() || !c->Enabled() || c->kind() == platform::ui::Kind::Form) continue;
      bool inside = false;
      for (const Control* p = c; p != nullptr && !inside; p = p->Parent()) inside = p == &scope;
      if (!inside && &scope != &form) continue;
      if (!HasClickHandler(*c)) continue;
      if (!AimAt(*host, *c)) {
        ++Tally().unaimed;
        std::printf("  %s: %s not seen, not clicked\n", window.c_str(), layout::testing::NameOf(*c).c_str());
        continue;
      }
      targets.push_back({&form, c->Name(), c->Index()});
    }
    if (some) {
      EXPECT_FALSE(targets.empty()) << window << " shows no control that answers the mouse";
    }
    for (const Ref& ref : targets) {
      Tidy();
      open();
      Pump(150);
      const Control* c = Find(ref);
      const std::string name =
          platform::ToUtf8(ref.name) + (ref.index >= 0 ? "(" + std::to_string(ref.index) + ")" : "");
      if (c == nullptr || !c->IsShown() || !c->Enabled()) {
        ADD_FAILURE() << window << ": " << name << " is not shown when the window is opened again";
        continue;
      }
      const Reach reach = ClickAndWatch(*host, *c, 100);
      ++Tally().clicks;
      EXPECT_TRUE(reach.aimed) << window << ": " << name << " is not seen when the window is opened again";
      EXPECT_EQ(reach.Fault(name), "") << window;
    }
    std::printf(
        "  %s: %zu controls clicked; so far %d windows, %d clicks, %d "
        "controls not seen\n",
        window.c_str(), targets.size(), Tally().windows, Tally().clicks, Tally().unaimed);
  }
  static Control* Find(const Ref& r) {
    if (r.index < 0) return r.form->find(r.name);
    platform::ui::ControlArrayBase* a = r.form->findArray(r.name);
    return a != nullptr && a->Exists(r.index) ? &a->at(r.index) : nullptr;
  }

  void Screen(int mode) {
    if (w->ModeIndex == mode) return;
    w->screens.TabImage_Click(mode);
    Pump(300);
    ASSERT_EQ(w->ModeIndex, mode);
  }
  // The first word of the sentence with a phonetic, looked up: the card.
  void ShowCard() {
    LookUpAWordWithAPhonetic();
    w->words.card.WordPictureSet();
  }

  std::size_t pages_ = 0;
  std::unique_ptr<PageCatcher> catcher_;
  QTimer closer_;
};

TEST_F(WindowClicks, ThePhoneticChartsSymbolsTakeTheirClicks) {
  auto& chart = w->words.Form19;
  ClickEvery(
      "the phonetic chart", [&] { chart.ShowChart(); }, chart);
}

TEST_F(WindowClicks, TheWordCardsControlsTakeTheirClicks) {
  ClickEvery(
      "the word card", [&] { ShowCard(); }, w->words.card.WordPicture);
}

TEST_F(WindowClicks, TheWholeTextsPanelsTakeTheirClicks) {
  ASSERT_NO_FATAL_FAILURE(Screen(app::screen::kWholeText));
  auto& ed = w->timingEditor;
  ClickEvery(
      "the timing panel",
      [&] {
        if (!ed.SenTimePanel.Visible()) ed.SetReadSound.RaiseClick();
      },
      ed.SenTimePanel);
  ed.SenTimePanel.setVisible(false);
  auto& ec = w->engineChoice;
  ClickEvery(
      "the engine panel",
      [&] {
        if (!ec.EngineChoicePanel.Visible()) ec.SelectPlayer.RaiseClick();
      },
      ec.EngineChoicePanel);
  ec.EngineChoicePanel.setVisible(false);
  auto& rd = w->reading;
  ClickEvery(
      "the note panel",
      [&] {
        if (!rd.NotePanel.Visible()) rd.SetAnnoShow();
      },
      rd.NotePanel);
  rd.NotePanelClose();
  ClickEvery(
      "the notebook import panel",
      [&] {
        if (!rd.NoteImportPanel.Visible()) rd.NotebookImport();
      },
      rd.NoteImportPanel);
}

TEST_F(WindowClicks, TheResultsPagesTakeTheirClicks) {
  auto& dc = w->dictation;
  w->WriteMode = 2;
  ASSERT_NO_FATAL_FAILURE(Screen(app::screen::kWordOrder));
  for (platform::ui::OptionButton* page : {&dc.Option1, &dc.Option2}) {
    ClickEvery(
        page == &dc.Option1 ? "the course results page" : "the lesson results page",
        [&] {
          if (!dc.ResultsPicture.Visible()) dc.ShowResults();
          Pump(200);
          if (!page->Value()) Click(*page);
        },
        dc.ResultsPicture);
    dc.ResultsPicture.setVisible(false);
  }
}

// The windows that show with nothing to click today: the mini window's word
// tooltip, and the two video player windows over the video screen. What
// comes to answer the mouse there is clicked too. The recorder window is
// driven by the record buttons and never shown.
TEST_F(WindowClicks, TheTooltipAndThePlayerWindowsAreVisitedAndTheRecorderStaysUnseen) {
  ShowCard();
  auto& tip = w->words.Form3;
  ClickEvery("the word tooltip", [&] { tip.FillAndShow(); }, tip, false);
  tip.Park();
  w->AudioRecorder.cmdReset_Click();
  Pump(200);
  ASSERT_TRUE(w->AudioRecorder.Loaded());
  const QWidget* recorder = host->widgetOf(w->AudioRecorder);
  EXPECT_TRUE(recorder == nullptr || !recorder->isVisible()) << "the recorder window shows";
  ASSERT_NO_FATAL_FAILURE(OpenFirstVideoLesson());
  ASSERT_NO_FATAL_FAILURE(Screen(app::screen::kVideo));
  ClickEvery("the main player window", [] {}, w->VoiceForm, false);
  if (w->VideoForm.IsShown()) ClickEvery("the video preview window", [] {}, w->VideoForm, false);
}

// The twelve screens as entered, where the sweep presses the buttons and
// links: every other control that answers the mouse (a speaker, a word, a
// picture, a panel's ground) lies where the pointer at its middle is over
// it, as the X server and the toolkit find the widget there. The pointer
// is only moved: nothing is pressed, so one screen is entered once.
//
// The window-wide arrays (Label1, IconImage, Picture7, Image10) share one
// handler among elements of every kind, most of which it lets be: they are
// left to the sweep, which presses those the pointer shows as links.
TEST_F(WindowClicks, OnEveryScreenWhatAnswersTheMouseLiesUnderThePointerAtItsMiddle) {
  // Besides the screens' own design cases: what lies under another window.
  const DesignCase kUnderWindows[] = {
      // The default engine's main player lies over the backup engine's display.
      {"DefaultPlayerOverBackupDisplay", "with the default engine", "Picture9", "covered", "VoiceForm"},
  };
  const std::set<platform::Str> kWindowWide = {u"Label1", u"IconImage", u"Picture7", u"Image10"};
  int looked = 0;
  for (int mode = app::screen::kWholeText; mode <= app::screen::kMini; ++mode) {
    SCOPED_TRACE("screen " + std::to_string(mode));
    if (mode == app::screen::kVideo) {
      ASSERT_NO_FATAL_FAILURE(OpenFirstVideoLesson());
    }
    if (mode == app::screen::kMini) {
      w->reading.MiniLabel_MouseDown();
      w->reading.MiniLabel_MouseUp();
    } else {
      if (mode == app::screen::kWordOrder || mode == app::screen::kFreeSpelling || mode == app::screen::kReverse)
        w->WriteMode = mode == app::screen::kWordOrder ? 2 : mode == app::screen::kFreeSpelling ? 1 : 5;
      w->screens.TabImage_Click(mode);
    }
    Pump(400);
    ASSERT_EQ(w->ModeIndex, mode);
    std::set<platform::Str> arrays;
    for (const Control* c : w->Form1.AllControls()) {
      if (!c->IsVisual() || !c->IsShown() || !c->Enabled() || c->kind() == platform::ui::Kind::Form) continue;
      if (!HasClickHandler(*c)) continue;
      if (c->InArray() && (kWindowWide.count(c->Name()) != 0 || !arrays.insert(c->Name()).second)) continue;
      const std::optional<QPoint> at = AimAt(*host, *c);
      if (!at) continue;
      ++looked;
      const Control* found = nullptr;
      for (QWidget* wd = ReachedAt(*at); wd != nullptr && found == nullptr; wd = wd->parentWidget())
        found = host->controlOf(wd);
      const std::string name = layout::testing::NameOf(*c);
      const std::string reached = found != nullptr ? layout::testing::NameOf(*found) : "nothing";
      std::vector<std::string> over;
      for (const Control* p = found; p != nullptr; p = p->Parent()) over.push_back(layout::testing::NameOf(*p));
      if (found != c && (MeantCovered(kScreenDesign, name, over) || MeantCovered(kUnderWindows, name, over))) continue;
      EXPECT_EQ(reached, name) << "screen " << mode << ": the pointer at the middle of " << name << " is over "
                               << reached;
    }
  }
  std::printf("  the twelve screens: %d controls that answer the mouse looked at\n", looked);
}

}  // namespace
}  // namespace programtest
