// The model mirrored into widgets: made when first shown, then kept in step.
#include <QComboBox>
#include <QImage>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTreeWidget>

#include "platform/ui/textbox.h"
#include "platform/ui/treeview.h"
#include "qt/text.h"
#include "qt/widgets.h"
#include "support.h"

namespace qthost::test {
namespace {

using namespace platform::ui;

// Sets the label up before Show and changes it afterwards, so both the first fill of a new widget
// and the later updates are checked. The pointer w is taken once and must still name the label's
// widget after each change.
TEST_F(QtHostTest, ShownLabelMirrorsCaptionGeometryAndColours) {
  auto& label = form().add<Label>(u"Label1");
  label.setCaption(u"第一句 & more");
  label.Move(300, 150, 1500, 450);
  form().Show();

  auto* w = widgetAs<LabelWidget>(label);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->parentWidget(), widget(form()));
  EXPECT_TRUE(w->isVisible());
  // The ampersand has to come through as typed, not doubled or dropped.
  EXPECT_EQ(w->text(), u"第一句 & more");
  form().setCaption(u"窗口");
  EXPECT_EQ(widget(form())->windowTitle(), QString::fromUtf8("窗口"));

  // Changes after the window shows arrive at once.
  label.setCaption(u"Second");
  // Arguments are left, top, width and height in twips. At 96 dpi a pixel is 15 twips, so this is
  // 100, 40, 200 by 20 pixels. Reading the ratio from the host keeps the expectation right at
  // other resolutions.
  label.Move(1500, 600, 3000, 300);
  label.setForeColor(RGB(200, 10, 20));
  label.setBackStyle(BackStyle::Transparent);
  EXPECT_EQ(w->text(), u"Second");
  const double tpp = host.twipsPerPixel();
  EXPECT_EQ(w->geometry(), QRect(qRound(1500 / tpp), qRound(600 / tpp), qRound(3000 / tpp), qRound(300 / tpp)));
  // The three colour parts all differ, so red and blue swapped on the way to Qt would show here.
  EXPECT_EQ(w->palette().color(QPalette::WindowText), QColor(200, 10, 20));
  EXPECT_FALSE(w->opaque());
  // A system colour takes the theme's colour.
  EXPECT_EQ(w->palette().color(QPalette::Window), QGuiApplication::palette().color(QPalette::Window));
}

// The loaded elements never get a setVisible call, and none of the fifty may have a widget after
// Show. This keeps large control arrays cheap until they are used.
TEST_F(QtHostTest, AHiddenControlHasNoWidgetUntilItIsFirstShown) {
  auto& records = form().addArray<Label>(u"Record");
  for (int i = 1; i <= 50; ++i) records.Load(i).setCaption(u"data");
  auto& later = form().add<Label>(u"Later");
  later.setVisible(false);
  form().Show();
  for (int i = 1; i <= 50; ++i) EXPECT_EQ(widget(records[i]), nullptr) << i;
  EXPECT_EQ(widget(later), nullptr);

  // No events are processed between this call and the checks, so the widget has to be made and
  // shown within setVisible itself.
  later.setVisible(true);
  QWidget* w = widget(later);
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->isVisible());
  later.setVisible(false);
  EXPECT_EQ(widget(later), w);  // kept, hidden
  EXPECT_FALSE(w->isVisible());

  // A label inside a hidden frame waits for the frame.
  auto& frame = form().add<Frame>(u"Frame1");
  frame.setVisible(false);
  auto& inner = form().add<Label>(u"Inner", &frame);
  inner.setCaption(u"x");
  EXPECT_EQ(widget(inner), nullptr);
  // Showing the frame has to make the frame's widget before the label's, because the label's
  // widget takes it as parent.
  frame.setVisible(true);
  ASSERT_NE(widget(inner), nullptr);
  EXPECT_EQ(widget(inner)->parentWidget(), widget(frame));
}

