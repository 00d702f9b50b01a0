#include <gtest/gtest.h>

#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/menu.h"
#include "platform/ui/treeview.h"

using namespace platform;
using namespace platform::ui;

namespace {

TEST(OptionButtons, ChoosingOneInCodeClearsItsGroupAndRaisesClick) {
  Form form(u"F");
  PictureBox& groupA = form.add<PictureBox>(u"GroupA");
  auto& opts = form.addArray<OptionButton>(u"Option1", &groupA);
  opts.Load(1);
  opts.Load(2);
  OptionButton& elsewhere = form.add<OptionButton>(u"Option9");  // another container
  elsewhere.setValue(true);
  std::vector<int> clicks;
  opts.on().Click = [&](int i) { clicks.push_back(i); };
  opts[1].setValue(true);
  opts[2].setValue(true);
  opts[2].setValue(true);  // already chosen: no second click
  EXPECT_FALSE(opts[1].Value());
  EXPECT_TRUE(opts[2].Value());
  EXPECT_TRUE(elsewhere.Value());
  EXPECT_EQ(clicks, (std::vector<int>{1, 2}));
}

TEST(LabelAutoSize, MeasuresWithTheDocumentedRuleWithoutAHost) {
  // 9 pt: an em is 180 twips; ASCII half an em, Chinese a whole em; rows 1.2 em.
  struct Case {
    std::u16string caption;
    bool wrap;
    double width;  // given width for wrapping labels
    double expectW, expectH;
  } cases[] = {
      {u"abc", false, 0, 270, 216},
      {u"中文", false, 0, 360, 216},
      {u"", false, 0, 0, 216},
      {u"ab\r\nabcd", false, 0, 360, 432},
      {u"aa bb cc", true, 300, 300, 648},  // one word a row: "aa " is 270, "bb" would pass 300
      {u"aa bb cc", true, 500, 500, 432},  // "aa bb " on the first row, "cc" on the second
      {u"中文中文", true, 400, 400, 432},    // Chinese breaks anywhere: 2 per row
  };
  for (const auto& c : cases) {
    Form form(u"F");
    Label& l = form.add<Label>(u"L");
    l.Move(0, 0, c.width, 100);
    l.setWordWrap(c.wrap);
    l.setAutoSize(true);
    l.setCaption(c.caption);
    EXPECT_DOUBLE_EQ(l.Width(), c.expectW) << platform::ToUtf8(c.caption);
    EXPECT_DOUBLE_EQ(l.Height(), c.expectH) << platform::ToUtf8(c.caption);
  }
}

TEST(TreeView, NodesAreNumberedByInsertionWhateverTheirPlace) {
  Form form(u"F");
  TreeView& tree = form.add<TreeView>(u"TreeView1");
  tree.AddRoot(u"r1", u"英语");
  tree.AddRoot(u"r2", u"笔记");
  tree.AddChild(u"r1", u"c1", u"第一册");
  tree.AddChild(u"r2", u"c2", u"笔记本1");
  tree.Add(u"c1", TreeView::Previous, u"c0", u"入门");
  EXPECT_EQ(tree.Node(3).Text(), u"第一册");
  EXPECT_EQ(tree.Node(5).Text(), u"入门");
  EXPECT_EQ(tree.Node(1).Children(), 2);
  EXPECT_EQ(tree.Node(1).ChildNodes().front()->Text(), u"入门");  // placed before 第一册
  EXPECT_EQ(tree.Node(4).FullPath(), u"笔记\\笔记本1");
  EXPECT_THROW(tree.Node(0), RuntimeError);
  EXPECT_THROW(tree.Node(6), RuntimeError);
  EXPECT_THROW(tree.AddChild(u"r1", u"c1", u"again"), RuntimeError);
  EXPECT_THROW(tree.AddChild(u"none", u"x", u"x"), RuntimeError);
}

TEST(TreeView, SelectingInCodeRaisesNothingAndAClickDoes) {
  Form form(u"F");
  TreeView& tree = form.add<TreeView>(u"TreeView1");
  tree.AddRoot(u"r", u"课程");
  tree.AddChild(u"r", u"a", u"第1课");
  int clicks = 0;
  tree.on().NodeClick = [&](int, TreeNode& n) {
    ++clicks;
    EXPECT_EQ(n.Index(), 2);
  };
  tree.Select(2);
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(tree.Node(1).Expanded());  // the selected node is shown
  tree.CollapseAll();
  EXPECT_FALSE(tree.Node(1).Expanded());
  tree.RaiseNodeClick(tree.Node(2));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(tree.SelectedItem(), &tree.Node(2));
}

TEST(Menus, OnlyAPickRunsTheHandler) {
  Form menus(u"MenuForm");
  Menu& top = menus.addMenu(u"AllMenu");
  auto& speed = menus.addMenuArray(u"AllSpeedSet", &top);
  speed[0].setCaption(u"正常");
  speed.Load(1).setCaption(u"慢速");
  Menu& sep = menus.addMenu(u"Sep1", &top);
  sep.setCaption(u"-");
  std::vector<int> picked;
  speed.on().Click = [&](int i) { picked.push_back(i); };
  speed[1].setChecked(true);  // code sets marks silently
  speed[1].setRadioLook(true);
  EXPECT_TRUE(picked.empty());
  speed[1].Pick();
  speed[0].setEnabled(false);
  speed[0].Pick();  // disabled: nothing
  EXPECT_EQ(picked, (std::vector<int>{1}));
  ASSERT_EQ(top.Items().size(), 3u);
  EXPECT_EQ(top.ItemAt(1), &speed[1]);  // elements follow their template
  EXPECT_TRUE(top.ItemAt(2)->IsSeparator());
  EXPECT_TRUE(speed[1].Visible());
  EXPECT_EQ(speed[1].Caption(), u"慢速");  // no "&" processing anywhere
}

TEST(RangeControls, ValuesOutsideTheRangeAreRefused) {
  Form form(u"F");
  Slider& s = form.add<Slider>(u"Slider1");
  s.setMax(100);
  int changes = 0;
  s.on().Change = [&](int) { ++changes; };
  s.setValue(40);
  EXPECT_THROW(s.setValue(101), RuntimeError);
  EXPECT_EQ(s.Value(), 40);
  EXPECT_EQ(changes, 1);
}

}  // namespace
