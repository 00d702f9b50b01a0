#include "sweep.h"

#include <QAction>
#include <QColorDialog>
#include <QCursor>
#include <QDesktopServices>
#include <QDialog>
#include <QElapsedTimer>
#include <QMenu>
#include <QUrl>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "../../layout/shown_controls.h"
#include "design_cases.h"
#include "lesson/book_table.h"
#include "picture_check.h"
#include "program_env.h"
#include "reach.h"
#include "sample_texts.h"
#include "scratch_folder.h"
#include "sweep_cases.h"
#include "sweep_pages.h"

namespace programtest {

namespace screen = app::screen;
using platform::ui::Control;
using platform::ui::Kind;
using platform::ui::Menu;

namespace {

// What a step is given to show its effect: the handlers' own one-shot
// timers (a tip, a deferred focus) run within it.
constexpr int kSettleMs = 200;
// A notice a press shows on the window lies this close to what was pressed.
constexpr int kNearPx = 80;
// What a screen entered for its first picture is given: its deferred focus
// comes after a second.
constexpr int kFirstMs = 1100;
// What entering a screen is given to settle.
constexpr int kEnterMs = 150;
// The popup is up and painted before the sweep reaches into it.
constexpr int kMenuDelayMs = 40;

// With TAWEI_SWEEP_TRACE set, each step is written out as it starts.
void Trace(const std::string& what) {
  static const bool on = std::getenv("TAWEI_SWEEP_TRACE") != nullptr;
  if (!on) return;
  std::printf("  sweep: %s\n", what.c_str());
  std::fflush(stdout);
}

std::string Caption(const Menu& m) { return platform::ToUtf8(m.Caption()); }

// The item's place among its parent's items as the popup shows them (the
// hidden ones leave no row), from the top menu down.
std::vector<int> RowsTo(const Menu& item) {
  std::vector<int> rows;
  for (const Menu* m = &item; m->ParentMenu() != nullptr; m = m->ParentMenu()) {
    int row = 0;
    for (const Menu* sibling : m->ParentMenu()->Items()) {
      if (sibling == m) break;
      if (sibling->Visible()) ++row;
    }
    rows.insert(rows.begin(), row);
  }
  return rows;
}

// The item can be reached: it and every submenu above it shown and enabled.
bool Reachable(const Menu& item) {
  for (const Menu* m = &item; m->ParentMenu() != nullptr; m = m->ParentMenu())
    if (!m->Visible() || !m->Enabled() || m->IsSeparator()) return false;
  return true;
}

std::string PathOf(const Menu& item) {
  std::string path;
  for (const Menu* m = &item; m != nullptr; m = m->ParentMenu())
    path = (m->ParentMenu() == nullptr ? platform::ToUtf8(m->Name()) : Caption(*m)) + (path.empty() ? "" : " > ") + path;
  return path;
}

// Every item that may be offered: the handler that pops a menu up shows
// and hides some of its items first.
void Leaves(const Menu& m, std::vector<Ref>& out) {
  for (const Menu* item : m.Items()) {
    if (item->IsSeparator()) continue;
    if (!item->Items().empty())
      Leaves(*item, out);
    else
      out.push_back({item->Name(), item->Index()});
  }
}

// The item's array, when its handler keeps one mark among the elements.
platform::ui::ControlArray<Menu>* GroupOf(platform::ui::Form& menus, const Menu& item) {
  return item.InArray() ? menus.findArrayAs<Menu>(item.Name()) : nullptr;
}

bool SamePicture(const QImage& a, const QImage& b, const std::vector<QRect>& ignore) {
  if (a.size() != b.size()) return false;
  if (ignore.empty()) return a == b;
  for (int y = 0; y < a.height(); ++y) {
    const auto* ra = reinterpret_cast<const QRgb*>(a.constScanLine(y));
    const auto* rb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
    for (int x = 0; x < a.width(); ++x)
      if (ra[x] != rb[x] &&
          std::none_of(ignore.begin(), ignore.end(), [&](const QRect& r) { return r.contains(x, y); }))
        return false;
  }
  return true;
}


// A host that counts the readings and sounds begun: the timers that poll a
// sentence, a word sound or the video while they play.
class CountingHost : public qthost::QtHost {
 public:
  explicit CountingHost(size_t* sounds) : sounds_(sounds) {}
  void ArmTimer(platform::ui::Timer& t, int intervalMs) override {
    const std::string name = layout::testing::NameOf(t);
    if (name == "ReadTimer" || name == "VideoTimer" || name == "Timer25(6)") ++*sounds_;
    QtHost::ArmTimer(t, intervalMs);
  }

