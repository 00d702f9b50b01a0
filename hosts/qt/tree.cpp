#include "qt/tree.h"

#include "platform/ui/treeview.h"
#include "qt/convert.h"
#include "qt/widgets.h"

namespace qthost {

using platform::ui::TreeNode;

void SyncTree(TreeWidget& w, const platform::ui::TreeView& tree) {
  auto& state = w.state;
  const int count = tree.Count();
  bool rebuild = count < static_cast<int>(state.size());
  for (size_t i = 0; !rebuild && i < state.size(); ++i) rebuild = state[i].node != &tree.Node(static_cast<int>(i) + 1);
  if (rebuild) {
    w.clear();
    state.clear();
  }
  // New nodes, in the order they were added: a node's parent is older, so its
  // item is already there. Its place among its siblings counts the older ones.
  for (int i = static_cast<int>(state.size()) + 1; i <= count; ++i) {
    const TreeNode& node = tree.Node(i);
    auto* item = new QTreeWidgetItem;
    item->setData(0, Qt::UserRole, i);
    const auto& siblings = node.Parent() ? node.Parent()->ChildNodes() : tree.Roots();
    QTreeWidgetItem* parentItem = node.Parent() ? state[node.Parent()->Index() - 1].item : nullptr;
    int pos = 0;
    if (!siblings.empty() && siblings.back() == &node) {
      pos = parentItem ? parentItem->childCount() : w.topLevelItemCount();
    } else {
      for (const TreeNode* s : siblings) {
        if (s == &node) break;
        if (s->Index() < i) ++pos;
      }
    }
    if (parentItem) parentItem->insertChild(pos, item);
    else w.insertTopLevelItem(pos, item);
    TreeWidget::NodeState s;
    s.node = &node;
    s.item = item;
    state.push_back(s);
  }
  QFont bold = w.font();
  bold.setBold(true);
  for (auto& s : state) {
    const TreeNode& n = *s.node;
    if (s.fresh || s.text != n.Text()) {
      s.text = n.Text();
      s.item->setText(0, ToQ(n.Text()));
    }
    if (s.fresh || s.fore != n.ForeColor()) {
      s.fore = n.ForeColor();
      s.item->setForeground(0, ToQColor(n.ForeColor()));
    }
    if (s.fresh || s.back != n.BackColor()) {
      s.back = n.BackColor();
      s.item->setBackground(0, ToQColor(n.BackColor()));
    }
    if (s.fresh || s.bold != n.Bold()) {
      s.bold = n.Bold();
      s.item->setFont(0, n.Bold() ? bold : w.font());
    }
    if (s.fresh || s.expanded != n.Expanded() || s.item->isExpanded() != n.Expanded()) {
      s.expanded = n.Expanded();
      s.item->setExpanded(n.Expanded());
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