// Qt puts a newly made sibling on top, while in the model the earlier control is in front, so the
// host cannot rely on Qt's default order. The probe at pixel (10, 10) lies inside both labels,
// which are 100 pixels square at 96 dpi.
TEST_F(QtHostTest, StackingFollowsTheModelsFrontFirstOrder) {
  auto& first = form().add<Label>(u"First");
  auto& second = form().add<Label>(u"Second");
  first.Move(0, 0, 1500, 1500);
  second.Move(0, 0, 1500, 1500);
  form().Show();
  QWidget* win = widget(form());
  // Where two controls overlap, the one made earlier is on top.
  EXPECT_EQ(win->childAt(10, 10), widget(first));
  // ZOrder(0) brings a control to the front and ZOrder(1) sends it to the back.
  second.ZOrder(0);
  EXPECT_EQ(win->childAt(10, 10), widget(second));
  second.ZOrder(1);
  EXPECT_EQ(win->childAt(10, 10), widget(first));

  // A control shown later slots in behind the ones in front of it.
  auto& third = form().add<Label>(u"Third");
  third.setVisible(false);
  third.Move(0, 0, 1500, 1500);
  // The control has no widget yet, so its place must be kept in the model and applied when
  // setVisible makes the widget.
  third.ZOrder(0);
  third.setVisible(true);
  EXPECT_EQ(win->childAt(10, 10), widget(third));
}

TEST_F(QtHostTest, TextBoxShowsTheModelsTextAndSelection) {
  auto& box = form().add<TextBox>(u"Text1");
  box.Move(100, 100, 3000, 400);
  form().Show();
  box.setText(u"hello world");
  // Positions count from 0: in "hello world" the w is at 6, and five characters from there give
  // "world".
  box.setSelStart(6);
  box.setSelLength(5);
  auto* line = widgetAs<QLineEdit>(box);
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->text(), "hello world");
  EXPECT_EQ(line->selectionStart(), 6);
  EXPECT_EQ(line->selectedText(), "world");
  EXPECT_EQ(line->contextMenuPolicy(), Qt::NoContextMenu);

  box.setCaretHidden(true);
  EXPECT_TRUE(line->isReadOnly());  // a read-only line draws no caret

  // Several lines need another widget; "\r\n" is one line break there.
  box.setMultiLine(true);
  box.setText(u"ab\r\ncd");
  // In the model c is at 4, after a, b, \r and \n; in the widget it is at 3, because the break is
  // one character there. Passing 4 on unchanged would select only "d".
  box.setSelStart(4);
  box.setSelLength(2);
  // The widget is fetched anew because the box now has another kind; the earlier line pointer must
  // not be used from here on.
  auto* plain = widgetAs<QPlainTextEdit>(box);
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->toPlainText(), "ab\ncd");
  EXPECT_EQ(plain->textCursor().selectedText(), "cd");
  // The hidden caret set on the single-line box carries over to the new widget, here as a cursor
  // of zero width.
  EXPECT_EQ(plain->cursorWidth(), 0);
}

TEST_F(QtHostTest, ListsAndCombosMirrorItemsAndIndex) {
  auto& list = form().add<ListBox>(u"List1");
  auto& combo = form().add<ComboBox>(u"Combo1");
  form().Show();
  // The casts give both controls one type, so the same calls run on each. Inserting "two" at index
  // 1 makes the order one, two, three, and index 2 is then "three".
  for (auto* l : {static_cast<ListBox*>(&list), static_cast<ListBox*>(&combo)}) {
    l->AddItem(u"one");
    l->AddItem(u"three");
    l->AddItem(u"two", 1);
    l->setListIndex(2);
  }
  auto* lw = widgetAs<QListWidget>(list);
  auto* cw = widgetAs<QComboBox>(combo);
  ASSERT_TRUE(lw && cw);
  ASSERT_EQ(lw->count(), 3);
  EXPECT_EQ(lw->item(1)->text(), "two");
  EXPECT_EQ(lw->currentRow(), 2);
  EXPECT_EQ(cw->itemText(2), "three");
  EXPECT_EQ(cw->currentIndex(), 2);
  // Row 0 goes while row 2 is the selected one, so the removal runs with a selection below it.
  list.RemoveItem(0);
  list.Clear();
  EXPECT_EQ(lw->count(), 0);
}

