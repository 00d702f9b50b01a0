#include "platform/ui/treeview.h"

#include <algorithm>

#include "platform/error.h"

namespace platform::ui {

void TreeNode::setText(const Str& v) {
  if (text_ == v) return;
  text_ = v;
  tree_->nodeChanged();
}
void TreeNode::setExpanded(bool v) {
  if (expanded_ == v) return;
  expanded_ = v;
  tree_->nodeChanged();
}
void TreeNode::setForeColor(Color c) {
  if (fore_ == c) return;
  fore_ = c;
  tree_->nodeChanged();
}
void TreeNode::setBackColor(Color c) {
  if (back_ == c) return;
  back_ = c;
  tree_->nodeChanged();
}
void TreeNode::setBold(bool v) {
  if (bold_ == v) return;
  bold_ = v;
  tree_->nodeChanged();
}
void TreeNode::setImage(int v) {
  if (image_ == v) return;
  image_ = v;
  tree_->nodeChanged();
}
bool TreeNode::Selected() const { return tree_->SelectedItem() == this; }

Str TreeNode::FullPath() const {
  Str path = text_;
  for (const TreeNode* p = parent_; p; p = p->parent_) path = p->text_ + tree_->PathSeparator() + path;
  return path;
}

TreeNode& TreeView::Add(const Str& relativeKey, int relationship, const Str& key, const Str& text, int image) {
  if (!key.empty() && Find(key)) Raise(ErrorCode::InvalidCall, "key is not unique in the collection");
  TreeNode* rel = nullptr;
  if (!relativeKey.empty()) {
    rel = Find(relativeKey);
    if (!rel) Raise(ErrorCode::InvalidCall, "no node with the relative key");
  }
  auto node = std::make_unique<TreeNode>();
  TreeNode* n = node.get();
  n->tree_ = this;
  n->key_ = key;
  n->text_ = text;
  n->image_ = image;
  n->index_ = static_cast<int>(nodes_.size()) + 1;
  std::vector<TreeNode*>* siblings = &roots_;
  std::vector<TreeNode*>::iterator where;
  if (rel && relationship == Child) {
    n->parent_ = rel;
    siblings = &rel->children_;
    where = siblings->end();
  } else if (rel) {
    n->parent_ = rel->parent_;
    siblings = rel->parent_ ? &rel->parent_->children_ : &roots_;
    auto pos = std::find(siblings->begin(), siblings->end(), rel);
    switch (relationship) {
      case First: where = siblings->begin(); break;
      case Next: where = pos + 1; break;
      case Previous: where = pos; break;
      default: where = siblings->end(); break;
    }
  } else {
    where = relationship == First ? roots_.begin() : roots_.end();
  }
  siblings->insert(where, n);
  if (!key.empty()) keys_[key] = n;
  nodes_.push_back(std::move(node));
  changed(Prop::Items);
  return *n;
}

TreeNode& TreeView::Node(int index) const {
  if (index < 1 || index > static_cast<int>(nodes_.size())) Raise(ErrorCode::SubscriptOutOfRange, "node index");
  return *nodes_[index - 1];
}

TreeNode* TreeView::Find(const Str& key) const {
  if (key.empty()) return nullptr;
  const auto it = keys_.find(key);
  return it == keys_.end() ? nullptr : it->second;
}

void TreeView::Clear() {
  selected_ = nullptr;
  roots_.clear();
  keys_.clear();
  nodes_.clear();
  changed(Prop::Items);
}

void TreeView::setSelectedItem(TreeNode* node) {
  if (node && node->tree_ != this) Raise(ErrorCode::InvalidCall, "node of another tree");
  if (selected_ == node) return;
  selected_ = node;
  // The selected node is always in sight: its ancestors open.
  for (TreeNode* p = node ? node->parent_ : nullptr; p; p = p->parent_) p->expanded_ = true;
  changed(Prop::Value);
}

void TreeView::CollapseAll() {
  for (auto& n : nodes_) n->expanded_ = false;
  changed(Prop::Items);
}

void TreeView::RaiseNodeClick(TreeNode& node) {
  setSelectedItem(&node);
  if (on().NodeClick) on().NodeClick(Index(), node);
}

std::unique_ptr<Control> TreeView::makeClone() const {
  auto c = std::make_unique<TreeView>(Name());
  c->copyFrom(*this);
  c->separator_ = separator_;
  c->indentation_ = indentation_;
  c->imagelist_ = imagelist_;
  return c;
}

}  // namespace platform::ui
