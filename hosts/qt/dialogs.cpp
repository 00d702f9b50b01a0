// Modal interaction: the message box, popup menus and the colour dialog. Each
// runs a nested event loop, so timers go on while the learner decides.
#include <QActionGroup>
#include <QApplication>
#include <QColorDialog>
#include <QCursor>
#include <QGuiApplication>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <cstdio>
#include <set>
#include <string>
#include <unordered_map>

#include "platform/ui/form.h"
#include "platform/ui/menu.h"
#include "platform/ui/textbox.h"
#include "qt/convert.h"
#include "qt/qt_host.h"
#include "qt/text.h"

namespace qthost {

using platform::ui::Menu;

namespace {

// Menu captions are exact: "&" is shown, not taken for a mnemonic.
QString MenuText(const platform::Str& caption) { return ToQ(caption).replace(QLatin1Char('&'), QStringLiteral("&&")); }

void Fill(QMenu& qmenu, const Menu& menu, std::unordered_map<QAction*, Menu*>& picks,
          std::unordered_set<const platform::ui::Control*>& live) {
  for (Menu* item : menu.Items()) {
    live.insert(item);
    if (!item->Visible()) continue;
    if (item->IsSeparator()) {
      qmenu.addSeparator();
      continue;
    }
    if (!item->Items().empty()) {
      QMenu* sub = qmenu.addMenu(MenuText(item->Caption()));
      sub->setEnabled(item->Enabled());
      Fill(*sub, *item, picks, live);
      continue;
    }
    QAction* a = qmenu.addAction(MenuText(item->Caption()));
    a->setEnabled(item->Enabled());
    if (item->Checked() || item->RadioLook()) {
      a->setCheckable(true);
      a->setChecked(item->Checked());
    }
    if (item->RadioLook()) {
      // A bullet instead of a tick: the look of an exclusive group. Each item
      // has a group of its own, so several bullets (or none) can show.
      auto* group = new QActionGroup(a);
      group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
      group->addAction(a);
    }
    picks[a] = item;
  }
}

// The edit menu's captions end in their access letter, "撤消(U)"; the letter
// picks the item from the keyboard, as it does in the system's menu.
QString EditMenuText(const platform::Str& caption) {
  QString t = MenuText(caption);
  const qsizetype open = t.lastIndexOf(QLatin1Char('('));
  if (open >= 0 && t.endsWith(QLatin1Char(')'))) t.insert(open + 1, QLatin1Char('&'));
  return t;
}

// A dialog's window, once closed, leaves the keyboard where it was before
// it opened. Without a window manager nothing hands the keyboard back to
// the window beneath, and the learner's keys would go nowhere.
class KeyboardComesBack {
 public:
  explicit KeyboardComesBack(QWidget* window) : window_(window) {}
  KeyboardComesBack(const KeyboardComesBack&) = delete;
  KeyboardComesBack& operator=(const KeyboardComesBack&) = delete;
  ~KeyboardComesBack() {
    if (window_ && window_->isVisible() && QApplication::activeWindow() != window_) window_->activateWindow();
  }

 private:
  QPointer<QWidget> window_;
};

}  // namespace

void ReportHandlerError(const char* where, const std::string& what) {
  std::fprintf(stderr, "tawei: error in %s: %s\n", where, what.c_str());
  static std::set<std::string> told;
  if (!told.insert(std::string(where) + "\n" + what).second) return;
  if (platform::Host* host = platform::CurrentHost())
    host->MessageBox(u"程序运行中出现错误，这一步没有完成，程序将继续运行。\n" + platform::FromUtf8(what), u"提示");
}

int QtHost::MessageBox(const platform::Str& text, const platform::Str& title) {
  QMessageBox box(QMessageBox::Information, title.empty() ? QGuiApplication::applicationName() : ToQ(title),
                  ViewText(text), QMessageBox::Ok, dialogParent());
  box.setTextFormat(Qt::PlainText);
  if (QAbstractButton* ok = box.button(QMessageBox::Ok)) ok->setText(QString::fromUtf8("确定"));
  const KeyboardComesBack back(box.parentWidget());
  if (messageShown) messageShown(text);
  box.exec();
  return 1;
}

Menu* QtHost::PopupMenu(platform::ui::Form& form, Menu& menu, std::optional<platform::ui::Point> at) {
  QWidget* window = ensureWidget(form);
  QMenu qmenu(window);
  std::unordered_map<QAction*, Menu*> picks;
  std::unordered_set<const platform::ui::Control*> live;
  Fill(qmenu, menu, picks, live);
  if (qmenu.isEmpty()) return nullptr;
  QPoint where = QCursor::pos();
  if (at && window) where = window->mapToGlobal(QPoint(px(at->x), px(at->y)));
  // Items a timer destroys while the menu is open are no longer picked.
  openPopups_.push_back(&live);
  QAction* chosen = qmenu.exec(where);
  openPopups_.erase(std::find(openPopups_.begin(), openPopups_.end(), &live));
  auto it = picks.find(chosen);
  if (it == picks.end() || !live.count(it->second)) return nullptr;
  return it->second;
}

std::optional<platform::ui::Color> QtHost::ChooseColor(platform::ui::Color initial) {
  QColorDialog dialog(ToQColor(initial), dialogParent());
  const KeyboardComesBack back(dialog.parentWidget());
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QColor c = dialog.selectedColor();
  if (!c.isValid()) return std::nullopt;
  return FromQColor(c);
}

void QtHost::showEditMenu(platform::ui::TextBox& target, QPoint global) {
  if (target.EditMenuItems().empty()) return;
  QPointer<QWidget> widget(widgetOf(target));
  // The menu first gives the box the focus: its commands act on the box with
  // the focus.
  if (!target.HasFocus() && target.CanFocus()) Guarded("GotFocus", [&] { target.SetFocus(); });
  // The box as it is now, or null once a handler has destroyed it.
  auto current = [&] { return widget ? dynamic_cast<platform::ui::TextBox*>(controlOf(widget)) : nullptr; };
  platform::ui::TextBox* box = current();
  if (!box) return;
  QMenu qmenu(widget->window());
  std::unordered_map<QAction*, platform::ui::EditCommand> picks;
  for (const platform::ui::EditMenuItem& item : box->EditMenuItems()) {
    if (item.separatorBefore) qmenu.addSeparator();
    QAction* a = qmenu.addAction(EditMenuText(item.caption));
    a->setEnabled(item.enabled);
    picks[a] = item.command;
  }
  if (qmenu.isEmpty()) return;
  QAction* chosen = qmenu.exec(global);
  // Timers ran while the menu was open: the box may be gone, or its text
  // changed (Edit checks again what the command may do now).
  if (chosen && (box = current())) Guarded("Edit", [&] { box->Edit(picks.at(chosen)); });
}

}  // namespace qthost