 private:
  size_t* sounds_;
};

// The learner's files as the library made them: each screen starts on them,
// and so does each start made to undo a step (a key sentence marked, a
// notebook written, a results file cleared).
const char* const kDataFolders[] = {"Book", "SETTING"};

std::filesystem::path& Snapshot() {
  static std::filesystem::path snapshot;
  return snapshot;
}

void KeepOrRestoreFiles() {
  namespace fs = std::filesystem;
  const fs::path library = LibraryFolder();
  fs::path& snapshot = Snapshot();
  if (snapshot.empty()) {
    snapshot = sample::MakeScratchFolder("program-sweep-files");
    for (const char* folder : kDataFolders)
      fs::copy(library / folder, snapshot / folder, fs::copy_options::recursive);
    return;
  }
  for (const char* folder : kDataFolders) {
    fs::remove_all(library / folder);
    fs::copy(snapshot / folder, library / folder, fs::copy_options::recursive);
  }
}

}  // namespace

SweepTally& Tally() {
  static SweepTally tally;
  return tally;
}

void SweepWindow::SetUp() {
  // A steady caret: two screenshots of an unchanged window are the same.
  QApplication::setCursorFlashTime(0);
  KeepOrRestoreFiles();
  ProgramWindow::SetUp();
  if (IsSkipped()) return;
  pageCatcher_ = new PageCatcher(&pages_);
  for (const char* scheme : {"http", "https", "mailto", "file"})
    QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), pageCatcher_, "open");
  // A menu no step walks (a press that pops one up) and a dialog other than
  // a message box are closed and counted: each is what the step did.
  QObject::connect(&closer_, &QTimer::timeout, [this] {
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()); menu != nullptr && !walking_) {
      ++menus_;
      while (auto* open = qobject_cast<QMenu*>(QApplication::activePopupWidget())) open->close();
    }
    if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        dialog != nullptr && qobject_cast<QMessageBox*>(dialog) == nullptr) {
      ++dialogs_;
      dialog->reject();
    }
  });
  closer_.start(50);
}

std::unique_ptr<qthost::QtHost> SweepWindow::MakeHost() { return std::make_unique<CountingHost>(&sounds_); }

void SweepWindow::Silence() {
  w->repeat.ReadTimer.setEnabled(false);
  w->videoMode.VideoTimer.setEnabled(false);
  for (int screen = 1; screen <= screen::kMini; ++screen)
    if (platform::ui::Timer* t = w->repeat.FollowUpTimer(screen)) t->setEnabled(false);
  w->engine.VoicePause();
}

void DropKeptFiles() {
  std::error_code ignored;
  if (!Snapshot().empty()) std::filesystem::remove_all(Snapshot(), ignored);
}

void SweepWindow::TearDown() {
  if (mode_ != 0 && !HasFatalFailure()) TellSkipped();
  closer_.stop();
  for (const char* scheme : {"http", "https", "mailto", "file"}) QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
  delete pageCatcher_;
  pageCatcher_ = nullptr;
  ProgramWindow::TearDown();
}

platform::ui::Control* SweepWindow::Find(const Ref& r) const {
  for (platform::ui::Form* f : {&w->Form1, &w->Form2}) {
    if (r.index < 0) {
      if (Control* c = f->find(r.name)) return c;
    } else if (platform::ui::ControlArrayBase* a = f->findArray(r.name)) {
      if (a->Exists(r.index)) return &a->at(r.index);
    }
  }
  return nullptr;
}

