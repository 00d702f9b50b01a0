// The sentence level: the sizes a learner meets on each sentence screen
// after one step and at the top level, the first word's fixed edge, the
// word-sentence link's panel, and the texts that keep their size.
#include <algorithm>
#include <functional>

#include "fonts_fixture.h"

namespace fonts::testing {
namespace {

class SentenceLevelTest : public FontsFixture {
 protected:
  void SetUp() override {
    FontsFixture::SetUp();
    Lesson(1, {{u"The *cat sat on the mat.", u"猫坐在垫子上。"}, {u"A dog ran."}});
    StartOn(1);
  }
  reading::Reading& rd() { return w->reading; }
  drills::Drills& dr() { return w->drills; }
  dictation::Dictation& dc() { return w->dictation; }
  // What each step level gives, at 96 dpi.
  void ExpectSizes(double word, double link, double chinese, double current, double pron) {
    for (const Control* c : std::initializer_list<const Control*>{&rd().SenWordLabel[1], &dr().ClickWordLabel[2],
                             &dc().WriteWordLabel[3], &dr().CurrentWordSenLabel[1], &dr().OrderLabel[1],
                             &dc().BackLabel[2], &dr().ShowClickLabel[1], &dc().WriteWordText,
                             &dr().CurrentWordWriteText, &dr().Text1[2], &rd().SenWordLabel[100]})
      EXPECT_NEAR(Size(*c), word, 1e-9) << platform::ToUtf8(c->Name()) << "(" << c->Index() << ")";
    EXPECT_NEAR(Size(dr().RecordWordLabel[0]), link, 1e-9);
    EXPECT_NEAR(Size(dr().RecordWordLabel[100]), link, 1e-9);
    for (const Control* c : std::initializer_list<const Control*>{&rd().SenChineseLabel, &L1(114), &L1(121), &L1(151),
                             &L1(122), &dr().VoiceChineseTextLabel, &dc().WriteWordChineseLabel})
      EXPECT_NEAR(Size(*c), chinese, 1e-9) << platform::ToUtf8(c->Name()) << "(" << c->Index() << ")";
    EXPECT_NEAR(Size(L1(142)), current, 1e-9);
    EXPECT_NEAR(w->PronFontSize, pron, 1e-9);
    EXPECT_NEAR(Size(L1(143)), pron, 1e-9);
  }
};

TEST_F(SentenceLevelTest, OneStepAndTheTopLevelGiveTheSizesOfTheTable) {
  ExpectSizes(18, 14.25, 10.5, 24, 9.75);
  auto& cue = w->hints.CurrentWordTextLabel;
  const double cue0 = Size(cue[0]), cue1 = Size(cue[1]), cue3 = Size(cue[3]);
  EXPECT_NEAR(Size(cue[2]), 9.75, 1e-9);
  Click(u"SenBigFont");
  ExpectSizes(21, 17.25, 13.5, 27, 12.75);
  EXPECT_NEAR(Size(cue[0]), cue0 + 2, 1e-9);
  EXPECT_NEAR(Size(cue[1]), cue1 + 2, 1e-9);
  EXPECT_NEAR(Size(cue[3]), cue3 + 2, 1e-9);
  EXPECT_EQ(Size(cue[2]), Size(cue[0]));
  Click(u"SenBigFont", 6);
  ExpectSizes(39, 35.25, 31.5, 45, 30.75);
  Click(u"SenSmallFont", 7);
  ExpectSizes(18, 14.25, 10.5, 24, 9.75);
  // The phonetic cue keeps the word's size rather than its own base.
  EXPECT_EQ(Size(cue[2]), Size(cue[0]));
  EXPECT_NEAR(Size(cue[0]), cue0, 1e-9);
}

// At the largest level a sentence whose stack would pass the word-sentence
// link's bottom row is drawn there at a smaller level; the learner's level
// stays 7, and a short sentence, another screen and the maximised window
// draw at 7 again.
TEST_F(SentenceLevelTest, ASentenceTooLongForItsPanelIsDrawnAtALevelThatFits) {
  Str english, chinese;
  for (int k = 0; k < 6; ++k) {
    english += u"The old cat sat quietly on the warm mat by the kitchen door. ";
    chinese += u"那只老猫安静地坐在厨房门边温暖的垫子上，一动不动地看着窗外。";
  }
  Lesson(1, {{english, chinese}, {u"A dog ran.", u"狗跑了。"}});
  Open(1);
  Click(u"SenBigFont", 7);
  w->screens.TabImage_Click(6);
  ASSERT_EQ(w->ModeIndex, 6);
  const int drawn = w->fontSizes.SenDrawnLevel();
  EXPECT_EQ(w->SenFontLevel, 7);
  EXPECT_LT(drawn, 7);
  EXPECT_FALSE(Item(u"SenBigFont").Enabled());
  const Label& zh = dr().VoiceChineseTextLabel;
  EXPECT_LE(zh.Top() + zh.Height(), dr().RecordCountLabel.Top());
  EXPECT_NEAR(Size(zh), 10.5 + 3 * drawn, 1e-9);
  EXPECT_NEAR(Size(rd().SenWordLabel[1]), 18 + 3 * drawn, 1e-9);
  // One level more would pass the row: the level drawn is the largest that
  // fits.
  Click(u"SenSmallFont");
  EXPECT_EQ(w->fontSizes.SenDrawnLevel(), std::min(drawn, 6));
  Click(u"SenBigFont");
  EXPECT_EQ(w->fontSizes.SenDrawnLevel(), drawn);

  w->screens.TabImage_Click(8);
  ASSERT_EQ(w->ModeIndex, 8);
  EXPECT_EQ(w->fontSizes.SenDrawnLevel(), 7) << "recall, whose stack is not fitted, draws the learner's level";
  w->screens.TabImage_Click(6);
  EXPECT_EQ(w->fontSizes.SenDrawnLevel(), drawn);
  w->lessons.SenNextCommand_Click();
  EXPECT_EQ(w->CurrentSenIndex, 2);
  EXPECT_EQ(w->fontSizes.SenDrawnLevel(), 7) << "a short sentence";
  EXPECT_NEAR(Size(dr().VoiceChineseTextLabel), 10.5 + 21, 1e-9);
}

// Entering the link, ordering, reverse-dictation or cloze screen at the
// largest level, on sentences of growing length, draws the stack at a level
// at which it ends above the panel's foot line: the bottom of its page
// frame, which stands above the row of the sentence counter. The cloze's
// stack ends with its hint strip under the Chinese line.
TEST_F(SentenceLevelTest, EnteringAScreenAtTheLargestLevelEndsItsStackAboveThePanelsFootLine) {
  std::vector<lesson::testing::Sen> sentences;
  Str english = u"Nice to meet you, Anna.", chinese = u"很高兴认识你，安娜。";
  for (int k = 0; k < 4; ++k) {
    sentences.push_back({english, chinese});
    english += u" I live in the green house across the street.";
    chinese += u"我住在街对面那栋绿色的房子里。";
  }
  Lesson(1, sentences);
  Open(1);
  Click(u"SenBigFont", 7);
  auto bottom = [](const Control& c) { return c.Top() + c.Height(); };
  auto strip = [&] {
    double lowest = bottom(L1(118));
    for (int k = 0; k <= 3; ++k) {
      const Label& l = w->hints.CurrentWordTextLabel[k];
      if (!l.Caption().empty()) lowest = std::max(lowest, bottom(l));
    }
    return lowest;
  };
  struct Case {
    int mode;
    const char* name;
    std::function<double()> end;
    int frame;  // ModeShape: the page frame
    const Control& row;
  } cases[] = {
      {6, "link", [&] { return bottom(dr().VoiceChineseTextLabel); }, 4, dr().RecordCountLabel},
      {10, "ordering", [&] { return bottom(L1(120)); }, 10, L1(20)},
      {11, "reverse dictation", [&] { return bottom(w->screens.P7(3)); }, 13, L1(83)},
      {9, "cloze", strip, 0, dr().ClozeCountLabel},
  };
  int smaller = 0;
  for (int sentence = 1; sentence <= static_cast<int>(sentences.size()); ++sentence) {
    w->CurrentSenIndex = sentence;
    w->lessons.ShowSentence();
    w->drills.GetWord();
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + ", sentence " + std::to_string(sentence));
      w->screens.TabImage_Click(2);
      if (c.mode == 11) w->WriteMode = 5;
      w->screens.TabImage_Click(c.mode);
      ASSERT_EQ(w->ModeIndex, c.mode);
      const Control& frame = w->screens.ModeShape[c.frame];
      EXPECT_LT(bottom(frame), c.row.Top()) << "the frame's line stands below the counter's row";
      EXPECT_LE(c.end(), bottom(frame) - 30) << "drawn at " << w->fontSizes.SenDrawnLevel();
      if (w->fontSizes.SenDrawnLevel() < 7) ++smaller;
    }
  }
  EXPECT_GT(smaller, 0) << "no sentence needed a smaller level: the cases judge nothing of the fit";
}

