// A learner's work through every change of layout: on each screen where the
// learner types, finds or places, at the smallest and the largest sentence
// level, the work in progress stays as it was through a maximise, a restore
// and a trip to another tab and back. At the largest level the sentence is
// long enough that the link, ordering and reverse-dictation panels of the
// normal window draw it at a smaller level, so that each change of layout
// draws it at another level than before.
#include <algorithm>
#include <functional>

#include "../fonts/fonts_fixture.h"
#include "platform/runtime/numbers.h"

namespace layout::testing {
namespace {

using platform::Str;
using platform::rt::CStr;
using platform::ui::Label;

// Tokens: Nice 1, to 3, meet 5, you 7, "," 8, Anna 10, "." 11, I 13,
// live 15, in 17, the 19, green 21, house 23, across 25 (the key word),
// the 27, street 29, "." 30.
const Str kLong = u"Nice to meet you, Anna. I live in the green house *across the street.";
const Str kLongChinese = u"很高兴认识你，安娜。我住在街对面那栋绿色的房子里。";
constexpr int kGreen = 21;
constexpr platform::ui::Color kGrey = platform::ui::RGB(240, 240, 240);

class WorkKeptTest : public fonts::testing::FontsFixture {
 protected:
  // The program started on a lesson whose first sentence is the long one,
  // the masking drill covering the English, the sentence level at `level`.
  void StartAt(int level) {
    Lesson(1, {{kLong, kLongChinese}, {u"A dog ran.", u"狗跑了。"}});
    host.screen.dpi = 96;
    WriteData(kSettings, app::testing::SettingsWith({{8, u"2"}}, Node(kRow, 1)));
    Restart();
    AfterTheWindowShows();
    Click(u"SenBigFont", level);
  }
  // A click on the tab of `screen`; the three dictation screens share the
  // one tab shown, and the dictation style set before picks the screen.
  void Tab(int screen, int writeMode = 0) {
    int tab = screen;
    if (writeMode != 0) {
      w->WriteMode = writeMode;
      for (int t : {4, 7, 11})
        if (w->screens.TabImage.Ensure(t).Visible()) tab = t;
    }
    ASSERT_TRUE(host.click(w->screens.TabImage.Ensure(tab))) << "tab " << tab;
    ASSERT_EQ(w->ModeIndex, screen);
  }
  void Type(const Str& text) { host.type(w->Form1, text); }
  auto& dr() { return w->drills; }
  auto& dc() { return w->dictation; }

  // The screens whose stack the sentence level is fitted to.
  static bool Fits(int mode) { return mode == 6 || mode == 9 || mode == 10 || mode == 11; }

  // What hangs on the words stands where the words are now: the typing
  // boxes over their words, the stacks of the fitted screens above the foot
  // of their panels.
  void ExpectInPlace(int mode) {
    const double d = w->DpiRatio;
    auto bottom = [](const platform::ui::Control& c) { return c.Top() + c.Height(); };
    auto foot = [&](int frame, const platform::ui::Control& row) {
      const auto& f = w->screens.ModeShape[frame];
      return std::min(bottom(f), row.Top()) - 30 * d;
    };
    if (mode == 4) {
      const Label& blank = dc().WriteWordLabel[w->WriteWordIndex];
      EXPECT_EQ(dc().WriteWordText.Left(), blank.Left());
      EXPECT_EQ(dc().WriteWordText.Top(), blank.Top());
      EXPECT_EQ(dc().WriteWordText.Height(), blank.Height());
    }
    if (mode == 11) {
      EXPECT_LE(bottom(w->screens.P7(3)), foot(13, L1(83)));
    }
    if (mode == 6) {
      EXPECT_LE(bottom(dr().VoiceChineseTextLabel), foot(4, dr().RecordCountLabel));
    }
    if (mode == 9) {
      for (int k = 0; k <= 3; ++k) {
        const Label& hint = w->hints.CurrentWordTextLabel[k];
        if (!hint.Caption().empty()) {
          EXPECT_LE(bottom(hint), foot(0, dr().ClozeCountLabel)) << "hint " << k;
        }
      }
      const Label& word = w->reading.SenWordLabel[w->SelWordIndex];
      EXPECT_EQ(dr().CurrentWordWriteText.Left(), word.Left());
      EXPECT_EQ(dr().CurrentWordWriteText.Top(), word.Top());
      EXPECT_EQ(dr().CurrentWordWriteText.Height(), word.Height());
    }
    if (mode == 10) {
      EXPECT_LE(bottom(L1(120)), foot(10, L1(20)));
    }
  }