void SweepWindow::ClickControl(const Control& c, Qt::MouseButton button) {
  QWidget* widget = host->widgetOf(c);
  ASSERT_NE(widget, nullptr) << layout::testing::NameOf(c) << " has no widget";
  // A learner clicks only what shows: a click sent to a hidden control
  // would judge a path no learner can take.
  ASSERT_TRUE(widget->isVisible()) << layout::testing::NameOf(c) << " is not shown on this screen";
  // The pointer goes there first: what the program places at the pointer
  // (a popup menu, the word card) goes where a learner's click puts it.
  QCursor::setPos(widget->mapToGlobal(widget->rect().center()));
  QTest::mouseClick(widget, button, {}, widget->rect().center());
}

void SweepWindow::Settle(int ms) { Pump(ms); }

void SweepWindow::Enter() {
  if (mode_ == screen::kMini) {
    if (w->ModeIndex != screen::kMini) {
      w->reading.MiniLabel_MouseDown();
      w->reading.MiniLabel_MouseUp();
    }
  } else {
    if (mode_ == screen::kVideo && !lesson::IsVideoLesson(w->CurrentBook, w->CurrentLesson)) OpenFirstVideoLesson();
    // The sentence shown afresh: what a press revealed on it goes.
    w->CurrentSenIndex = 1;
    w->lessons.ShowSentence();
    if (mode_ == 4 || mode_ == 7 || mode_ == 11) w->WriteMode = mode_ == 4 ? 2 : mode_ == 7 ? 1 : 5;
    w->screens.TabImage_Click(mode_);
    // The test mode, as its item sets it.
    if (test_ && w->WriteTestMode != 1) w->settingsMenus.PenStudySet[1].Pick();
  }
  Settle(kEnterMs);
  Silence();
  ASSERT_EQ(w->ModeIndex, mode_) << "the screen was not entered";
}

void SweepWindow::Restart() {
  ++Tally().restarts;
  StopProgram();
  KeepOrRestoreFiles();
  StartProgram(400);
  Enter();
  Settle(kSettleMs);
  Silence();
  first_ = Now();
}

SweepWindow::State SweepWindow::Now() {
  State s;
  s.shot = GrabWindow(*host, w->Form1);
  s.messages = messages.size();
  s.dialogs = dialogs_;
  s.menus = menus_;
  s.pages = pages_;
  s.sounds = sounds_;
  s.clipboard = host->ClipboardText();
  // What the model shows, seen or not (a panel open under another).
  for (const Control* c : w->Form1.AllControls())
    if (c->IsVisual() && c->IsShown()) s.shown += layout::testing::NameOf(*c) + ";";
  QWidget* window = host->widgetOf(w->Form1);
  // Minimised or not: without a window manager nothing else shows it.
  s.windows = "state " + std::to_string(window->windowState().toInt()) + ";";
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top->isVisible() && top != window && qobject_cast<QMenu*>(top) == nullptr) {
      const QRect g = top->geometry();
      s.windows += top->objectName().toStdString() + "@" + std::to_string(g.x()) + "," + std::to_string(g.y()) + " " +
                   std::to_string(g.width()) + "x" + std::to_string(g.height()) + ";";
    }
  return s;
}

std::vector<QRect> SweepWindow::MovingPictures() const {
  // The video's own picture changes as it plays.
  std::vector<QRect> out;
  const QWidget* window = host->widgetOf(w->Form1);
  for (platform::ui::Form* player : {&w->VoiceForm, &w->VideoForm})
    if (const QWidget* p = host->widgetOf(*player); p != nullptr && p->isVisible())
      out.push_back(QRect(window->mapFromGlobal(p->mapToGlobal(QPoint(0, 0))), p->size()));
  return out;
}

std::string SweepWindow::Change(const State& before, const State& after) const {
  std::string out;
  auto add = [&](const std::string& what) { out += (out.empty() ? "" : ", ") + what; };
  if (!SamePicture(before.shot, after.shot, {})) add("the window's pixels");
  if (after.messages > before.messages) add("a message");
  if (after.dialogs > before.dialogs) add("a dialog");
  if (after.menus > before.menus) add("a menu");
  if (after.pages > before.pages) add("a page opened");
  if (after.sounds > before.sounds) add("a reading or sound");
  if (after.clipboard != before.clipboard) add("the clipboard");
  if (after.windows != before.windows) add("another window");
  return out;
}