TEST_F(SentenceLevelTest, TheFirstWordsEdgeAndTheLinkPanelFollowTheNewSizes) {
  for (int step = 0; step < 3; ++step) {
    // The Chinese line and the note box take the first word's left edge as
    // the layout before the step left it.
    const double firstLeft = rd().SenWordLabel[1].Left();
    Click(u"SenBigFont");
    for (const Label* tpl : {&rd().SenWordLabel[0], &dr().RecordWordLabel[0]})
      EXPECT_NEAR(tpl->Left() + tpl->Width(), 390, 1e-6);
    EXPECT_EQ(L1(143).Top(), L1(142).Top() + L1(142).Height() + 150);
    EXPECT_EQ(L1(144).Top(), L1(143).Top() + L1(143).Height() + 150);
    EXPECT_EQ(dr().RecordWordLabel[0].Top(), L1(144).Top() + L1(144).Height() + 230);
    // The shown sentence's words start at the template's right edge.
    EXPECT_NEAR(rd().SenWordLabel[1].Left(), 390, 1e-6);
    EXPECT_EQ(rd().SenChineseLabel.Left(), firstLeft);
    EXPECT_EQ(rd().SenNoteText.Left(), firstLeft);
    EXPECT_EQ(L1(114).Left(), firstLeft);
  }
}