TEST_F(QtHostTest, TreeMirrorsNodesInOrderWithColoursExpansionAndSelection) {
  auto& tree = form().add<TreeView>(u"Tree1");
  tree.Move(0, 0, 4000, 4000);
  form().Show();
  tree.AddRoot(u"b", u"Book");
  tree.AddChild(u"b", u"l2", u"Lesson 2");
  tree.Add(u"l2", TreeView::Previous, u"l1", u"Lesson 1");
  tree.AddRoot(u"x", u"Extra");
  // Nodes are numbered in the order they were added, not as displayed: 1 Book, 2 Lesson 2, 3
  // Lesson 1, 4 Extra. Node 3 is therefore the first child of Book, and Select(2) picks the
  // second.
  tree.Node(3).setForeColor(RGB(0, 0, 255));
  tree.Node(3).setBold(true);
  tree.Select(2);  // opens its parent

  auto* w = widgetAs<QTreeWidget>(tree);
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->topLevelItemCount(), 2);
  QTreeWidgetItem* book = w->topLevelItem(0);
  EXPECT_EQ(book->text(0), "Book");
  ASSERT_EQ(book->childCount(), 2);
  EXPECT_EQ(book->child(0)->text(0), "Lesson 1");
  EXPECT_EQ(book->child(0)->foreground(0).color(), QColor(0, 0, 255));
  EXPECT_TRUE(book->child(0)->font(0).bold());
  EXPECT_TRUE(book->isExpanded());
  EXPECT_EQ(w->currentItem(), book->child(1));

  tree.Node(1).setText(u"Book One");
  tree.CollapseAll();
  EXPECT_EQ(book->text(0), "Book One");
  EXPECT_FALSE(book->isExpanded());
  // The item behind book goes with the old nodes, so the checks after this go through w again.
  tree.Clear();
  tree.AddRoot(u"n", u"New");
  ASSERT_EQ(w->topLevelItemCount(), 1);
  EXPECT_EQ(w->topLevelItem(0)->text(0), "New");
}

// The course tree is filled before the window first shows: the widget gets
// the model at once, in the model's order, and goes on item by item; a
// closed node's children get their items when it opens.
TEST_F(QtHostTest, TreeFilledBeforeItShowsMirrorsTheWholeModel) {
  auto& tree = form().add<TreeView>(u"Tree1");
  tree.Move(0, 0, 4000, 4000);
  tree.AddRoot(u"b", u"Book");                                // 1
  tree.AddRoot(u"x", u"Extra");                               // 2
  tree.AddChild(u"b", u"l2", u"Lesson 2");                    // 3
  tree.Add(u"l2", TreeView::Previous, u"l1", u"Lesson 1");    // 4
  // Previous inserts before the named sibling, so the display order becomes Atlas (5), Book (1),
  // Extra (2), and under Book Lesson 1 (4), Lesson 2 (3). A widget filled by node number would
  // come out wrong.
  tree.Add(u"b", TreeView::Previous, u"a", u"Atlas");         // 5
  tree.AddChild(u"x", u"e1", u"Extra 1");                     // 6
  tree.Node(4).setBackColor(RGB(255, 255, 0));
  tree.Node(4).setBold(true);
  // Selecting Lesson 2 opens Book in the model before a widget exists, so Book must arrive open
  // with its children, while Extra stays closed.
  tree.Select(3);
  form().Show();

  auto* w = widgetAs<QTreeWidget>(tree);
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->topLevelItemCount(), 3);
  EXPECT_EQ(w->topLevelItem(0)->text(0), "Atlas");
  QTreeWidgetItem* book = w->topLevelItem(1);
  QTreeWidgetItem* extra = w->topLevelItem(2);
  ASSERT_EQ(book->childCount(), 2);
  EXPECT_EQ(book->child(0)->text(0), "Lesson 1");
  EXPECT_EQ(book->child(1)->text(0), "Lesson 2");
  EXPECT_EQ(book->child(0)->background(0).color(), QColor(255, 255, 0));
  EXPECT_TRUE(book->child(0)->font(0).bold());
  EXPECT_FALSE(book->child(1)->font(0).bold());
  EXPECT_TRUE(book->isExpanded()) << "the selected lesson's book is open";
  EXPECT_FALSE(extra->isExpanded());
  EXPECT_EQ(w->currentItem(), book->child(1));
  // A closed node's children wait for its first opening; it still shows
  // that it can be opened.
  EXPECT_EQ(extra->childCount(), 0);
  EXPECT_TRUE(w->model()->hasChildren(w->indexFromItem(extra)));

  // Extra is still closed, so the new child and the changed text reach only the model. The opening
  // below must read both from there, and must give two items, not a repeated one.
  tree.AddChild(u"x", u"e2", u"Extra 2");
  tree.Node(6).setText(u"Extra One");
  // Here the change starts in the widget and must travel back to the model's node 2.
  w->expandItem(extra);  // as the learner's click on its expander
  EXPECT_TRUE(tree.Node(2).Expanded());
  EXPECT_TRUE(extra->isExpanded());
  ASSERT_EQ(extra->childCount(), 2);
  EXPECT_EQ(extra->child(0)->text(0), "Extra One");
  EXPECT_EQ(extra->child(1)->text(0), "Extra 2");
}