void SweepWindow::Tell(const std::string& control, const std::string& check, const std::string& detail) {
  const std::string key = control + " " + check;
  if (!told_.insert(key).second) return;
  // The window as the fault was seen, kept once a step.
  const std::string shot = "sweep-" + std::to_string(mode_) + "-" + std::to_string(steps_) + ".png";
  if (kept_ != steps_) {
    kept_ = steps_;
    GrabWindow(*host, w->Form1).save(QString::fromStdString(std::string(TAWEI_ARTIFACT_DIR) + "/" + shot), "PNG");
  }
  ADD_FAILURE() << "screen " << mode_ << ", " << step_ << ": " << control << ": " << check << " (" << detail
                << "), seen in artifacts/" << shot;
}

void SweepWindow::Judge() {
  QElapsedTimer clock;
  clock.start();
  struct Told {
    QElapsedTimer& c;
    ~Told() { Trace("  judged in " + std::to_string(c.elapsed()) + " ms"); }
  } told{clock};
  const QImage shot = GrabWindow(*host, w->Form1);
  if (shot.isNull()) {
    Tell("Form1", "unreadable", "the X server gives no picture of the window");
    return;
  }
  int judged = 0;
  const Control* only = mode_ == screen::kMini ? &w->reading.MiniModePicture : nullptr;
  for (const ScreenFault& f : CheckScreen(*host, w->Form1, shot, kScreenDesign, only, &judged, &Tally().captions))
    Tell(f.control, f.check, f.detail);
  for (const ScreenFault& f : CheckPictures(*host, w->Form1, shot, kScreenDesign, only)) Tell(f.control, f.check, f.detail);
  Tally().judged += judged;
}

bool SweepWindow::AsEntered() {
  const State now = Now();
  return now.windows == first_.windows && now.shown == first_.shown &&
         SamePicture(now.shot, first_.shot, MovingPictures());
}

void SweepWindow::FirstPictureAgain() {
  QElapsedTimer clock;
  clock.start();
  struct Told {
    QElapsedTimer& c;
    ~Told() { Trace("  undone in " + std::to_string(c.elapsed()) + " ms"); }
  } told{clock};
  if (AsEntered()) return;
  Enter();
  if (AsEntered()) return;
  // What the entry started may take a moment longer.
  Settle(kSettleMs);
  if (AsEntered()) return;
  Trace("  restart");
  Restart();
}