// A current word too long for its place on the word-sentence link at a
// large level moves left, its speaker after it, both inside the panel; at a
// small level it stands at its place again.
TEST_F(SentenceLevelTest, TheLinksLongCurrentWordStaysInsideItsPanelWithItsSpeaker) {
  Lesson(1, {{u"*Misunderstandings.", u"误会。"}, {u"A dog ran."}});
  Open(1);
  w->screens.TabImage_Click(6);
  ASSERT_EQ(w->ModeIndex, 6);
  const Label& word = L1(142);
  const auto& speaker = dr().RecordSpeakerIcon;
  ASSERT_EQ(word.Caption(), u"misunderstandings");
  EXPECT_EQ(word.Left(), 1395);
  const double panel = dr().VoiceModePicture.Width();
  Click(u"SenBigFont", 7);
  ASSERT_EQ(w->fontSizes.SenDrawnLevel(), 7);
  ASSERT_GT(1395 + word.Width() + 45 + speaker.Width(), panel) << "the word would pass the panel at its place";
  EXPECT_LT(word.Left(), 1395);
  EXPECT_GE(word.Left(), 195);
  EXPECT_EQ(speaker.Left(), word.Left() + word.Width() + 45);
  EXPECT_LE(speaker.Left() + speaker.Width(), panel - 195);
  Click(u"SenSmallFont", 7);
  EXPECT_EQ(word.Left(), 1395);
  EXPECT_EQ(speaker.Left(), word.Left() + word.Width() + 45);
}

TEST_F(SentenceLevelTest, TheTypingBoxesAndTheOtherLevelsProbesKeepTheirSize) {
  const auto before = Sizes();
  Click(u"SenBigFont");
  const auto changed = Changed(before, Sizes());
  const Control* unchanged[] = {&dc().BackText, &dr().Text1[3], &L1(67), &L1(55), &L1(75), &L1(76),
                                &rd().MiniEnglishTextLabel, &w->video.VideoChineseLabel,
                                &w->video.VideoWordLabel[1], &rd().AllWordTextLabel[1],
                                &dr().EnglishTextLabel[1]};
  for (const Control* c : unchanged)
    EXPECT_EQ(std::find(changed.begin(), changed.end(), c), changed.end())
        << platform::ToUtf8(c->Name()) << "(" << c->Index() << ")";
  // The wrapped sentence measures its lines at the new size.
  EXPECT_NEAR(Size(L1(53)), Size(rd().SenChineseLabel), 1e-9);
}

TEST_F(SentenceLevelTest, ABoxPushedPastItsPanelKeepsItsSizeRatherThanANegativeOne) {
  // A panel too short for the note box and the spelling box at a large font.
  rd().SenModePicture.setHeight(900);
  dc().WriteModePicture.setHeight(900);
  const double note = rd().SenNoteText.Height(), typing = dc().WriteText.Height();
  Click(u"SenBigFont", 7);
  EXPECT_EQ(rd().SenNoteText.Height(), note);
  EXPECT_EQ(dc().WriteText.Height(), typing);
}

}  // namespace
}  // namespace fonts::testing
