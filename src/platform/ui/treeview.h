#pragma once
// The tree of courses. Nodes are numbered from 1 in the order they were added,
// whatever their place in the tree, and the program addresses them by that
// number; FullPath joins the texts from the root with "\".
#include <memory>
#include <unordered_map>

#include "platform/ui/control.h"

namespace platform::ui {

class TreeView;

class TreeNode {
 public:
  const Str& Key() const { return key_; }
  const Str& Text() const { return text_; }
  void setText(const Str& v);
  int Index() const { return index_; }  // 1-based, by insertion
  TreeNode* Parent() const { return parent_; }
  const std::vector<TreeNode*>& ChildNodes() const { return children_; }
  int Children() const { return static_cast<int>(children_.size()); }
  TreeNode* Child() const { return children_.empty() ? nullptr : children_.front(); }
  Str FullPath() const;
  bool Expanded() const { return expanded_; }
  void setExpanded(bool v);
  Color ForeColor() const { return fore_; }
  void setForeColor(Color c);
  Color BackColor() const { return back_; }
  void setBackColor(Color c);
  bool Bold() const { return bold_; }
  void setBold(bool v);
  int Image() const { return image_; }
  void setImage(int v);
  bool Selected() const;
  TreeView* tree() const { return tree_; }

 private:
  friend class TreeView;
  TreeView* tree_ = nullptr;
  Str key_, text_;
  int index_ = 0;
  TreeNode* parent_ = nullptr;
  std::vector<TreeNode*> children_;
  bool expanded_ = false, bold_ = false;
  Color fore_ = kSysWindowText, back_ = kSysWindow;
  int image_ = 0;
};

class TreeView : public Control {
 public:
  enum Relationship { First = 0, Last = 1, Next = 2, Previous = 3, Child = 4 };
  explicit TreeView(Str name) : Control(Kind::TreeView, std::move(name)) { setBackColor(kSysWindow); }

  // Adds a node. An empty relative key adds a root node. A key already used,
  // or a relative key that names no node, fails with InvalidCall.
  TreeNode& Add(const Str& relativeKey, int relationship, const Str& key, const Str& text, int image = 0);
  TreeNode& AddRoot(const Str& key, const Str& text, int image = 0) { return Add(u"", Last, key, text, image); }
  TreeNode& AddChild(const Str& parentKey, const Str& key, const Str& text, int image = 0) {
    return Add(parentKey, Child, key, text, image);
  }
  int Count() const { return static_cast<int>(nodes_.size()); }
  // Node by 1-based number; out of range fails with SubscriptOutOfRange.
  TreeNode& Node(int index) const;
  TreeNode* Find(const Str& key) const;
  const std::vector<TreeNode*>& Roots() const { return roots_; }
  void Clear();

  TreeNode* SelectedItem() const { return selected_; }
  // Selecting in code raises no NodeClick: NodeClick is the learner's pick and
  // opens a lesson, while the program selects the node of a lesson it has
  // opened already.
  void setSelectedItem(TreeNode* node);
  void Select(int index) { setSelectedItem(&Node(index)); }
  void CollapseAll();

  TAWEI_PROP(Str, PathSeparator, setPathSeparator, separator_, Prop::Items)
  TAWEI_PROP(int, Indentation, setIndentation, indentation_, Prop::Style)
  TAWEI_PROP(Str, ImageList, setImageList, imagelist_, Prop::Items)  // folder of the node pictures

  // A learner's click on a node: selects it, then raises NodeClick.
  void RaiseNodeClick(TreeNode& node);
  void nodeChanged() { changed(Prop::Items); }

 protected:
  std::unique_ptr<Control> makeClone() const override;

 private:
  std::vector<std::unique_ptr<TreeNode>> nodes_;  // insertion order
  std::vector<TreeNode*> roots_;
  std::unordered_map<Str, TreeNode*> keys_;  // start-up adds thousands of nodes by key
  TreeNode* selected_ = nullptr;
  Str separator_ = u"\\";
  int indentation_ = 285;
  Str imagelist_;
};

}  // namespace platform::ui
