// A lesson opened in a freshly started program on a real X server: every
// word of the whole text that is shown has a widget that shows the word's
// text at the label's place and size, and each AutoSize label is exactly
// as large as a fresh measurement of its caption in its font.
#include "lesson/book_table.h"
#include "qt/text.h"
#include "qt/widgets.h"
#include "window_fixture.h"

namespace programtest {
namespace {

using platform::ui::Label;

constexpr int kParagraphCourseRow = 40;  // the sample library's long paragraph lesson is its lesson 3

class LessonOpenWindow : public ProgramWindow {
 protected:
  // The label's widget shows its caption where the model places it, and an
  // AutoSize label fits its caption as a new layout of it would.
  void ExpectShownAsTheModelSays(const Label& l, int& shown) {
    auto* widget = dynamic_cast<qthost::LabelWidget*>(host->widgetOf(l));
    if (widget == nullptr || !widget->isVisible()) return;
    ++shown;
    const std::string what = QString::fromStdU16String(l.Caption()).toStdString();
    EXPECT_EQ(widget->text(), l.Caption()) << what;
    EXPECT_EQ(widget->width(), host->px(l.Left() + l.Width()) - host->px(l.Left())) << what;
    EXPECT_EQ(widget->height(), host->px(l.Top() + l.Height()) - host->px(l.Top())) << what;
    if (!l.AutoSize()) return;
    const double tpp = host->twipsPerPixel();
    const QSizeF fresh = qthost::MeasurePx(qthost::ToQFont(l.font()), l.Caption(), l.WordWrap() ? l.Width() / tpp : 0);
    if (!l.WordWrap()) EXPECT_EQ(l.Width(), fresh.width() * tpp) << what;
    EXPECT_EQ(l.Height(), fresh.height() * tpp) << what;
  }
};

TEST_F(LessonOpenWindow, TheWholeTextShowsEachWordAtItsMeasuredSize) {
  const platform::Str course(lesson::BuiltInBooks()[kParagraphCourseRow - 1].name);
  w->LessonNodeIndex = *lesson::LessonToNode(course, 3);
  w->lessons.GetNodeLesson();
  w->SavedSenIndex = 1;
  w->lessons.OpenLesson();
  w->screens.TabImage_Click(1);
  Pump(400);
  ASSERT_EQ(w->ModeIndex, 1);
  ASSERT_GT(w->AllWordCount, 100);
  auto& rd = w->reading;
  int shownWords = 0, shownLines = 0;
  for (int i = 1; i <= w->AllWordCount; ++i) ExpectShownAsTheModelSays(rd.AllWordTextLabel[i], shownWords);
  for (int s = 1; s <= w->AllSenCount; ++s) ExpectShownAsTheModelSays(rd.AllChineseLabel[s], shownLines);
  EXPECT_GT(shownWords, 50) << "the whole text shows no words";
  KeepScreenshot("lesson-open-whole-text.png");
  EXPECT_TRUE(messages.empty()) << "unexpected message: " << messages.front();
}

}  // namespace
}  // namespace programtest
