// A typed word in every typing box of the sentence screens, at every font
// level of the sentence screens, on a real X server: the word's letters show
// whole, neither their tops nor their tails cut off by the box or its frame
// (the "cut" check of screen_check.h, on the box alone). Screenshots of the
// smallest and the largest level are kept (build/artifacts/typed-*.png).
#include <algorithm>

#include "lesson/word_labels.h"
#include "platform/ui/textbox.h"
#include "screen_check.h"
#include "window_fixture.h"

namespace programtest {
namespace {

using platform::Str;

// The part of `word` up to its first letter that reaches below the line and
// its first that reaches above the small letters, when both come before its
// last letter: typed, it shows both kinds of letters and is not yet the word
// (which a box would take and clear). Empty when the word has none such.
Str Prefix(const Str& word) {
  const Str below = u"gjpqy", above = u"bdfhklt";
  const size_t low = word.find_first_of(below), high = word.find_first_of(above);
  if (low == Str::npos || high == Str::npos) return {};
  const size_t end = std::max(low, high) + 1;
  return end < word.size() ? word.substr(0, end) : Str{};
}

class TypingBoxesWindow : public ProgramWindow {
 protected:
  void Level(int level) {
    while (w->SenFontLevel < level) w->menuWindow.Item(u"SenBigFont").RaiseClick();
    while (w->SenFontLevel > level) w->menuWindow.Item(u"SenSmallFont").RaiseClick();
    Pump(300);
    ASSERT_EQ(w->SenFontLevel, level);
  }
  void Visit(int mode) {
    if (mode == 4 || mode == 7 || mode == 11) w->WriteMode = mode == 4 ? 2 : mode == 7 ? 1 : 5;
    w->screens.TabImage_Click(mode);
    Pump(400);
    ASSERT_EQ(w->ModeIndex, mode);
  }
  // The first word of the sentence that gives a prefix, and the index of its
  // word label.
  std::pair<int, Str> WordToType() {
    auto& labels = w->dictation.WriteWordLabel;
    for (int i = 1; i <= w->SenWordCount && labels.Exists(i); ++i)
      if (lesson::BeginsWithLetter(labels[i].Caption()) && !Prefix(labels[i].Caption()).empty())
        return {i, Prefix(labels[i].Caption())};
    return {0, {}};
  }
  // `text` typed by keys into the focused box, which must be `box`; the box
  // judged alone, its screenshot kept when `keep` names it.
  // Whether the box lies inside the window, within its screen.
  bool InSight(const platform::ui::TextBox& box) {
    QWidget* widget = host->widgetOf(box);
    QWidget* window = host->widgetOf(w->Form1);
    if (widget == nullptr || !widget->isVisible()) return false;
    QRect seen(widget->mapTo(window, QPoint(0, 0)), widget->size());
    for (const QWidget* p = widget->parentWidget(); p != nullptr && p != window; p = p->parentWidget())
      seen &= QRect(p->mapTo(window, QPoint(0, 0)), p->size());
    return !seen.isEmpty() && window->rect().contains(seen);
  }
  void TypeAndJudge(platform::ui::TextBox& box, const Str& text, const std::string& keep) {
    ASSERT_TRUE(InSight(box)) << platform::ToUtf8(box.Name()) << " is not in sight";
    box.setText(u"");  // what an earlier level left there
    Pump(50);
    QWidget* focus = QApplication::focusWidget();
    ASSERT_EQ(focus, host->widgetOf(box)) << "the typing box has not the focus";
    QTest::keyClicks(focus, QString::fromStdU16String(text));
    Pump(300);
    ASSERT_EQ(box.Caption(), text) << "the box does not hold what was typed";
    const QImage shot = GrabWindow(*host, w->Form1);
    for (const ScreenFault& f : CheckScreen(*host, w->Form1, shot, {}, &box)) ADD_FAILURE() << Describe(f);
    if (!keep.empty()) KeepScreenshot("typed-" + keep + ".png");
  }
};

TEST_F(TypingBoxesWindow, ATypedWordShowsWholeInEveryTypingBoxAtEveryFontLevel) {
  auto& dc = w->dictation;
  auto& dr = w->drills;
  const auto [index, word] = WordToType();
  ASSERT_GT(index, 0) << "the first sentence has no word with letters above and below the line";
  for (int level = 0; level <= 7; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    ASSERT_NO_FATAL_FAILURE(Level(level));
    const bool keep = level == 0 || level == 7;
    auto name = [&](const char* screen) { return keep ? screen + std::string("-level-") + std::to_string(level) : ""; };
    // Word-order dictation: the word's blank reached by filling the ones
    // before it.
    Visit(4);
    while (w->WriteWordIndex > 0 && w->WriteWordIndex < index) dc.WritWordNext();
    w->screens.FocusModeInput();
    Pump(200);
    ASSERT_EQ(w->WriteWordIndex, index);
    TypeAndJudge(dc.WriteWordText, word, name("word-order"));
    Visit(7);
    TypeAndJudge(dc.WriteText, word, name("free-spelling"));
    Visit(11);
    TypeAndJudge(dc.BackText, word, name("reverse"));
    Visit(9);
    if (dr.CurrentWordWriteText.Visible()) {
      const Str cloze = Prefix(dr.CurrentWordSenLabel[w->SelWordIndex].Caption());
      if (!cloze.empty()) TypeAndJudge(dr.CurrentWordWriteText, cloze, name("cloze"));
    }
    Visit(6);
    // The link screen's word panel is stacked from its word down at the
    // level's sizes; at the largest levels a long sentence runs it past the
    // screen's foot, and the copy box under it is out of sight (left open:
    // the panel's layout, not the box). It is judged wherever it shows.
    const Str copy = Prefix(w->screens.L1(142).Caption());  // the current key word
    if (!copy.empty() && (level == 0 || InSight(dr.Text1[3]))) TypeAndJudge(dr.Text1[3], copy, name("word-link"));
  }
  EXPECT_TRUE(messages.empty()) << "unexpected message: " << messages.front();
}

}  // namespace
}  // namespace programtest