TEST_F(QtHostTest, RichTextBoxShowsEachCharactersFormat) {
  auto& rich = form().add<RichTextBox>(u"Sentence");
  rich.Move(0, 0, 6000, 1200);
  form().Show();
  rich.setText(u"Say 你好\r\nnow");
  rich.setSelStart(4);
  // Each Chinese character here is one UTF-16 unit, so positions 4 and 5 cover both. The formats
  // apply to the selection of the moment, and the last one, "Say", is what the widget shows at the
  // end.
  rich.setSelLength(2);
  rich.setSelColor(RGB(255, 0, 0));
  rich.setSelUnderline(true);
  rich.setSelStart(0);
  rich.setSelLength(3);
  rich.setSelBold(true);
  auto* w = widgetAs<QTextEdit>(rich);
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->isReadOnly());
  EXPECT_EQ(w->toPlainText(), QString::fromUtf8("Say 你好\nnow"));
  auto formatAt = [&](int pos) {  // the format of the character at pos
    QTextCursor c(w->document());
    // charFormat describes the character before the cursor, hence the step of one. Positions here
    // are the widget's, with the line break as one character: 8 is the "o" of "now", which was
    // never formatted and stays black.
    c.setPosition(pos + 1);
    return c.charFormat();
  };
  EXPECT_EQ(formatAt(4).foreground().color(), QColor(255, 0, 0));
  EXPECT_TRUE(formatAt(5).fontUnderline());
  EXPECT_FALSE(formatAt(3).fontUnderline());
  EXPECT_EQ(formatAt(0).fontWeight(), QFont::Bold);
  EXPECT_EQ(formatAt(8).foreground().color(), QColor(0, 0, 0));
  EXPECT_EQ(w->textCursor().selectedText(), "Say");
}

TEST_F(QtHostTest, PicturesShapesAndLines) {
  QTemporaryDir dir;
  const QString path = dir.filePath("face.bmp");
  QImage img(40, 20, QImage::Format_RGB32);
  img.fill(Qt::green);
  ASSERT_TRUE(img.save(path));
  auto& image = form().add<Image>(u"Pic");
  auto& button = form().add<Button>(u"Go");
  auto& line = form().add<Line>(u"Rule");
  image.Move(0, 0, 1500, 1500);
  image.setPicture(path.toStdU16String());
  button.setPicture(path.toStdU16String());
  // A level line has no height of its own, so its widget must make room for the border width; an
  // empty rectangle would contain neither end point.
  line.setEnds(150, 300, 1650, 300);
  line.setBorderWidth(2);
  form().Show();

  auto* pic = widgetAs<PictureWidget>(image);
  ASSERT_NE(pic, nullptr);
  // The picture keeps its file size of 40 by 20, whatever the control's size. The unequal sides
  // would reveal a swap.
  EXPECT_EQ(pic->picture().size(), QSize(40, 20));
  // A file that cannot be loaded clears the picture instead of leaving the old one.
  image.setPicture(u"/no/such/picture.jpg");
  EXPECT_TRUE(pic->picture().isNull());

  QWidget* lw = widget(line);
  ASSERT_NE(lw, nullptr);
  const double tpp = host.twipsPerPixel();
  EXPECT_TRUE(lw->geometry().contains(QPoint(qRound(150 / tpp), qRound(300 / tpp))));
  // The right end is exclusive: at 96 dpi the line runs from pixel 10 up to 110, so 109 is the
  // last one tested.
  EXPECT_TRUE(lw->geometry().contains(QPoint(qRound(1650 / tpp) - 1, qRound(300 / tpp))));
  // Otherwise the line's rectangle would take clicks meant for what lies under it.
  EXPECT_TRUE(lw->testAttribute(Qt::WA_TransparentForMouseEvents));
}

