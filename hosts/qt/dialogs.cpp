// Modal interaction: the message box, popup menus and the colour dialog. Each
// runs a nested event loop, so timers go on while the learner decides.
#include <QActionGroup>
#include <QColorDialog>
#include <QCursor>
#include <QGuiApplication>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <unordered_map>

#include "platform/ui/form.h"
#include "platform/ui/menu.h"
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

}  // namespace

int QtHost::MessageBox(const platform::Str& text, const platform::Str& title) {
  QMessageBox box(QMessageBox::Information, title.empty() ? QGuiApplication::applicationName() : ToQ(title),
                  ViewText(text), QMessageBox::Ok, dialogParent());
  box.setTextFormat(Qt::PlainText);
  if (QAbstractButton* ok = box.button(QMessageBox::Ok)) ok->setText(QString::fromUtf8("确定"));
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
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QColor c = dialog.selectedColor();
  if (!c.isValid()) return std::nullopt;
  return FromQColor(c);
}

}  // namespace qthost
