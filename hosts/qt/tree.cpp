#include "qt/tree.h"

#include <deque>
#include <utility>
#include <vector>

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

// Makes items for nodes. An item is made whole (text, colours, font) before
// it goes into the widget, and a node's children go in with one insertion:
// item by item, every insertion and setting would be announced to the view.
class Maker {
 public:
  explicit Maker(TreeWidget& w) : w_(w), normal_(w.font()), bold_(normal_) { bold_.setBold(true); }

  QTreeWidgetItem* Make(TreeWidget::NodeState& s) {
    auto* item = new QTreeWidgetItem;
    item->setData(0, Qt::UserRole, s.node->Index());
    s.item = item;
    s.fresh = true;
    SyncItem(s, normal_, bold_, brushes_);
    s.fresh = false;
    s.expanded = false;  // a new item is collapsed: the sync pass opens it if need be
    // Until its children have items, a node that has some still shows that
    // it can be opened.
    if (s.node->Children() > 0) item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    return item;
  }

  // Gives every child of a node that has an item its own, in the children's order.
  void MakeChildren(TreeWidget::NodeState& s) {
    s.childrenMade = true;
    QList<QTreeWidgetItem*> items;
    for (const TreeNode* child : s.node->ChildNodes()) items.append(Make(w_.state[child->Index() - 1]));
    s.item->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
    s.item->insertChildren(0, items);
  }

  void Sync(TreeWidget::NodeState& s) { SyncItem(s, normal_, bold_, brushes_); }

 private:
  TreeWidget& w_;
  QFont normal_, bold_;
  Brushes brushes_;
};

// A new node's place among its siblings that have items.
int PlaceAmongSiblings(const TreeWidget& w, const platform::ui::TreeView& tree, const TreeNode& node) {
  const auto& siblings = node.Parent() ? node.Parent()->ChildNodes() : tree.Roots();
  int pos = 0;
  for (const TreeNode* sib : siblings) {
    if (sib == &node) break;
    if (w.state[sib->Index() - 1].item) ++pos;
  }
  return pos;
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
  Maker maker(w);

  // Every node has its entry; items are made for the roots and for the
  // children of nodes that have been open. The rest (a course's lessons
  // while it stays closed) get theirs when their parent first opens.
  const int old = static_cast<int>(state.size());
  if (old == 0) state.reserve(static_cast<size_t>(count));  // later additions grow it as usual
  for (int i = old + 1; i <= count; ++i) {
    TreeWidget::NodeState s;
    s.node = &tree.Node(i);
    state.push_back(std::move(s));
  }
  if (old == 0) {
    // A tree built from nothing (the course tree at start-up) hands its roots
    // over in one insertion.
    QList<QTreeWidgetItem*> roots;
    for (const TreeNode* root : tree.Roots()) roots.append(maker.Make(state[root->Index() - 1]));
    if (!roots.isEmpty()) w.insertTopLevelItems(0, roots);
  } else {
    // New nodes, in the order they were added: a node's parent is older, so
    // whether it has an item is already settled.
    for (int i = old + 1; i <= count; ++i) {
      TreeWidget::NodeState& s = state[i - 1];
      const TreeNode* parent = s.node->Parent();
      TreeWidget::NodeState* ps = parent ? &state[parent->Index() - 1] : nullptr;
      if (ps && !ps->item) continue;
      if (ps && !ps->childrenMade) {
        ps->item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
        continue;
      }
      const int pos = PlaceAmongSiblings(w, tree, *s.node);
      QTreeWidgetItem* item = maker.Make(s);
      if (ps) ps->item->insertChild(pos, item);
      else w.insertTopLevelItem(pos, item);
    }
  }

  // The selected node has an item even inside a node never opened: its
  // ancestors' children are made from the top down.
  const TreeNode* sel = tree.SelectedItem();
  if (sel && sel->Index() <= count && !state[sel->Index() - 1].item) {
    std::vector<const TreeNode*> ancestors;
    for (const TreeNode* p = sel->Parent(); p; p = p->Parent()) ancestors.push_back(p);
    for (auto it = ancestors.rbegin(); it != ancestors.rend(); ++it) {
      TreeWidget::NodeState& ps = state[(*it)->Index() - 1];
      if (ps.item && !ps.childrenMade) maker.MakeChildren(ps);
    }
  }

  // In the model's order, so a node opened here has its children's items
  // before they are visited themselves.
  for (auto& s : state) {
    if (!s.item) continue;
    maker.Sync(s);
    const bool expanded = s.node->Expanded();
    if (expanded && !s.childrenMade) maker.MakeChildren(s);
    // Only an item in the widget can be expanded. The widget's own state is
    // asked only of items with children: asking is slow, and a lesson has
    // nothing to open.
    if (s.fresh || s.expanded != expanded || (s.node->Children() > 0 && s.item->isExpanded() != expanded)) {
      s.expanded = expanded;
      s.item->setExpanded(expanded);
    }
    s.fresh = false;
  }
  QTreeWidgetItem* want = sel && sel->Index() <= count ? state[sel->Index() - 1].item : nullptr;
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