void SweepWindow::Pick(const Opener& opener, const Ref& ref) {
  // In a test only what practice did not offer is picked.
  const std::string key = platform::ToUtf8(opener.menu) + " " + platform::ToUtf8(ref.name) + "(" +
                          std::to_string(ref.index) + ")";
  if (test_ && picked_.count(key) != 0) return;
  if (Find(ref) == nullptr) {
    skipped_.emplace(key, key + ", gone from the menu window");
    return;
  }
  if (opener.prepare) {
    opener.prepare();
    Settle(kSettleMs);
  }
  Silence();
  const State early = Now();
  // Taken as the menu shows: the handler that pops it up words and hides
  // some of its items first.
  bool popped = false, offered = false, picked = false;
  std::string path;
  int marked = -1;
  bool checked = false;
  platform::Str caption;
  QTimer walker;
  walker.setSingleShot(true);
  QObject::connect(&walker, &QTimer::timeout, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (menu == nullptr) return;
    popped = true;
    JudgeMenu(*menu);
    // Any menu after this one is the program's own doing.
    walking_ = false;
    auto* item = dynamic_cast<Menu*>(Find(ref));
    offered = item != nullptr && Reachable(*item) && item->Enabled() && item->Visible();
    if (offered) {
      path = PathOf(*item);
      checked = item->Checked();
      caption = item->Caption();
      if (auto* group = GroupOf(w->Form2, *item))
        for (int k = 0; k <= group->UBound(); ++k)
          if (group->Exists(k) && (*group)[k].Checked()) marked = marked < 0 ? k : -2;
      const std::vector<int> rows = RowsTo(*item);
      for (size_t k = 0; k < rows.size(); ++k) {
        const QList<QAction*> actions = menu->actions();
        if (rows[k] >= actions.size()) break;
        QAction* a = actions[rows[k]];
        menu->setActiveAction(a);
        if (k + 1 == rows.size()) {
          // Taken with the keyboard: a menu that a press popped up lets
          // the release of that press go by, and the mouse is still down.
          QTest::keyClick(menu, Qt::Key_Return);
          picked = true;
          return;
        }
        QTest::keyClick(menu, Qt::Key_Right);
        menu = a->menu();
        if (menu == nullptr || !menu->isVisible()) break;
        JudgeMenu(*menu);
      }
    }
    // Not offered now, or not where the menu's model puts it.
    walking_ = false;
    while (auto* open = qobject_cast<QMenu*>(QApplication::activePopupWidget())) open->close();
  });
  walking_ = true;
  const size_t menusBefore = menus_;
  walker.start(kMenuDelayMs);
  opener.open();
  if (!popped) {
    walker.stop();
    step_ = opener.how;
    Tell(opener.how, "no menu", "the input that opens " + platform::ToUtf8(opener.menu) + " brought no menu up");
    // A learner tries once more.
    walker.start(kMenuDelayMs);
    opener.open();
  }
  walker.stop();
  walking_ = false;
  if (!offered) {
    // Told at the screen's end, unless a later pass picks it or it is
    // not offered there by design.
    const auto* item = dynamic_cast<const Menu*>(Find(ref));
    skipped_.emplace(key, item != nullptr ? PathOf(*item) : key);
    Trace("  not offered: " + skipped_[key]);
    FirstPictureAgain();
    return;
  }
  ++Tally().picks;
  ++steps_;
  picked_.insert(key);
  step_ = (test_ ? "in a test, " : "") + opener.how + ": " + path;
  Trace(step_);
  // A menu that came up after the pick is told on its own, not taken for
  // what the pick did.
  State before = early;
  if (menus_ > menusBefore) {
    Tell(opener.how, "menu again", "another menu came up after the pick, and was closed");
    before.menus += menus_ - menusBefore;
  }
  if (!picked) {
    Tell(step_, "not picked", "the item's row was not found in the menu shown");
    FirstPictureAgain();
    return;
  }
  Settle(kSettleMs);
  Judge();
  const State after = Now();
  const std::string change = Change(before, after);
  Trace("  changed: " + change);
  // The choice already made, chosen again, changes nothing.
  if (change.empty()) {
    ++Tally().unchanged;
    const bool chosenAgain = ref.index >= 0 && marked == ref.index;
    if (!chosenAgain && !MeantUnchanged(mode_, step_))
      Tell(step_, "unchanged", "the pick changed nothing the learner can see or hear");
  }
  // The setting set back: the mark the group had, or the toggle picked again
  // (what changed nothing takes no time to settle back).
  if (auto* again = dynamic_cast<Menu*>(Find(ref))) {
    auto* group = GroupOf(w->Form2, *again);
    if (group != nullptr && marked >= 0 && marked != ref.index && group->Exists(marked)) {
      (*group)[marked].Pick();
    } else if (again->Checked() != checked || again->Caption() != caption) {
      again->Pick();
    }
    if (!change.empty()) Settle(100);
  }
  FirstPictureAgain();
}

void SweepWindow::JudgeMenu(const QMenu& menu) {
  // The same menu showing the same items is judged once a screen.
  std::string key = menu.objectName().toStdString();
  for (const QAction* a : menu.actions())
    if (a->isVisible()) key += "|" + a->text().toStdString() + (a->isEnabled() ? "" : " (off)");
  if (!menusJudged_.insert(key).second) return;
  // Painted on the X server before its pixels are read; the popup is being
  // walked on purpose meanwhile.
  const bool walking = walking_;
  walking_ = true;
  if (QTest::qWaitForWindowExposed(const_cast<QMenu*>(&menu), 1000)) {
    QTest::qWait(kMenuDelayMs);
    for (const ScreenFault& f : CheckMenu(menu, &Tally().captions)) Tell(f.control, f.check, f.detail);
  }
  walking_ = walking;
}

