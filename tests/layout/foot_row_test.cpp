// The foot row of the sentence screens stays clear of the sentence's stack
// at both ends of the sentence level: on sentence study (its note box),
// free spelling (its typing box), word ordering, word-order dictation (its
// "设置" link beside the first row), reverse dictation (its input box, also
// when its style is picked on word-order dictation rather than its tab
// taken) and the cloze (its hint row, also after an option of the hint menu
// brings the row back), each sentence of a
// lesson of long sentences drawn. The stack ends above the panel's foot line
// and no control of it lies over another or over the foot row (counter, the
// "中文" switch, the key-hint line, "更多").
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "../fonts/fonts_fixture.h"
#include "shown_controls.h"

namespace layout::testing {
namespace {

using platform::Str;
using platform::ui::Label;

// 英语课文朗读第二册 lesson 1 of the sample library, "The Old Lighthouse".
const std::vector<lesson::testing::Sen> kLighthouse = {
    {u"On a rocky island near our town stands an old *lighthouse.", u"在我们镇附近的一座岩石小岛上，矗立着一座古老的灯塔。"},
    {u"For a hundred years, its light *guided ships safely into the *harbour.", u"一百年来，它的灯光引导船只安全驶入港口。"},
    {u"Today the ships use *satellites, and the lamp is dark.", u"如今船只使用卫星导航，灯塔的灯已经熄灭了。"},
    {u"Last summer, a group of *volunteers painted it white and red again.", u"去年夏天，一群志愿者把它重新漆成了白色和红色。"},
    {u"Now visitors can climb the *narrow stairs to the top.", u"现在游客可以沿着狭窄的楼梯爬到顶上。"},
    {u"From there, on a clear day, you can see three other islands.", u"在晴朗的日子里，从那里可以看到另外三座岛屿。"},
    {u"Many people say it is the best view on the whole *coast.", u"很多人说那是整个海岸线上最美的景色。"},
};

const char16_t* const kHintOptions[] = {u"CurrentWordChinese", u"CurrentWordFrist", u"CurrentWordPron",
                                        u"CurrentWordEnglish"};

struct Rect {
  std::string name;
  double left, top, right, bottom;  // the window's client area, twips
};

bool Meet(const Rect& a, const Rect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

class FootRowTest : public fonts::testing::FontsFixture {
 protected:
  void StartAt(int level) {
    Lesson(1, kLighthouse);
    // The key words in the dictionary: the cloze's hints come from their cards.
    WriteData(u"\\lib.dll",
              u"$lighthouse[ˈlaɪthaʊs]n. 灯塔$guided[ˈɡaɪdɪd]v. 引导$harbour[ˈhɑːbə]n. 港口$satellites[ˈsætəlaɪts]n. 卫星$"
              u"volunteers[ˌvɒlənˈtɪəz]n. 志愿者$narrow[ˈnærəʊ]adj. 狭窄的$coast[kəʊst]n. 海岸$");
    StartOn(1);
    Click(u"SenBigFont", level);
  }
  // Sentence `n` shown from sentence study, then the screen entered by its
  // tab (the dictation tab shows the style set first).
  void Enter(int mode, int writeMode, int n) {
    w->screens.TabImage_Click(2);
    w->CurrentSenIndex = n;
    w->lessons.ShowSentence();
    w->drills.GetWord();
    int tab = mode;
    if (writeMode != 0) {
      w->WriteMode = writeMode;
      for (int t : {4, 7, 11})
        if (w->screens.TabImage.Ensure(t).Visible()) tab = t;
    }
    w->screens.TabImage_Click(tab);
    ASSERT_EQ(w->ModeIndex, mode);
  }
  void Option(const char16_t* name, bool on) {
    platform::ui::Menu& item = Item(name);
    if (item.Checked() != on) item.RaiseClick();
  }
  // A shown control with some area, where the learner sees it.
  static bool Seen(const platform::ui::Control& c, const platform::ui::Form& window, Rect& out) {
    if (!SeenInWindow(c, window) || c.Width() <= 0 || c.Height() <= 0) return false;
    double left = c.Left(), top = c.Top();
    for (const platform::ui::Control* p = c.Parent(); p != &window; p = p->Parent()) {
      left += p->Left();
      top += p->Top();
    }
    out = {NameOf(c), left, top, left + c.Width(), top + c.Height()};
    return true;
  }
  std::vector<Rect> SeenOf(const std::vector<const platform::ui::Control*>& controls) const {
    std::vector<Rect> out;
    Rect r;
    for (const platform::ui::Control* c : controls)
      if (Seen(*c, w->Form1, r)) out.push_back(r);
    return out;
  }
  // The panel's shown controls that lie wholly below its frame's bottom.
  std::vector<Rect> FootRow(const platform::ui::Control& panel, const platform::ui::Control& frame) const {
    std::vector<Rect> out;
    Rect r, f;
    if (!Seen(frame, w->Form1, f)) return out;
    for (const platform::ui::Control* c : w->Form1.AllControls()) {
      bool inside = false;
      for (const platform::ui::Control* p = c->Parent(); p != nullptr && !inside; p = p->Parent())
        inside = p == &panel;
      if (inside && c->IsVisual() && Seen(*c, w->Form1, r) && r.top >= f.bottom) out.push_back(r);
    }
    return out;
  }
  std::vector<const platform::ui::Control*> Words(platform::ui::ControlArray<Label>& row) const {
    std::vector<const platform::ui::Control*> out;
    for (int i = 1; i <= w->SenWordCount; ++i) out.push_back(&row[i]);
    return out;
  }
};

struct Screen {
  const char* name;
  int mode, writeMode;
  int frame;  // ModeShape: the page frame
  std::function<const platform::ui::Control&()> panel, counter;
  // The stack from the sentence's first row down; none of it lies over
  // another.
  std::function<std::vector<const platform::ui::Control*>()> stack;
  // Laid over the stack by design (the note placeholder over the note box,
  // a typing box over its blank): clear of the foot row all the same.
  std::function<std::vector<const platform::ui::Control*>()> over;
  // Controls beside the sentence's rows, over none of its words.
  std::function<std::vector<const platform::ui::Control*>()> beside;
  std::function<void()> before, after;  // around the entry
};

TEST_F(FootRowTest, NoControlOfTheStackLiesOverTheFootRowOrAnotherAtBothEndsOfTheLevels) {
  // The window is made afresh for each screen: every control is reached
  // through it when used.
  using List = std::vector<const platform::ui::Control*>;
  auto join = [](List a, const List& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  auto hints = [&] {
    List out;
    for (int k = 0; k <= 3; ++k) out.push_back(&w->hints.CurrentWordTextLabel[k]);
    return out;
  };
  // Reverse dictation's words, its Chinese line and the input box under it.
  auto reverse = [&] {
    return join(Words(w->dictation.BackLabel), {&w->screens.L1(116), &w->screens.L1(117), &w->screens.P7(3)});
  };
  Str typed;
  const Screen screens[] = {
      {"sentence study", 2, 0, 3, [&]() -> const platform::ui::Control& { return w->reading.SenModePicture; },
       [&]() -> const platform::ui::Control& { return w->screens.L1(9); },
       [&] { return join(Words(w->reading.SenWordLabel), {&w->reading.SenChineseLabel, &w->reading.SenNoteText}); },
       [&] { return List{&w->reading.NoneNotePicture, &w->reading.NoneNoteLabel}; }, [&] { return List{&w->screens.Image10[2]}; }, nullptr,
       nullptr},
      {"free spelling", 7, 1, 7, [&]() -> const platform::ui::Control& { return w->dictation.WriteModePicture; },
       [&]() -> const platform::ui::Control& { return w->screens.L1(10); },
       [&] { return List{&w->dictation.WriteSenEnglishLabel, &w->dictation.WriteSenChineseLabel, &w->dictation.WriteText}; },
       [&] { return List{&w->dictation.RichTextBox2}; }, [&] { return List{&w->screens.Image10[5]}; }, nullptr,
       [&] {
         // As high as a typed line at least (the line its mark is centred
         // on), not a sliver of a box squeezed above the foot.
         EXPECT_GE(w->dictation.WriteText.Height(), w->screens.L1(57).Height()) << "the typing box holds no line";
       }},
      {"word ordering", 10, 0, 10, [&]() -> const platform::ui::Control& { return w->drills.OrderModePicture; },
       [&]() -> const platform::ui::Control& { return w->screens.L1(20); },
       [&] {
         List buttons;
         for (int k = 1; k <= w->LetterWordCount; ++k) buttons.push_back(&w->drills.ShowClickLabel[k]);
         return join(join(Words(w->drills.OrderLabel), buttons), {&w->screens.L1(120)});
       },
       [&] { return List{}; }, [&] { return List{&w->screens.Image10[0]}; }, nullptr, nullptr},
      {"word-order dictation", 4, 2, 5, [&]() -> const platform::ui::Control& { return w->dictation.WriteWordModePicture; },
       [&]() -> const platform::ui::Control& { return w->screens.L1(71); },
       [&] { return join(Words(w->dictation.WriteWordLabel), {&w->dictation.WriteWordChineseLabel}); },
       [&] { return List{&w->dictation.WriteWordText}; },
       [&] { return List{w->Form1.findAs<Label>(u"WriteSetLabel"), &w->screens.Image10[3]}; }, nullptr, nullptr},
      {"reverse dictation", 11, 5, 13, [&]() -> const platform::ui::Control& { return w->dictation.BackModePicture; },
       [&]() -> const platform::ui::Control& { return w->screens.L1(83); }, reverse, [&] { return List{}; },
       [&] { return List{&w->screens.Image10[6]}; }, nullptr, nullptr},
      // Entered from word-order dictation by the style list of its settings
      // menu, not by the tab.
      {"reverse dictation, its style picked on word-order dictation", 4, 2, 13,
       [&]() -> const platform::ui::Control& { return w->dictation.BackModePicture; },
       [&]() -> const platform::ui::Control& { return w->screens.L1(83); }, reverse, [&] { return List{}; },
       [&] { return List{&w->screens.Image10[6]}; }, nullptr,
       [&] {
         w->screens.LookWriteModeSet[1].RaiseClick();  // "听出哪词写哪词"
         ASSERT_EQ(w->ModeIndex, 11);
       }},
      // Every hint option off when the screen is entered, one turned on with
      // letters typed: the row it brings back is fitted around them.
      {"cloze, a hint option turned on", 9, 0, 0,
       [&]() -> const platform::ui::Control& { return w->drills.CurrentWordModePicture; },
       [&]() -> const platform::ui::Control& { return w->drills.ClozeCountLabel; },
       [&] { return join(Words(w->drills.CurrentWordSenLabel), join({&w->screens.L1(118)}, hints())); },
       [&] { return List{&w->drills.CurrentWordWriteText}; }, [&] { return List{&w->screens.Image10[7]}; },
       [&] {
         for (const char16_t* o : kHintOptions) Option(o, false);
       },
       [&] {
         host.type(w->Form1, u"gu");
         typed = w->drills.CurrentWordWriteText.Text();
         ASSERT_FALSE(typed.empty()) << "the typing did not take";
         Option(u"CurrentWordChinese", true);
         ASSERT_FALSE(w->hints.CurrentWordTextLabel[1].Caption().empty()) << "no meaning in the hint row";
         EXPECT_EQ(w->drills.CurrentWordWriteText.Text(), typed) << "the letters typed were lost";
       }},
  };
  int smaller = 0;
  for (int level : {0, 7}) {
    for (const Screen& s : screens) {
      StartAt(level);
      for (int n = 1; n <= static_cast<int>(kLighthouse.size()); ++n) {
        SCOPED_TRACE(std::string(s.name) + " at level " + std::to_string(level) + ", sentence " + std::to_string(n));
        if (s.before) s.before();
        ASSERT_NO_FATAL_FAILURE(Enter(s.mode, s.writeMode, n));
        if (s.after) {
          ASSERT_NO_FATAL_FAILURE(s.after());
        }
        if (w->fontSizes.SenDrawnLevel() < level) ++smaller;
        const auto& frame = w->screens.ModeShape[s.frame];
        const std::vector<Rect> foot = FootRow(s.panel(), frame);
        Rect counter;
        ASSERT_TRUE(Seen(s.counter(), w->Form1, counter)) << "no counter";
        ASSERT_TRUE(std::any_of(foot.begin(), foot.end(), [&](const Rect& r) { return r.name == counter.name; }))
            << "the counter is not in the foot row";
        Rect f;
        ASSERT_TRUE(Seen(frame, w->Form1, f));
        const double footLine = std::min(f.bottom, counter.top) - 30;
        const std::vector<Rect> stack = SeenOf(s.stack());
        for (size_t i = 0; i < stack.size(); ++i) {
          EXPECT_LE(stack[i].bottom, footLine) << stack[i].name << " passes the foot line, drawn at "
                                               << w->fontSizes.SenDrawnLevel();
          for (const Rect& r : foot) EXPECT_FALSE(Meet(stack[i], r)) << stack[i].name << " over " << r.name;
          for (size_t j = i + 1; j < stack.size(); ++j)
            EXPECT_FALSE(Meet(stack[i], stack[j])) << stack[i].name << " over " << stack[j].name;
        }
        for (const Rect& o : SeenOf(s.over())) {
          EXPECT_LE(o.bottom, footLine) << o.name << " passes the foot line";
          for (const Rect& r : foot) EXPECT_FALSE(Meet(o, r)) << o.name << " over " << r.name;
        }
        for (const Rect& b : SeenOf(s.beside()))
          for (const Rect& r : stack) EXPECT_FALSE(Meet(b, r)) << b.name << " over " << r.name;
      }
    }
  }
  EXPECT_GT(smaller, 0) << "no sentence needed a smaller level: the cases judge nothing of the fit";
}

}  // namespace
}  // namespace layout::testing