TEST_F(QtHostTest, WindowFlagsAndStateFollowTheForm) {
  platform::ui::Form owner(u"Owner");
  owner.Show();
  form().setBorderStyle(0);
  form().setAlwaysOnTop(true);
  form().Show(&owner);
  QWidget* w = widget(form());
  EXPECT_TRUE(w->windowFlags() & Qt::FramelessWindowHint);
  EXPECT_TRUE(w->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(w->parentWidget(), widget(owner));  // stays above its owner
  EXPECT_TRUE(w->isVisible());
  // Changing a shown window's flags makes Qt hide it, so the host has to show it again; the
  // visibility check below guards that.
  form().setShowInTaskbar(false);
  EXPECT_EQ(w->windowType(), Qt::Tool);
  EXPECT_TRUE(w->isVisible());

  form().setWindowState(WindowState::Maximized);
  EXPECT_TRUE(w->windowState() & Qt::WindowMaximized);
  w->showNormal();  // the learner restores it
  EXPECT_EQ(form().windowState(), WindowState::Normal);
  // The owned form goes first because its widget is a child of the owner's, and a QWidget destroys
  // its children with itself.
  form().Unload();
  owner.Unload();
}

struct FontCase {
  const char16_t* name;
  const char* family;
};

class FontMapping : public ::testing::TestWithParam<FontCase> {};

TEST_P(FontMapping, NamesTheInstalledFace) {
  EXPECT_EQ(MapFontFamily(QString::fromUtf16(GetParam().name)), QString::fromUtf8(GetParam().family));
}

// Matching ignores case, and Chinese and English names of one face give the same family. The
// monospaced family for 宋体 keeps its Latin letters half as wide as its Chinese ones, which the
// measuring test relies on. Cases are named by index because test names may not hold spaces or
// other punctuation found in font names.
INSTANTIATE_TEST_SUITE_P(QtHost, FontMapping,
                         ::testing::Values(FontCase{u"Arial", "Liberation Sans"},
                                           FontCase{u"arial", "Liberation Sans"},
                                           FontCase{u"Times New Roman", "Liberation Serif"},
                                           FontCase{u"宋体", "Noto Sans Mono CJK SC"},
                                           FontCase{u"新宋体", "Noto Sans Mono CJK SC"},
                                           FontCase{u"SimSun", "Noto Sans Mono CJK SC"},
                                           FontCase{u"NSimSun", "Noto Sans Mono CJK SC"},
                                           FontCase{u"黑体", "Noto Sans CJK SC"},
                                           FontCase{u"楷体_GB2312", "Noto Serif CJK SC"},
                                           FontCase{u"华文中宋", "Noto Sans CJK SC"},
                                           FontCase{u"pron", "DejaVu Sans"}),
                         [](const ::testing::TestParamInfo<FontCase>& info) { return "face" + std::to_string(info.index); });

TEST_F(QtHostTest, MeasuringAgreesWithWhatALabelShows) {
  Font song;  // 宋体 9 pt: half-width Latin, full-width Chinese
  const double tpp = host.twipsPerPixel();
  // A width of 0 means no wrapping. Results are in twips.
  const TextSize ab = host.MeasureText(song, u"ab", 0);
  const TextSize cjk = host.MeasureText(song, u"中文", 0);
  EXPECT_DOUBLE_EQ(cjk.width, 2 * ab.width);  // a Chinese character is two Latin letters wide
  EXPECT_EQ(host.MeasureText(song, u"", 0).width, 0);
  // Empty text still has the height of one row.
  EXPECT_EQ(host.MeasureText(song, u"", 0).height, ab.height);
  EXPECT_EQ(host.MeasureText(song, u"a\r\nb", 0).height, 2 * ab.height);
  EXPECT_GT(host.MeasureText(song, u"a ", 0).width, host.MeasureText(song, u"a", 0).width);
  // Chinese text wraps anywhere; a wrapped size stays within the width.
  const TextSize wrapped = host.MeasureText(song, u"这是一个很长的中文句子没有空格", cjk.width * 3);
  // The limit is three times two characters, so the fifteen characters fall into rows of 6, 6 and
  // 3.
  EXPECT_EQ(wrapped.width, cjk.width * 3);  // six characters a row
  EXPECT_EQ(wrapped.height, 3 * ab.height);
  // English breaks between words, and inside a word only when it must.
  const TextSize words = host.MeasureText(song, u"aaaa bbbb", ab.width * 3);
  // Six letters fit in a row; "aaaa bbbb" needs nine, so it breaks at the space. Below, eight
  // letters without a space are cut into two rows of four.
  EXPECT_EQ(words.height, 2 * ab.height);
  EXPECT_EQ(host.MeasureText(song, u"aaaaaaaa", ab.width * 2).height, 2 * ab.height);
  // Whole pixels, so a label sized to its text shows all of it.
  EXPECT_DOUBLE_EQ(ab.width / tpp, std::round(ab.width / tpp));

  auto& label = form().add<Label>(u"Auto");
  label.setAutoSize(true);
  label.setCaption(u"Listen 听");
  form().Show();
  const TextSize s = host.MeasureText(label.font(), label.Caption(), 0);
  // The model's width and the widget's must come from the same measurement, or an auto-sized label
  // would cut off its text.
  EXPECT_EQ(label.Width(), s.width);
  EXPECT_EQ(widget(label)->width(), host.px(s.width));
}

TEST_F(QtHostTest, CharFromPosOfABoxWithoutAWidgetUsesTheSameLayout) {
  auto& box = form().add<TextBox>(u"Hidden");
  box.setVisible(false);
  box.Move(0, 0, 6000, 2000);
  box.setText(u"abcdef");
  // 宋体: half-width Latin letters, 6 pixels each at 9 points and 96 dpi.
  const double ch = host.MeasureText(box.font(), u"a", 0).width;
  const double row = host.MeasureText(box.font(), u"a", 0).height;
  // The nearer gap between letters wins: a quarter into the fourth letter gives 3, three quarters
  // give 4. Far past the end the answer stops at the text's length, 6.
  EXPECT_EQ(box.CharFromPos(3 * ch + ch / 4, 10), 3);
  EXPECT_EQ(box.CharFromPos(3 * ch + 3 * ch / 4, 10), 4);
  EXPECT_EQ(box.CharFromPos(100 * ch, 10), 6);
  box.setMultiLine(true);
  box.setText(u"ab\r\ncd");
  // One and a half rows down is the second row, whose first character is at model position 4,
  // since \r and \n count as two.
  EXPECT_EQ(box.CharFromPos(0, row + row / 2), 4);
  EXPECT_EQ(box.CharFromPos(100 * ch, row / 2), 2);  // the end of the first row
  // Asking for a position must not make a widget as a side effect.
  EXPECT_EQ(widget(box), nullptr);
}

// Only "\r\n" shrinks; a lone \n counts as one on both sides. So c moves from 4 to 3, and e from 7
// to 6, not further. Model position 3, between \r and \n, has no counterpart in the widget and is
// left out of the table, as the pairs must hold in both directions.
TEST(QtTextPositions, MapBetweenTheModelAndTheWidget) {
  const platform::Str text = u"ab\r\ncd\ne";
  EXPECT_EQ(ViewText(text), "ab\ncd\ne");
  const int model[] = {0, 2, 4, 6, 7, 8};
  const int view[] = {0, 2, 3, 5, 6, 7};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(ViewPos(text, model[i]), view[i]) << model[i];
    EXPECT_EQ(ModelPos(text, view[i]), model[i]) << view[i];
  }
}

}  // namespace
}  // namespace qthost::test