void SweepWindow::TellSkipped() {
  const std::string step = step_;
  for (const auto& [key, path] : skipped_) {
    if (picked_.count(key) != 0 || NotOffered(mode_, path)) continue;
    step_ = "after every pass over the screen";
    Tell(path, "not offered",
         "the sweep found the item hidden or disabled whenever its menu showed, and sweep_cases.h does not say why");
  }
  step_ = step;
}

void SweepWindow::WalkMenu(const Opener& opener) {
  std::vector<Ref> items;
  Leaves(w->menuWindow.Item(opener.menu), items);
  for (const Ref& r : items) {
    Pick(opener, r);
    if (HasFatalFailure()) return;
  }
}

std::vector<Ref> SweepWindow::Buttons() {
  std::vector<Ref> out;
  const QWidget* window = host->widgetOf(w->Form1);
  const Control* only = mode_ == screen::kMini ? &w->reading.MiniModePicture : nullptr;
  for (const Control* c : w->Form1.AllControls()) {
    if (!c->IsVisual() || !c->IsShown() || !c->Enabled()) continue;
    if (only != nullptr) {
      bool inside = false;
      for (const Control* p = c; p != nullptr; p = p->Parent()) inside = inside || p == only;
      if (!inside) continue;
    }
    // A button, or anything the pointer shows as a link: the learner
    // presses it, whether or not the program answers.
    const bool button = c->kind() == Kind::Button || c->kind() == Kind::CheckBox || c->kind() == Kind::OptionButton;
    constexpr int kHandPointer = 99;
    if (!button && c->MousePointer() != kHandPointer) continue;
    const QWidget* widget = host->widgetOf(*c);
    if (widget == nullptr || !widget->isVisible()) continue;
    const QRect r(widget->mapTo(window, QPoint(0, 0)), widget->size());
    if ((r & window->rect()).isEmpty()) continue;
    const std::string name = layout::testing::NameOf(*c);
    if (NotPressed(mode_, name)) continue;
    // The words of a sentence share one handler and one pointer: the first
    // stands for the rest.
    if (!button && c->InArray() && std::any_of(out.begin(), out.end(), [&](const Ref& r) { return r.name == c->Name(); }))
      continue;
    out.push_back({c->Name(), c->Index()});
  }
  return out;
}

