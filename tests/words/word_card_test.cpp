// The word card's layout: the parts of a phrase, the meaning wrap, the
// placement at the mouse with its flips, the word-form note, the word menu
// and the web look-up.
#include "words_fixture.h"

namespace words::testing {
namespace {

// Builds a card as a click on a sentence word would, in two stages: the look-up fills the card's
// texts, then WordPictureSet lays the card out from them. The tests read sizes and places back
// from the labels instead of fixing them as numbers, so most checks are relations between
// neighbouring controls, in twips.
class WordCardTest : public WordsFixture {
 protected:
  void SetUp() override {
    WordsFixture::SetUp();
    // "look" has no entry of its own here, only "look-up table" begins with it, and "ices" is
    // there only as "ice". The phrase cases rely on both, so adding such entries would change what
    // they expect.
    Dict(u"$pick[pɪk]v. 挑选$up[ʌp]adv. 向上$pick up[pɪk ʌp]捡起$study['stʌdi]n. 研究$"
         u"look-up table[x]查找表$ice[aɪs]n. 冰$cream[kriːm]n. 奶油$");
    // Far enough from the right and bottom edges of the 12090 by 8550 window that a small card
    // opens without flipping.
    host.cursor = {3000, 2000};
  }
  // The learner clicks word `written` of the sentence, looked up as `head`.
  void Build(const Str& written, const Str& head) {
    // The written form must be in the label that SelWordIndex points to before the layout runs,
    // because the word-form note is made from it and not from the looked-up head.
    w->reading.SenWordLabel.Ensure(1).setCaption(written);
    w->SelWordIndex = 1;
    Look(head);
    card().WordPictureSet();
  }
  Str Part(int k) { return card().PhraseWord[k]->Caption(); }
  Str PartPron(int k) { return card().PhrasePron[k]->Caption(); }
  Str PartMeaning(int k) { return card().PhraseMeaning[k]->Caption(); }
  PictureBox& Card() { return card().WordPicture; }
};

TEST_F(WordCardTest, AOneWordCardHidesThePhraseRows) {
  Build(u"study", u"study");
  EXPECT_FALSE(card().PhraseWord[1]->Visible());
  EXPECT_FALSE(card().PhrasePron[1]->Visible());
  EXPECT_FALSE(card().PhraseSpeaker[1]->Visible());
  EXPECT_FALSE(card().WordHelpLink.Visible());
  EXPECT_EQ(Card().Width(), 2080);
  const Label& meaning = card().WordChineseTextLabel;
  EXPECT_EQ(Card().Height(), meaning.Top() + meaning.Height() + 150);
  EXPECT_EQ(card().WordPictureFrame.Width(), Card().Width());
}

TEST_F(WordCardTest, PhrasePartsBySpaceOrHyphen) {
  // Two-part phrases expect an empty third part with an empty phonetic and meaning, while a part
  // the dictionary lacks gets "[]" and the no-meaning text. "up cream" misses although "up" and
  // "cream" both have entries.
  const struct {
    Str phrase;
    std::vector<Str> parts, prons, meanings;
  } cases[] = {
      {u"pick up", {u"pick", u"up", u""}, {u"[pɪk]", u"[ʌp]", u""}, {u"v. 挑选", u"adv. 向上", u""}},
      // The hyphen wins; the space stays inside its part.
      {u"look-up table", {u"look", u"up table", u""}, {u"[]", u"[]", u""}, {u"暂无解释", u"暂无解释", u""}},
      // Four words: the third part holds the rest and is looked up whole.
      {u"pick ices up cream", {u"pick", u"ice", u"up cream"}, {u"[pɪk]", u"[aɪs]", u"[]"},
       {u"v. 挑选", u"n. 冰", u"暂无解释"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(platform::ToUtf8(c.phrase));
    Build(c.phrase, c.phrase);
    EXPECT_TRUE(card().PhraseWord[1]->Visible());
    for (int k = 1; k <= 3; ++k) {
      EXPECT_EQ(Part(k), c.parts[static_cast<size_t>(k - 1)]);
      EXPECT_EQ(PartPron(k), c.prons[static_cast<size_t>(k - 1)]);
      EXPECT_EQ(PartMeaning(k), c.meanings[static_cast<size_t>(k - 1)]);
    }
    // The speaker picture overlaps the word label's right end by 80 twips.
    EXPECT_EQ(card().PhraseSpeaker[1]->Left(), card().PhraseWord[1]->Left() + card().PhraseWord[1]->Width() - 80);
  }
}

TEST_F(WordCardTest, CardHeightEndsUnderTheLastPart) {
  Build(u"pick up", u"pick up");
  const Label& second = *card().PhraseMeaning[2];
  EXPECT_EQ(Card().Height(), second.Top() + second.Height() + 157);
  EXPECT_TRUE(card().PhraseSpeaker[3]->Visible());  // below the card's edge
  // The widest content plus a margin of 270 sets the width. The third part is left out of the
  // comparison because "pick up" leaves it empty.
  const double widest = std::max({card().WordChineseTextLabel.Width() + 270,
                                  card().WordMoreImage.Left() + card().WordMoreImage.Width() + 270,
                                  card().PhraseMeaning[1]->Width() + 270, card().PhraseMeaning[2]->Width() + 270});
  EXPECT_EQ(Card().Width(), widest);

  Build(u"pick ices up cream", u"pick ices up cream");
  const Label& third = *card().PhraseMeaning[3];
  EXPECT_EQ(Card().Height(), third.Top() + third.Height() + 157);
}

TEST_F(WordCardTest, ALongMeaningWrapsIntoTheLinesItsWidthNeeds) {
  // At 1 pt a Latin letter is 10 twips wide; the text area is 2080 - 270.
  card().WordChineseTextLabel.setFontSize(1);
  const double oneLine = platform::FallbackMeasure(card().WordChineseTextLabel.font(), u"x", 0).height;
  // 181 letters are 1810 twips and just fill one line; 182 need a second. 362 letters are 3620,
  // exactly two widths, yet three lines are expected: past the first line the count is whole
  // widths plus one.
  const struct {
    int letters;
    double lines;
  } cases[] = {{181, 1}, {182, 2}, {362, 3}};
  for (const auto& c : cases) {
    Dict(u"$long[l]" + Str(static_cast<size_t>(c.letters), u'x') + u"$");
    // Each pass gives the same word a new meaning, so the remembered last look-up is cleared to
    // have the new text read.
    look().LastLookupWord.clear();
    Build(u"long", u"long");
    EXPECT_EQ(card().WordChineseTextLabel.Height(), oneLine * c.lines) << c.letters;
    if (c.lines > 1) {
      EXPECT_EQ(card().WordChineseTextLabel.Width(), 1810);
      EXPECT_EQ(card().Text4.Height(), card().WordChineseTextLabel.Height());
    }
  }
}

TEST_F(WordCardTest, TheCardOpensAtTheMouseAndFlipsAtTheWindowsEdges) {
  w->ModeIndex = 2;
  const struct {
    int mode;
    platform::ui::Point mouse;
    bool left, above;
  } cases[] = {
      {2, {3000, 2000}, false, false},
      {2, {11000, 2000}, true, false},
      {2, {3000, 8000}, false, true},
      {2, {11000, 8000}, true, true},
      {5, {11000, 8000}, true, false},  // the video screen never opens it above
  };
  for (const auto& c : cases) {
    w->ModeIndex = c.mode;
    host.cursor = c.mouse;
    look().LastLookupWord.clear();
    Build(u"study", u"study");
    const double width = Card().Width(), height = Card().Height();
    // For a card 2080 wide, a mouse at 11000 would put the right edge at 11000 + 230 + 2080 =
    // 13310, beyond 12090, so the card ends at the mouse instead, at 8920 on the left. Flipped
    // left it touches the pointer's x with no gap; flipped up it keeps 210.
    EXPECT_EQ(Card().Left(), c.left ? c.mouse.x - width : c.mouse.x + 230) << c.mouse.x;
    EXPECT_EQ(Card().Top(), c.above ? c.mouse.y - 210 - height : c.mouse.y + 230) << c.mouse.y;
  }
}

TEST_F(WordCardTest, TheWordFormNoteNamesTheWrittenForm) {
  // "studies" and "picks" are looked up just as written and still get a note, so the comparison is
  // with the base form the dictionary search reached, not with the word asked for. An ending that
  // fits no rule leaves the brackets empty.
  const struct {
    Str written, head, note;
  } cases[] = {
      {u"studies", u"studies", u"（名词复数：studies）"},
      {u"picks", u"picks", u"（动词第三人称单数：picks）"},     // the meaning begins with "v"
      {u"picked up", u"pick up", u"（动词过去式：picked up）"},  // "d " in a phrase
      {u"studying", u"study", u"（动词现在分词：studying）"},
      {u"went", u"study", u"（）"},                           // an irregular form
  };
  for (const auto& c : cases) {
    look().LastLookupWord.clear();
    Build(c.written, c.head);
    EXPECT_TRUE(card().WordHelpLink.Visible()) << platform::ToUtf8(c.written);
    EXPECT_EQ(card().WordFormNoteLabel.Caption(), c.note);
    // The third speaker gives way to the note and returns when there is none, even on a one-word
    // card.
    EXPECT_FALSE(card().PhraseSpeaker[3]->Visible());
  }
  look().LastLookupWord.clear();
  Build(u"Study", u"study");  // capitals alone are no other form
  EXPECT_FALSE(card().WordHelpLink.Visible());
  EXPECT_TRUE(card().PhraseSpeaker[3]->Visible());
}

TEST_F(WordCardTest, TheWordMenuFitsTheWord) {
  auto& sen = w->reading.SenWordLabel;
  sen.Ensure(1).setCaption(u"pick up");
  // The label's colour alone marks the word as a key word here, which is why the menu offers to
  // cancel it. The space in "pick up" is what makes the split item appear.
  sen[1].setForeColor(w->WordColor.AsColor());
  w->SelWordIndex = 1;
  w->ModeIndex = 2;
  card().WordMoreSet();
  ASSERT_EQ(host.popups.size(), 1u);
  EXPECT_EQ(host.popups[0].menu, &card().WordMenu);
  EXPECT_EQ(card().AddKeyWord.Caption(), u"取消该单词为重点词");
  EXPECT_TRUE(card().CutThisWord.Visible());
  EXPECT_EQ(card().WordSetSen.Caption(), u"将当前句设为重点句");

  w->ModeIndex = 6;
  // In mode 6 the word comes from this label and another menu opens, though the sentence label
  // still holds "pick up".
  w->screens.L1(142).setCaption(u"study");
  card().WordMoreSet();
  ASSERT_EQ(host.popups.size(), 2u);
  EXPECT_EQ(host.popups[1].menu, &card().WordListSet);
  EXPECT_FALSE(card().LookWordFind.Visible());
}

TEST_F(WordCardTest, TheWebLookUpOpensOnlyAWebPageWithTheWordEncoded) {
  Look(u"ice cream");
  card().WebWord.Pick();
  Look(u"咖啡&x=1;rm");
  card().WebWord.Pick();
  ASSERT_EQ(host.shellOpened.size(), 2u);
  EXPECT_EQ(host.shellOpened[0], u"https://en.wiktionary.org/wiki/ice%20cream");
  // Each UTF-8 byte outside the plain characters is escaped, so the three bytes of 咖 become
  // %E5%92%96, and "&", "=" and ";" stay part of the word instead of acting as address syntax.
  EXPECT_EQ(host.shellOpened[1], u"https://en.wiktionary.org/wiki/%E5%92%96%E5%95%A1%26x%3D1%3Brm");
  // An address that is no web page opens nothing.
  card().WebDictionaryAddress = u"/usr/bin/xterm -e ";
  card().WebWord.Pick();
  EXPECT_EQ(host.shellOpened.size(), 2u);
}

TEST_F(WordCardTest, DraggingMovesTheCardWithTheLeftButton) {
  Build(u"study", u"study");
  Card().setVisible(true);
  const double left = Card().Left(), top = Card().Top();
  host.mouseDown(Card(), 1, 0, 100, 100);
  host.mouseMove(Card(), 1, 0, 400, 250);
  // The card moves by the distance from the press point: 400 - 100 = 300 across and 250 - 100 =
  // 150 down.
  EXPECT_EQ(Card().Left(), left + 300);
  EXPECT_EQ(Card().Top(), top + 150);
  // With no button held the pointer only passes over, so the card stays where the drag left it.
  host.mouseMove(Card(), 0, 0, 900, 900);
  EXPECT_EQ(Card().Left(), left + 300);
}

}  // namespace
}  // namespace words::testing
