// The whole-text level: exactly the lesson's labels step, the masking
// rows' anchor keeps its bottom edge, the text boxes follow their lines
// after the re-layout, and a step back restores every size.
#include <sstream>

#include "fonts/masking_rows.h"
#include "fonts_fixture.h"

namespace fonts::testing {
namespace {

class WholeTextLevelTest : public FontsFixture {
 protected:
  void SetUp() override {
    FontsFixture::SetUp();
    // A long lesson first, so that rows beyond the short one's stay loaded.
    std::vector<Sen> longer;
    for (int k = 0; k < 6; ++k) longer.push_back({u"Another line of the longer lesson."});
    Lesson(2, longer);
    Lesson(1, {{u"The *cat sat on the mat and looked at the long road that ran far away to the hills."},
               {u"A *dog ran.", u"一只狗跑了。"}});
    StartOn(2);
    Open(1);
  }
  drills::Drills& dr() { return w->drills; }
  reading::Reading& rd() { return w->reading; }
};

TEST_F(WholeTextLevelTest, ExactlyTheLessonsLabelsAndTheTemplatesStep) {
  const int n = w->AllWordCount, m = w->AllSenCount;
  ASSERT_EQ(m, 2);
  const auto before = Sizes();
  Click(u"BigFont");
  std::vector<const Control*> expected;
  for (int i = 0; i <= n; ++i) expected.push_back(&rd().AllWordTextLabel[i]);
  for (int i = 0; i <= m; ++i)
    for (const Control* c : std::initializer_list<const Control*>{&rd().AllChineseLabel[i], &dr().ChineseTextLabel[i],
                             &dr().EnglishTextLabel[i], &dr().Text2[i]})
      expected.push_back(c);
  std::vector<const Control*> changed = Changed(before, Sizes());
  for (const Control* c : expected) {
    auto it = std::find(changed.begin(), changed.end(), c);
    ASSERT_NE(it, changed.end()) << platform::ToUtf8(c->Name()) << "(" << c->Index() << ")";
    EXPECT_NEAR(c->font().size, before.at(c) + 3, 1e-9);
    changed.erase(it);
  }
  // Besides them only the key-word list moves; the rows the longer lesson
  // left behind and the sentence numbers keep their size.
  for (const Control* c : changed) {
    const Str& name = c->Name();
    EXPECT_TRUE(name == u"WordEnglishLabel" || name == u"WordPronLabel" || name == u"WordChineseLabel")
        << platform::ToUtf8(name) << "(" << c->Index() << ")";
  }
  EXPECT_EQ(Size(dr().EnglishTextLabel[5]), before.at(&dr().EnglishTextLabel[5]));
  EXPECT_EQ(Size(rd().SenNumLabel[1]), before.at(&rd().SenNumLabel[1]));
}

TEST_F(WholeTextLevelTest, TheMaskingRowsHangUnderAnAnchorWhoseBottomStays) {
  const Label& anchor = dr().ChineseTextLabel[0];
  const double bottom = anchor.Top() + anchor.Height();
  for (const char16_t* item : {u"BigFont", u"BigFont", u"SmallFont"}) {
    SCOPED_TRACE(platform::ToUtf8(item));
    const double height = anchor.Height();
    const double top = anchor.Top();
    Click(item);
    EXPECT_NEAR(anchor.Top() + anchor.Height(), bottom, 1e-6);
    EXPECT_NEAR(anchor.Top(), top - (anchor.Height() - height), 1e-6);
    EXPECT_NEAR(dr().EnglishTextLabel[1].Top(), bottom + 60, 1e-6);
    for (int i = 1; i <= 2; ++i) {
      const Label& en = dr().EnglishTextLabel[i];
      EXPECT_EQ(dr().Text2[i].Height(), en.Height()) << i;
      EXPECT_EQ(dr().Text2[i].Width(), en.Width() + 30) << i;
      EXPECT_EQ(Size(dr().Text2[i]), Size(en)) << i;
    }
    // The long first sentence wraps, its box as tall as its lines.
    EXPECT_FALSE(dr().EnglishTextLabel[1].AutoSize());
    EXPECT_GE(dr().EnglishTextLabel[1].Height(), 2 * dr().EnglishTextLabel[0].Height());
    const Label& last = dr().ChineseTextLabel[2];
    EXPECT_EQ(dr().MainPicture.Height(), last.Top() + last.Height() + 180);
  }
}

TEST_F(WholeTextLevelTest, EnlargeThenShrinkRestoresEverySizeAndPlace) {
  const auto sizes = Sizes();
  const double pron = w->ListPronFontSize;
  const double content = dr().MainPicture.Height(), text = rd().AllWordMainPicture.Height();
  const double list = w->words.WordListPicture.Height();
  Click(u"BigFont", 2);
  EXPECT_GT(dr().MainPicture.Height(), content);
  EXPECT_GT(w->words.WordListPicture.Height(), list);
  EXPECT_NEAR(w->ListPronFontSize, pron + 4, 1e-9);
  Click(u"SmallFont", 2);
  EXPECT_TRUE(Changed(sizes, Sizes()).empty());
  EXPECT_NEAR(w->ListPronFontSize, pron, 1e-9);
  EXPECT_NEAR(dr().MainPicture.Height(), content, 1e-6);
  EXPECT_NEAR(rd().AllWordMainPicture.Height(), text, 1e-6);
  EXPECT_NEAR(w->words.WordListPicture.Height(), list, 1e-6);
}

TEST_F(WholeTextLevelTest, AnyChineseOptionButZeroIsStoredAsOneWithTheChineseLines) {
  for (double option : {2.0, -1.0}) {
    w->AllChineseCheck = app::Setting(option);
    Click(u"BigFont");
    EXPECT_EQ(w->AllChineseCheck, 1);
    EXPECT_TRUE(rd().AllChineseLabel[1].Visible());
  }
  w->AllChineseCheck = app::Setting(0);
  Click(u"BigFont");
  EXPECT_EQ(w->AllChineseCheck, 0);
  EXPECT_FALSE(rd().AllChineseLabel[1].Visible());
}

// A paragraph course's whole text at every level, in the normal and the
// maximised window: the lines stand apart, each new paragraph's first line
// below the line it leaves, however much larger the words have grown since
// the sentence-end labels that open the paragraphs were made.
class ParagraphLevelsTest : public FontsFixture {
 protected:
  static constexpr int kParagraphRow = 40;
  void SetUp() override {
    FontsFixture::SetUp();
    // Paragraph marks after a short line's sentence, after a sentence whose
    // last word wraps, and two in a row.
    Lesson(1,
           {{u"It was raining hard when Tom woke up."},
            {u"His umbrella was still at the office.|"},
            {u"He put on his old coat and a woollen hat, and he walked all the way to the station in the rain."},
            {u"They talked about the weather all the way to the city and back again to the old town.|"},
            {u"I did, and they are not there.|"},
            {u"Maybe you left them in the kitchen."},
            {u"Here they are, next to the teapot!"}},
           kParagraphRow);
    StartOn(1, 96, kParagraphRow, {{7, u"0"}});
    ASSERT_TRUE(w->reading.RunsAsParagraphs());
  }
  // Where two lines of the whole text meet, or two words of one line lie
  // over each other; empty when none does.
  std::string Meeting() {
    std::map<double, std::pair<double, std::vector<const Label*>>> lines;  // top: bottom, words
    for (int i = 1; i <= w->AllWordCount; ++i) {
      const Label& l = w->reading.AllWordTextLabel[i];
      if (!l.Visible()) continue;
      auto& [bottom, words] = lines[l.Top()];
      bottom = std::max(bottom, l.Top() + l.Height());
      words.push_back(&l);
    }
    std::ostringstream out;
    const std::pair<const double, std::pair<double, std::vector<const Label*>>>* above = nullptr;
    for (const auto& line : lines) {
      const auto& words = line.second.second;
      if (above != nullptr && above->second.first >= line.first)
        out << "the line at " << above->first << " reaches " << above->second.first << ", the line of \""
            << platform::ToUtf8(words.front()->Caption()) << "\" starts at " << line.first << "; ";
      for (size_t k = 1; k < words.size(); ++k)
        if (words[k - 1]->Left() + words[k - 1]->Width() > words[k]->Left())
          out << "\"" << platform::ToUtf8(words[k]->Caption()) << "\" lies over the word before it; ";
      above = &line;
    }
    return out.str();
  }
};

TEST_F(ParagraphLevelsTest, NoLineMeetsAnotherAtAnyLevelInEitherLayout) {
  for (const char* layout : {"normal", "max"}) {
    if (std::string(layout) == "max") w->layout.SetMaxWindow();
    for (int level = 0; level <= 7; ++level) {
      if (w->AllFontLevel < level) Click(u"BigFont");
      if (w->AllFontLevel > level) Click(u"SmallFont", w->AllFontLevel - level);
      ASSERT_EQ(w->AllFontLevel, level);
      EXPECT_EQ(Meeting(), "") << layout << " level " << level;
    }
  }
}

// The row layout on its own, with the measures of the simulated host: an
// ASCII character is half an em (the font size x 10 twips).
class MaskingRowsTest : public WholeTextLevelTest {
 protected:
  void Caption(int i, const Str& text, double size) {
    Label& en = dr().EnglishTextLabel[i];
    en.setFontSize(size);
    en.setCaption(text);
  }
};

TEST_F(MaskingRowsTest, ARowWrapsIntoRoundedLinesOfTheTemplatesHeight) {
  struct Case {
    double size;  // ten characters of it make the one-line width
    std::int64_t lines;
  };
  const Case cases[] = {{10, 1}, {10.01, 2}, {19.55, 3}};
  w->AllTextMaxWidth = 1000;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    Caption(1, u"abcdefghij", c.size);
    LayoutMaskingRows(*w);
    const Label& en = dr().EnglishTextLabel[1];
    const double line = dr().EnglishTextLabel[0].Height();
    if (c.lines == 1) {
      EXPECT_TRUE(en.AutoSize());
      EXPECT_EQ(en.Width(), 1000);
    } else {
      EXPECT_FALSE(en.AutoSize());
      EXPECT_EQ(en.Width(), 1045);
      EXPECT_EQ(en.Height(), c.lines * line);
    }
    EXPECT_EQ(dr().Text2[1].Width(), en.Width() + 30);
    EXPECT_EQ(dr().Text2[1].Height(), en.Height());
    const platform::ui::Line& rule = dr().SenLine[1];
    EXPECT_EQ(rule.X2() - rule.X1(), en.Width());
    const Label& zh = dr().ChineseTextLabel[1];
    EXPECT_EQ(zh.Top(), en.Top() + en.Height() + 60);
    EXPECT_EQ(dr().ChinesePointLabel[1].Top(), zh.Top() - 45);
    EXPECT_EQ(dr().ChinesePointLabel[1].Height(), zh.Height() + 90);
    EXPECT_EQ(dr().EnglishTextLabel[2].Top(), zh.Top() + zh.Height() + 60);
  }
}

TEST_F(MaskingRowsTest, NoWrapWidthMeansNoWrapAndNoCountMeansNoRow) {
  // A wrap width of 0 or less (a large font on a narrow view) keeps every
  // line on one line rather than dividing by it.
  for (double width : {0.0, -500.0}) {
    w->AllTextMaxWidth = width;
    LayoutMaskingRows(*w);
    EXPECT_TRUE(dr().EnglishTextLabel[1].AutoSize());
    EXPECT_GT(dr().EnglishTextLabel[1].Height(), 0);
    EXPECT_TRUE(dr().ChineseTextLabel[2].AutoSize());
  }
  for (const char16_t* count : {u"0", u"-1", u"x2"}) {
    w->lessons.SenCountLabel.setCaption(count);
    dr().MainPicture.setHeight(4321);
    dr().EnglishTextLabel[1].setTop(-7);
    LayoutMaskingRows(*w);
    EXPECT_EQ(dr().MainPicture.Height(), 4321);
    EXPECT_EQ(dr().EnglishTextLabel[1].Top(), -7);
  }
}

TEST_F(MaskingRowsTest, TheSpeakerCentresOnTheFirstLineInWholeTwips) {
  struct Case {
    double line, speaker, offset;
  };
  // A template 315 high is a 13.125 pt line; 301 high, 12.541666 pt.
  const Case cases[] = {{315, 270, 22}, {301, 300, 0}};
  for (const Case& c : cases) {
    dr().EnglishTextLabel[0].setFontSize(c.line / 24);
    ASSERT_NEAR(dr().EnglishTextLabel[0].Height(), c.line, 1e-6);
    dr().HornImage[1].setHeight(c.speaker);
    LayoutMaskingRows(*w);
    EXPECT_NEAR(dr().HornImage[1].Top(), dr().EnglishTextLabel[1].Top() + c.offset, 1e-6);
  }
}

}  // namespace
}  // namespace fonts::testing