void SweepWindow::Press(const Ref& ref) {
  Control* c = Find(ref);
  if (c == nullptr || !c->IsShown() || !c->Enabled()) return;  // not offered now
  QWidget* widget = host->widgetOf(*c);
  QWidget* window = host->widgetOf(w->Form1);
  if (widget == nullptr || !widget->isVisible()) return;
  const QRect r = QRect(widget->mapTo(window, QPoint(0, 0)), widget->size()) & window->rect();
  if (r.isEmpty()) return;
  const std::string name = layout::testing::NameOf(*c);
  step_ = "press " + name + (c->Caption().empty() ? "" : " \"" + platform::ToUtf8(c->Caption()) + "\"");
  Trace(step_);
  // Out of sight (under a page laid over its own): the checker's to judge.
  if (!AimAt(*host, *c)) {
    Trace("  not pressed: nothing of it is seen");
    return;
  }
  ++Tally().presses;
  ++steps_;
  Silence();
  const State before = Now();
  const std::set<const Control*> notices = ShownNotices();
  // A real click where the learner sees it: a control over it that takes
  // the click away is a fault of its own, and what the click did then is
  // not the press's doing.
  const Reach reach = ClickAndWatch(*host, *c, 0);
  if (const std::string fault = reach.Fault(name); !fault.empty()) {
    // Where the design lays another control over it, the click is that one's.
    if (MeantCovered(kScreenDesign, name, reach.over))
      Trace("  under " + reach.over.front() + " by design");
    else
      Tell(name, "unreached", fault);
    Settle(kSettleMs);
    FirstPictureAgain();
    return;
  }
  const std::string reached = reach.raised.empty() ? "nothing" : reach.raised.front();
  Settle(kSettleMs);
  Judge();
  // A tip or notice the press brings up on the window, outside the screen's
  // own page (where the screen's banners and tips have their places), answers
  // it beside what was pressed.
  const platform::ui::Control* page = w->screens.Panel(mode_);
  auto onPage = [page](const Control* n) {
    for (const Control* p = n; p != nullptr; p = p->Parent())
      if (p == page) return true;
    return false;
  };
  for (const Control* n : ShownNotices())
    if (notices.count(n) == 0 && w->ModeIndex == mode_ && !onPage(n))
      if (const QWidget* nw = host->widgetOf(*n); nw != nullptr && !r.isEmpty()) {
        const QRect at(nw->mapTo(window, QPoint(0, 0)), nw->size());
        const int gap = std::max({at.left() - r.right(), r.left() - at.right(), at.top() - r.bottom(),
                                  r.top() - at.bottom(), 0});
        if (gap > kNearPx)
          Tell(layout::testing::NameOf(*n), "far",
               "shown " + std::to_string(gap) + " px from " + name + ", at " + std::to_string(at.x()) + "," +
                   std::to_string(at.y()));
      }
  const State after = Now();
  const std::string change = Change(before, after);
  Trace("  changed: " + change);
  if (change.empty()) {
    ++Tally().unchanged;
    if (!MeantUnchanged(mode_, step_))
      Tell(step_, "unchanged", "the press changed nothing the learner can see or hear; the click reached " + reached);
  }
  FirstPictureAgain();
}

std::set<const Control*> SweepWindow::ShownNotices() const {
  std::set<const Control*> out;
  auto& notices = w->screens.Picture7;
  for (int i : notices.Indexes())
    if (notices[i].IsShown() && notices[i].Width() > 0 && notices[i].Height() > 0) out.insert(&notices[i]);
  return out;
}

void SweepWindow::Path(int mode, const std::string& step, const std::function<void()>& act,
                       const std::string& screenshot) {
  mode_ = mode;
  told_.clear();
  // Each path starts on a program started afresh.
  if (paths_++ > 0) {
    StopProgram();
    KeepOrRestoreFiles();
    StartProgram(400);
  }
  Enter();
  if (HasFatalFailure()) return;
  Settle(kSettleMs);
  ++Tally().paths;
  step_ = step;
  Trace(step_);
  act();
  Settle(kSettleMs);
  Judge();
  KeepScreenshot(screenshot);
}

bool SweepWindow::Begin(const std::string& step) {
  Enter();
  if (HasFatalFailure()) return false;
  // The screen's own first moments (a deferred focus) are over.
  Settle(kFirstMs);
  Silence();
  first_ = Now();
  step_ = step;
  Judge();
  return true;
}

void SweepWindow::SweepScreen(int mode, const std::vector<Opener>& openers) {
  mode_ = mode;
  told_.clear();
  picked_.clear();
  skipped_.clear();
  menusJudged_.clear();
  steps_ = 0;
  kept_ = -1;
  if (!Begin("entered")) return;
  KeepScreenshot("sweep-" + std::to_string(mode) + ".png");
  for (const Opener& o : openers) {
    WalkMenu(o);
    if (HasFatalFailure()) return;
  }
  for (const Ref& b : Buttons()) {
    Press(b);
    if (HasFatalFailure()) return;
  }
}

void SweepWindow::SweepInTest(int mode, const std::vector<Opener>& openers) {
  test_ = true;
  mode_ = mode;
  steps_ = 0;
  kept_ = -1;
  if (!Begin("entered in a test")) return;
  for (const Opener& o : openers) {
    WalkMenu(o);
    if (HasFatalFailure()) return;
  }
  test_ = false;
}

}  // namespace programtest
