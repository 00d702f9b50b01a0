#include <algorithm>

#include <gtest/gtest.h>

#include "platform/ui/controls.h"
#include "platform/ui/form.h"

using namespace platform;
using namespace platform::ui;

namespace {

struct ArrayFixture : ::testing::Test {
  Form form{u"MainForm"};
  ControlArray<Label>& labels = form.addArray<Label>(u"Label1");
  void SetUp() override {
    Label& tpl = labels[0];
    tpl.setVisible(false);
    tpl.Move(100, 200, 300, 240);
    tpl.setCaption(u"模板");
    tpl.setForeColor(RGB(10, 10, 10));
    tpl.setFontSize(12);
  }
};

TEST_F(ArrayFixture, LoadClonesTheTemplateHidden) {
  Label& l = labels.Load(37);
  EXPECT_EQ(l.Index(), 37);
  EXPECT_EQ(l.Name(), u"Label1");
  EXPECT_FALSE(l.Visible());
  EXPECT_EQ(l.Caption(), u"模板");
  EXPECT_EQ(l.ForeColor(), RGB(10, 10, 10));  // exactly as stored, not "black"
  EXPECT_NE(l.ForeColor(), RGB(0, 0, 0));
  EXPECT_EQ(l.font().size, 12);
  EXPECT_EQ(l.rect(), (Rect{100, 200, 300, 240}));
  EXPECT_EQ(l.Parent(), &form);
  // The clone is its own control: changing it leaves the template alone.
  l.setCaption(u"第37句");
  EXPECT_EQ(labels[0].Caption(), u"模板");
}

TEST_F(ArrayFixture, AnElementMovesIntoAnotherContainerAndShowsWithIt) {
  PictureBox& panel = form.add<PictureBox>(u"Picture7");
  panel.setVisible(false);
  form.Show();
  Label& l = labels.Load(3);
  l.setVisible(true);
  l.setContainer(panel);
  EXPECT_EQ(l.Parent(), &panel);
  EXPECT_EQ(std::count(form.Children().begin(), form.Children().end(), &l), 0);
  EXPECT_FALSE(l.IsShown());  // its new container is hidden
  panel.setVisible(true);
  EXPECT_TRUE(l.IsShown());
  EXPECT_EQ(labels[0].Parent(), &form);  // the template stays where it was
  // A container cannot go inside itself.
  PictureBox& inner = form.add<PictureBox>(u"Inner", &panel);
  EXPECT_THROW(panel.setContainer(inner), RuntimeError);
  EXPECT_EQ(panel.Parent(), &form);
}

TEST_F(ArrayFixture, BoundsFollowLoadAndUnload) {
  EXPECT_EQ(labels.UBound(), 0);
  labels.Load(1);
  labels.Load(5);
  EXPECT_EQ(labels.UBound(), 5);
  EXPECT_EQ(labels.Count(), 3);
  EXPECT_FALSE(labels.Exists(3));
  labels.Unload(5);
  EXPECT_EQ(labels.UBound(), 1);
  EXPECT_EQ(form.Children().size(), 2u);  // the unloaded element left the window
}

// Indexes below 0 and far beyond the usual count are kept apart from the
// ones counted up from 0; together they still read as one array in index
// order.
TEST_F(ArrayFixture, IndexesOfEveryRangeReadAsOneArray) {
  for (int i : {70000, 3, -5, 65536, 65535, 2, -1}) labels.Load(i).setCaption(u"#" + platform::Str(1, u'a' + (i & 7)));
  EXPECT_EQ(labels.Indexes(), (std::vector<int>{-5, -1, 0, 2, 3, 65535, 65536, 70000}));
  EXPECT_EQ(labels.Count(), 8);
  EXPECT_EQ(labels.LBound(), -5);
  EXPECT_EQ(labels.UBound(), 70000);
  for (int i : {-5, -1, 0, 2, 3, 65535, 65536, 70000}) {
    EXPECT_TRUE(labels.Exists(i)) << i;
    EXPECT_EQ(labels[i].Index(), i);
  }
  for (int i : {-4, 1, 4, 65534, 65537, 1 << 30}) EXPECT_FALSE(labels.Exists(i)) << i;
  // The lowest element is the template of the next one loaded.
  labels[-5].setCaption(u"最低");
  EXPECT_EQ(labels.Load(10).Caption(), u"最低");
  for (int i : {70000, 65536}) labels.Unload(i);
  EXPECT_EQ(labels.UBound(), 65535);
  for (int i : {65535, 10, 3}) labels.Unload(i);
  EXPECT_EQ(labels.UBound(), 2);
  for (int i : {-5, -1, 2}) labels.Unload(i);
  EXPECT_EQ(labels.LBound(), 0);
  EXPECT_EQ(labels.UBound(), 0);
  EXPECT_EQ(labels.Indexes(), (std::vector<int>{0}));
  EXPECT_EQ(form.Children().size(), 1u);
  EXPECT_THROW(labels.Unload(0), RuntimeError);  // the last one is the template
}

TEST_F(ArrayFixture, BadIndexesAreTypedErrors) {
  struct Case {
    const char* what;
    std::function<void()> call;
    ErrorCode code;
  };
  labels.Load(1);
  const Case cases[] = {
      {"read a missing element", [&] { (void)labels[2].Caption(); }, ErrorCode::ControlArrayElementMissing},
      {"load an existing element", [&] { labels.Load(1); }, ErrorCode::ControlArrayElementExists},
      {"unload a missing element", [&] { labels.Unload(9); }, ErrorCode::ControlArrayElementMissing},
  };
  for (const auto& c : cases) {
    try {
      c.call();
      ADD_FAILURE() << c.what << ": no error";
    } catch (const RuntimeError& e) {
      EXPECT_EQ(e.code(), c.code) << c.what;
    }
  }
}

TEST_F(ArrayFixture, OneHandlerServesTheWholeArrayWithTheIndex) {
  std::vector<int> clicked;
  labels.on().Click = [&](int i) { clicked.push_back(i); };
  labels.Load(3).RaiseClick();
  labels[0].RaiseClick();
  labels.Load(4);  // loaded after the handler was set: shares it too
  labels[4].RaiseClick();
  EXPECT_EQ(clicked, (std::vector<int>{3, 0, 4}));
}

TEST(ControlOrder, NewControlsGoBehindAndZOrderBringsToFront) {
  Form form(u"F");
  Button& a = form.add<Button>(u"A");
  Button& b = form.add<Button>(u"B");
  ASSERT_EQ(form.Children(), (std::vector<Control*>{&a, &b}));  // earlier created stays on top
  b.ZOrder(0);
  EXPECT_EQ(form.Children().front(), &b);
  b.ZOrder(1);
  EXPECT_EQ(form.Children().back(), &b);
}

TEST(ControlOrder, ZOrderMovesAnyOfManySiblingsAndKeepsTheOthersInOrder) {
  // Each sibling of seven, from the front, the middle and the back, sent to
  // the front and then to the back.
  for (int k = 0; k < 7; ++k) {
    for (int position : {0, 1}) {
      Form form(u"F");
      std::vector<Control*> made;
      for (int i = 0; i < 7; ++i) made.push_back(&form.add<Label>(u"L" + std::u16string(1, u'0' + i)));
      std::vector<Control*> expected = made;
      expected.erase(expected.begin() + k);
      expected.insert(position == 0 ? expected.begin() : expected.end(), made[k]);
      made[k]->ZOrder(position);
      EXPECT_EQ(form.Children(), expected) << "sibling " << k << " to " << position;
    }
  }
}

TEST(ControlNames, SharedControlsAreMadeByWhoeverComesFirst) {
  Form form(u"F");
  Label& first = form.findOrAdd<Label>(u"Label1");
  EXPECT_EQ(&form.findOrAdd<Label>(u"Label1"), &first);
  EXPECT_THROW(form.findOrAdd<Button>(u"Label1"), RuntimeError);  // another kind by that name
  auto& arr = form.findOrAddArray<Label>(u"Picture7");
  EXPECT_EQ(&form.findOrAddArray<Label>(u"Picture7"), &arr);
  Label& el = arr.Ensure(5);
  EXPECT_EQ(&arr.Ensure(5), &el);
  EXPECT_EQ(arr.UBound(), 5);
}

TEST(ControlNames, DuplicateNamesAreRefused) {
  Form form(u"F");
  form.add<Label>(u"BasicLabel");
  EXPECT_THROW(form.add<Label>(u"BasicLabel"), RuntimeError);
  EXPECT_NE(form.find(u"BasicLabel"), nullptr);
  EXPECT_EQ(form.find(u"Nothing"), nullptr);
}

}  // namespace