  // The learner's work as one line of text per screen.
  static Str Flags(int n, const std::function<bool(int)>& on) {
    Str out;
    for (int i = 1; i <= n; ++i) out += on(i) ? u'1' : u'0';
    return out;
  }
};

struct Screen {
  const char* name;
  int mode, writeMode;
  std::function<void()> work;
  std::function<Str()> seen;
  bool maxAndRestore;  // the masking drill's covers are set again by both layouts, as the drill wants
  bool tabTrip;        // entering the word-sentence link empties its copy box, as its tab wants
};

TEST_F(WorkKeptTest, TheWorkOnEveryScreenStaysThroughEachChangeOfLayoutAtBothEndsOfTheLevels) {
  const Screen screens[] = {
      {"word-order dictation", 4, 2,
       [&] { Type(u"Nice to me"); },
       [&] {
         auto& d = dc();
         return CStr(w->WriteWordIndex) + u"|" + d.WriteWordText.Text() + u"|" +
                Flags(w->SenWordCount, [&](int i) { return d.WriteWordLine[i].Visible(); }) + u"|" +
                d.WrongCountLabel.Caption();
       },
       true, true},
      {"free spelling", 7, 1,
       [&] { Type(u"Nice to meet yo"); },
       [&] { return dc().WriteText.Text(); }, true, true},
      {"reverse dictation", 11, 5,
       [&] { Type(u"anna gre"); },
       [&] {
         auto& back = dc().BackLabel;
         return Flags(w->SenWordCount, [&](int i) { return back[i].BackColor() == kGrey; }) + u"|" +
                dc().BackText.Text();
       },
       true, true},
      {"word-sentence link", 6, 0,
       [&] { Type(u"acr"); },
       [&] { return dr().Text1[3].Text() + u"|" + L1(142).Caption(); }, true, false},
      {"cloze", 9, 0,
       [&] {
         host.click(dr().CurrentWordSenLabel[kGreen]);
         Type(u"gr");
       },
       [&] { return CStr(w->SelWordIndex) + u"|" + dr().CurrentWordWriteText.Text(); }, true,
       true},
      {"recall", 8, 0,
       [&] {
         host.click(dr().ClickWordLabel[1]);
         host.click(dr().ClickWordLabel[kGreen]);
       },
       [&] {
         auto& words = dr().ClickWordLabel;
         return Flags(w->SenWordCount, [&](int i) { return words[i].ForeColor() == kGrey; });
       },
       true, true},
      {"ordering", 10, 0,
       [&] {
         for (const char16_t* word : {u"Nice", u"to", u"Anna"}) {
           auto& buttons = dr().ShowClickLabel;
           for (int k = 1; k <= w->LetterWordCount; ++k)
             if (buttons[k].Visible() && buttons[k].Caption() == word) {
               host.click(buttons[k]);
               break;
             }
         }
       },
       [&] {
         auto& o = dr();
         return CStr(w->OrderIndex) + u"|" + CStr(w->OrderWrongCount) + u"|" +
                Flags(w->SenWordCount, [&](int i) { return o.OrderLabel[i].Visible(); }) + u"|" +
                Flags(w->LetterWordCount, [&](int k) { return o.ShowClickLabel[k].Visible(); });
       },
       true, true},
      {"masking", 3, 0,
       [&] { host.click(dr().Text2[1]); },
       [&] {
         auto& rows = dr().Text2;
         return Flags(w->AllSenCount, [&](int i) { return rows[i].ForeColor() != rows[0].ForeColor(); });
       },
       false, true},
  };
  for (int level : {0, 7}) {
    for (const Screen& s : screens) {
      SCOPED_TRACE(std::string(s.name) + " at level " + std::to_string(level));
      StartAt(level);
      ASSERT_NO_FATAL_FAILURE(Tab(s.mode, s.writeMode));
      const Str before = s.seen();
      s.work();
      const Str work = s.seen();
      ASSERT_NE(work, before) << "the work did not take";
      const int drawn = w->fontSizes.SenDrawnLevel();
      if (s.maxAndRestore) {
        w->layout.MaxCommand.RaiseClick();
        EXPECT_EQ(s.seen(), work) << "after a maximise";
        ExpectInPlace(s.mode);
        if (level == 7 && Fits(s.mode)) {
          // The case this is about: each change of layout draws the sentence
          // at another level.
          EXPECT_LT(drawn, 7);
          EXPECT_GT(w->fontSizes.SenDrawnLevel(), drawn);
        }
        w->layout.NormalCommand.RaiseClick();
        EXPECT_EQ(s.seen(), work) << "after a restore";
        EXPECT_EQ(w->fontSizes.SenDrawnLevel(), drawn);
        ExpectInPlace(s.mode);
      }
      if (s.tabTrip) {
        // From a screen the sentence is fitted to, the trip goes to recall,
        // which draws the learner's level; from any other, to word
        // ordering, which draws a smaller one: either way the screen comes
        // back to its work at another level than the one it left.
        const int away = Fits(s.mode) ? 8 : 10;
        ASSERT_NO_FATAL_FAILURE(Tab(away));
        if (level == 7) {
          EXPECT_NE(w->fontSizes.SenDrawnLevel(), drawn) << "the trip drew the sentence at the same level";
        }
        ASSERT_NO_FATAL_FAILURE(Tab(s.mode, s.writeMode));
        EXPECT_EQ(s.seen(), work) << "after a trip to screen " << away << " and back";
        EXPECT_EQ(w->fontSizes.SenDrawnLevel(), drawn);
        ExpectInPlace(s.mode);
      }
    }
  }
}

}  // namespace
}  // namespace layout::testing
