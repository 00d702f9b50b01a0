#include "qt/tree.h"

#include <deque>
#include <utility>

#include <QBrush>
#include <QFont>
#include <QList>
#include <QTreeWidgetItem>

#include "platform/ui/treeview.h"
#include "qt/convert.h"
#include "qt/widgets.h"

namespace qthost {

using platform::ui::TreeNode;

namespace {

// The brushes of the colours items take. Nearly every node of the course
// tree has the same two colours, so each brush is made once and shared.
class Brushes {
 public:
  const QBrush& Of(platform::ui::Color color) {
    for (const auto& [c, brush] : made_)
      if (c == color) return brush;
    made_.emplace_back(color, QBrush(ToQColor(color)));
    return made_.back().second;
  }

 private:
  std::deque<std::pair<platform::ui::Color, QBrush>> made_;
};

// Brings an item's text, colours and font up to its node; what is unchanged
// since the last call costs nothing.
void SyncItem(TreeWidget::NodeState& s, const QFont& normal, const QFont& bold, Brushes& brushes) {
  const TreeNode& n = *s.node;
  if (s.fresh || s.text != n.Text()) {
    s.text = n.Text();
    s.item->setText(0, ToQ(n.Text()));
  }
  if (s.fresh || s.fore != n.ForeColor()) {
    s.fore = n.ForeColor();
    s.item->setForeground(0, brushes.Of(n.ForeColor()));
  }
  if (s.fresh || s.back != n.BackColor()) {
    s.back = n.BackColor();
    s.item->setBackground(0, brushes.Of(n.BackColor()));
  }
  if (s.fresh || s.bold != n.Bold()) {
    s.bold = n.Bold();
    s.item->setFont(0, n.Bold() ? bold : normal);
  }
}

}  // namespace

void SyncTree(TreeWidget& w, const platform::ui::TreeView& tree) {
  auto& state = w.state;
  const int count = tree.Count();
  bool rebuild = count < static_cast<int>(state.size());
  for (size_t i = 0; !rebuild && i < state.size(); ++i) rebuild = state[i].node != &tree.Node(static_cast<int>(i) + 1);
  if (rebuild) {
    w.clear();
    state.clear();
  }
  const QFont normal = w.font();
  QFont bold = normal;
  bold.setBold(true);
  Brushes brushes;

  // A tree built from nothing (the course tree at start-up: thousands of
  // lessons) is put together away from the widget and handed over in one
  // insertion; item by item, every insertion and every setting of a text or
  // colour would be announced to the view.
  const bool fromNothing = state.empty();
  QList<QTreeWidgetItem*> roots;
  // New nodes, in the order they were added: a node's parent is older, so its
  // item is already there. Its place among its siblings counts the older ones.
  for (int i = static_cast<int>(state.size()) + 1; i <= count; ++i) {
    const TreeNode& node = tree.Node(i);
    auto* item = new QTreeWidgetItem;
    item->setData(0, Qt::UserRole, i);
    TreeWidget::NodeState s;
    s.node = &node;
    s.item = item;
    if (fromNothing) {
      SyncItem(s, normal, bold, brushes);
      s.fresh = false;  // a new item is collapsed: the pass below expands it if need be
    }
    const auto& siblings = node.Parent() ? node.Parent()->ChildNodes() : tree.Roots();
    QTreeWidgetItem* parentItem = node.Parent() ? state[node.Parent()->Index() - 1].item : nullptr;
    int pos = 0;
    if (!siblings.empty() && siblings.back() == &node) {
      pos = parentItem ? parentItem->childCount() : (fromNothing ? roots.size() : w.topLevelItemCount());
    } else {
      for (const TreeNode* sib : siblings) {
        if (sib == &node) break;
        if (sib->Index() < i) ++pos;
      }
    }
    if (parentItem) parentItem->insertChild(pos, item);
    else if (fromNothing) roots.insert(pos, item);
    else w.insertTopLevelItem(pos, item);
    state.push_back(std::move(s));
  }
  if (fromNothing && !roots.isEmpty()) w.insertTopLevelItems(0, roots);

  for (auto& s : state) {
    SyncItem(s, normal, bold, brushes);
    // Only an item in the widget can be expanded. The widget's own state is
    // asked only of items with children: asking is slow, and a lesson has
    // nothing to open.
    const bool expanded = s.node->Expanded();
    if (s.fresh || s.expanded != expanded || (s.item->childCount() > 0 && s.item->isExpanded() != expanded)) {
      s.expanded = expanded;
      s.item->setExpanded(expanded);
    }
    s.fresh = false;
  }
  const TreeNode* sel = tree.SelectedItem();
  QTreeWidgetItem* want = sel && sel->Index() <= static_cast<int>(state.size()) ? state[sel->Index() - 1].item : nullptr;
  if (w.currentItem() != want || (want && !want->isSelected())) {
    if (want) {
      w.setCurrentItem(want);
      w.scrollToItem(want);
    } else {
      w.clearSelection();
      w.setCurrentItem(nullptr);
    }
  }
}

}  // namespace qthost
