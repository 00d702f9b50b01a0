// The key-word list under the whole text: one row per key word with its
// phonetic transcription and meaning, the four study modes that mask
// columns, the row clicks, and hover reading in the listening mode.
#include "app/main_window.h"
#include "lesson/book_table.h"
#include "lesson/lesson_text.h"
#include "lesson/word_labels.h"
#include "words/word_menus.h"
#include "words/words.h"

namespace words {

namespace screen = app::screen;
namespace {

using platform::Str;
using platform::ui::Color;
using platform::ui::kWhite;

constexpr int kLeftButton = 1, kRightButton = 2;
constexpr const char16_t* kSpeakerIdle = u"\\Bitmap\\Read_0.bmp";
constexpr const char16_t* kSpeakerLit = u"\\Bitmap\\Read_1.bmp";

// ListMode leaves the words visible in modes 0 and 1, so a press there reads aloud; in modes 2 and
// 3 the same area uncovers or hides the word instead.
bool WordAreaReads(int mode) { return mode == 0 || mode == 1; }
// The counterpart for meanings, which ListMode leaves visible in modes 0 and 2.
bool MeaningAreaReads(int mode) { return mode == 0 || mode == 2; }

// A masked label is one painted white; its caption stays intact, so flipping only swaps white with
// the colour of the pattern label in row 0.
void Flip(Label& l, const Label& pattern) {
  l.setForeColor(l.ForeColor() == pattern.ForeColor() ? kWhite : pattern.ForeColor());
}

}  // namespace

// A row that isn't loaded is silently skipped, so callers need no check of their own.
void Words::SpeakerLit(int row, bool lit) {
  if (WordReadImage.Exists(row)) WordReadImage[row].setPicture(lit ? kSpeakerLit : kSpeakerIdle);
}

// Judges by the word's colour alone, so a word the learner has uncovered by a click no longer
// counts as masked, whatever the mode.
bool Words::RowMasked(int row) const {
  return WordEnglishLabel.Exists(row) && WordEnglishLabel[row].ForeColor() != WordEnglishLabel[0].ForeColor();
}

// A row takes one control from each of eight arrays. LoadWordList unloads the same eight, so an
// array added here must be added there too.
void Words::MakeListRow(int n) {
  for (auto* a : {&WordEnglishLabel, &EnglishClickLabel, &WordChineseLabel, &ChineseClickLabel, &WordPronLabel,
                  &WordLineLabel})
    a->Load(n);
  WordReadImage.Load(n);
  WordAddImage.Load(n);
}

// Rebuilds the list from scratch: drops the old rows, scans the whole text for key words, makes
// and places a row for each, then fits the panel and aligns the columns. When HoldsView answers
// true nothing is touched; the callback handed to it repeats this load.
void Words::LoadWordList() {
  if (w_.startup.HoldsView(app::StartUp::View::KeyWordList, [this] { LoadWordList(); })) return;
  const double d = w_.DpiRatio;
  // First row first, as they were made: the window system then finds each
  // row's widgets near the front of its list of the panel's children rather
  // than searching the whole list for every one of them.
  for (int n = 1; n <= WordRowCount; ++n) {
    for (auto* a : {&WordEnglishLabel, &EnglishClickLabel, &WordChineseLabel, &ChineseClickLabel, &WordPronLabel,
                    &WordLineLabel})
      if (a->Exists(n)) a->Unload(n);
    for (auto* a : {&WordReadImage, &WordAddImage})
      if (a->Exists(n)) a->Unload(n);
  }
  // Reset only now, since the loop above needs the old count to find the rows to unload. rowWords_
  // is emptied with it because row n belongs to rowWords_[n - 1].
  WordRowCount = 0;
  rowWords_.clear();
  Label& columnEnd = w_.screens.L1(140);
  columnEnd.setLeft(w_.reading.AllWordMainPicture.Width());
  const double panelWidth = columnEnd.Left() + 30 * d;
  WordListPicture.setWidth(panelWidth);
  WordLineLabel[0].setWidth(panelWidth - 90 * d);
  w_.screens.L1(134).setWidth(panelWidth);
  w_.screens.L1(135).setWidth(WordLineLabel[0].Width());
  WordListPicture.setHeight(360 * d);

  Label& english0 = WordEnglishLabel[0];
  // Puts the bottom of pattern row 0 level with the height of label 152, because row 1 is stacked
  // from row 0. With heights 400 and 240 and d = 1, row 0 sits at 160 and row 1 starts at 160 +
  // 240 + 130 = 530.
  english0.setTop(w_.screens.L1(152).Height() - english0.Height());
  const auto& all = w_.reading.AllWordTextLabel;
  const auto& records = w_.lessons.BasicLabel;
  const Color key = w_.WordColor.AsColor();
  // A token starting with "#" closes a sentence, and token numbers restart at 1 after it. With the
  // first marker at j = 8, the word at j = 11 becomes token 11 - 8 = 3 of sentence 2.
  int sentence = 1, boundary = 0;
  for (int j = 1; j <= w_.AllWordCount && all.Exists(j); ++j) {
    const Label& word = all[j];
    if (word.Caption().starts_with(u"#")) {
      ++sentence;
      boundary = j;
      continue;
    }
    // Key words are recognised by their colour in the whole text, so that text must already be
    // painted with the current WordColor.
    if (word.ForeColor() != key) continue;
    const int n = ++WordRowCount;
    MakeListRow(n);
    // Each row keeps the sentence and the token it stands for, so that a
    // word marked in several places, or a surface shared by other head
    // words, always leads back to this very occurrence.
    rowWords_.push_back({sentence, j - boundary});
    Label& en = WordEnglishLabel[n];
    // The caption is the fallback when the sentence has no record or its token is not a word;
    // otherwise the row shows the head word, which is also what the dictionary is searched for.
    Str head = word.Caption();
    if (sentence <= w_.AllSenCount && records.Exists(sentence))
      if (const auto t = lesson::TokenAt(records[sentence].Caption(), j - boundary); t && lesson::IsWordToken(t->text))
        head = lesson::TokenHeadWord(t->text);
    en.setCaption(head);
    Label& zh = WordChineseLabel[n];
    Label& pron = WordPronLabel[n];
    if (const std::int64_t at = w_.DictText.Find(head); at > 0) {
      const DictEntryParts e = w_.DictText.EntryAt(at);
      pron.setCaption(e.phonetic.empty() ? Str(u"[]   ") : u"[" + e.phonetic + u"]");
      zh.setCaption(e.meaning);
    }
    // The font size goes in before PlaceListRow, which centres the phonetic by its height.
    pron.setFontSize(w_.ListPronFontSize > 0 ? w_.ListPronFontSize : pron.font().size);
    PlaceListRow(n);
    for (Label* l : {&en, &EnglishClickLabel[n], &zh, &ChineseClickLabel[n], &pron, &WordLineLabel[n]})
      l->setVisible(true);
    // The click areas go in front of the texts they cover, so that they receive the mouse.
    EnglishClickLabel[n].ZOrder(0);
    ChineseClickLabel[n].ZOrder(0);
    WordReadImage[n].setPicture(kSpeakerIdle);
    WordReadImage[n].setVisible(true);
    WordAddImage[n].setVisible(true);
  }
  // With no key words this is pattern row 0, so the panel still gets a sensible height. It must be
  // set before LayOutList, which copies it to the column lines.
  const Label& last = WordEnglishLabel[WordRowCount];
  WordListPicture.setHeight(last.Top() + last.Height() + 135 * d);
  if (SetWordTop)
    SetWordTop();
  else
    WordListPicture.setVisible(w_.CloseWord.Whole() != 1);
  LayOutList();
}

// Stacks row n under row n - 1, so rows must be placed in ascending order. The click area starts
// 60 twips above the word and is 105 taller, ending 45 below it, just short of the line at 60.
void Words::PlaceListRow(int n) {
  const double d = w_.DpiRatio;
  Label& en = WordEnglishLabel[n];
  const Label& above = WordEnglishLabel[n - 1];
  en.setTop(above.Top() + above.Height() + 130 * d);
  Label& enClick = EnglishClickLabel[n];
  enClick.Move(enClick.Left(), en.Top() - 60 * d, enClick.Width(), en.Height() + 105 * d);
  WordChineseLabel[n].setTop(en.Top() + 30 * d);
  ChineseClickLabel[n].Move(ChineseClickLabel[n].Left(), enClick.Top(), ChineseClickLabel[n].Width(), enClick.Height());
  Label& pron = WordPronLabel[n];
  pron.setTop(en.Top() + (en.Height() - pron.Height()) / 2);
  WordLineLabel[n].Move(WordLineLabel[n].Left(), en.Top() + en.Height() + 60 * d, WordListPicture.Width() - 90 * d,
                        WordLineLabel[n].Height());
  Image& speaker = WordReadImage[n];
  speaker.setTop(en.Top() + (en.Height() - speaker.Height()) / 2);
  WordAddImage[n].setTop(speaker.Top());
}

// Aligns the columns once all rows hold their captions. Each column starts 250 twips after the
// widest entry of the one before: with d = 1, words at 100 and 900 wide put the phonetics at 1250,
// and phonetics 700 wide put the meanings at 2200.
void Words::LayOutList() {
  const double d = w_.DpiRatio;
  const int n = WordRowCount;
  // A column is as wide as its widest label; row 1 stands for it when none
  // is wider than the pattern.
  auto column = [n](ControlArray<Label>& a) -> Label& {
    int pick = 1;
    double widest = a[0].Width();
    // Only a strictly wider label takes over, so the first of equals wins: pattern 600 and rows
    // 500, 700, 700 pick row 2.
    for (int i = 1; i <= n; ++i)
      if (a[i].Width() > widest) {
        widest = a[i].Width();
        pick = i;
      }
    return a[n >= 1 ? pick : 0];
  };
  if (n >= 1) {
    const Label& en = column(WordEnglishLabel);
    const Label& pron = column(WordPronLabel);
    const double pronLeft = en.Left() + en.Width() + 250 * d;
    const double pronWidth = pron.Width();
    const double zhLeft = pronLeft + pronWidth + 250 * d;
    const Label& zh = column(WordChineseLabel);
    const double zhWidth = zh.Width();
    const double setLeft = zhLeft + zhWidth + 250 * d;
    const double enWidth = en.Width();
    for (int i = 1; i <= n; ++i) {
      WordPronLabel[i].setLeft(pronLeft);
      WordChineseLabel[i].setLeft(zhLeft);
      ChineseClickLabel[i].setLeft(zhLeft);
      WordAddImage[i].setLeft(setLeft);
    }
    auto& l1 = w_.screens;
    l1.L1(132).setLeft(pronLeft);
    l1.L1(133).setLeft(zhLeft);
    l1.L1(141).setLeft(setLeft);
    for (int r = 136; r <= 140; ++r) l1.L1(r).setHeight(WordListPicture.Height());
    l1.L1(137).setLeft(pronLeft - 60 * d);
    l1.L1(138).setLeft(zhLeft - 60 * d);
    l1.L1(139).setLeft(setLeft - 60 * d);
    for (int i = 1; i <= n; ++i) {
      // AutoSize goes off first, or the label would keep fitting itself to its caption instead of
      // taking the column's width.
      for (auto [a, width] : {std::pair{&WordEnglishLabel, enWidth}, {&WordPronLabel, pronWidth},
                              {&WordChineseLabel, zhWidth}}) {
        (*a)[i].setAutoSize(false);
        (*a)[i].setWidth(width);
      }
      Label& enClick = EnglishClickLabel[i];
      // The word's click area runs up to the meaning column and so covers the phonetic as well;
      // the meaning's area runs up to the add buttons.
      enClick.Move(EnglishClickLabel[0].Left(), enClick.Top(), zhLeft - EnglishClickLabel[0].Left(), enClick.Height());
      Label& zhClick = ChineseClickLabel[i];
      zhClick.Move(zhLeft, zhClick.Top(), setLeft - zhLeft, zhClick.Height());
    }
  }
  // An empty list has no add button to line up with, so the reset button is parked beyond the left
  // edge.
  WordListResetButton.setLeft(n >= 1 ? WordAddImage[1].Left() - 75 * d : -5888 * d);
}

// Mode 1 hides the meanings, 2 the words and phonetics, 3 all three; other values show everything.
// Every row is repainted, so calling it again also undoes what single clicks have flipped.
void Words::ListMode() {
  const Color pattern = WordEnglishLabel[0].ForeColor();
  const int mode = WordStudyIndex.Whole();
  for (int i = 1; i <= WordRowCount; ++i) {
    WordEnglishLabel[i].setForeColor(mode == 2 || mode == 3 ? kWhite : pattern);
    WordPronLabel[i].setForeColor(mode == 2 || mode == 3 ? kWhite : pattern);
    WordChineseLabel[i].setForeColor(mode == 1 || mode == 3 ? kWhite : pattern);
  }
  const bool masking = mode >= 1 && mode <= 3;
  WordListResetButton.setVisible(masking);
  // The box stands in for the "设置" caption under it, which is wider than
  // the box in most faces and would show round its edges.
  WordListResetButton.ZOrder(0);
  w_.screens.L1(141).setVisible(!masking);
}

// The setting is stored before ListMode runs, because ListMode reads the mode from it.
void Words::WordPoint_Click(int k) {
  auto& items = w_.settingsMenus.WordPoint;
  for (int i = 0; i <= 3; ++i)
    if (items.Exists(i)) items[i].setChecked(i == k);
  WordStudyIndex = app::Setting(k);
  ListMode();
}

// Takes the lesson to the occurrence behind WordListRow and makes it the current word. All checks
// come before the first change, so a stale row leaves the current sentence as it was.
void Words::WordInLesson() {
  const int r = WordListRow;
  if (r < 1 || r > static_cast<int>(rowWords_.size()) || !WordEnglishLabel.Exists(r)) return;
  const RowWord rw = rowWords_[static_cast<size_t>(r - 1)];
  auto& records = w_.lessons.BasicLabel;
  if (rw.sentence < 1 || rw.sentence > w_.AllSenCount || !records.Exists(rw.sentence)) return;
  // The row's own occurrence, or nothing when the lesson no longer has it.
  const auto t = lesson::TokenAt(records[rw.sentence].Caption(), rw.token);
  // The token must still exist, still be a key word and still give the head word shown in the row;
  // a lesson edit that shifted the tokens fails here rather than selecting a neighbour.
  if (!t || !lesson::IsKeyWord(t->text) || lesson::TokenHeadWord(t->text) != WordEnglishLabel[r].Caption()) return;
  w_.CurrentSenIndex = rw.sentence;
  w_.lessons.ShowSentence();
  w_.UserWordIndex = rw.token;
  w_.drills.GetWord();
  // The row's word becomes the current word of the word screens: its token
  // read, looked up and named on the word-sentence link.
  w_.lessons.GetSenWord();
  w_.LookupWord = w_.SenWordText;
  LookUpWord();
  w_.screens.L1(142).setCaption(w_.SenWordText);  // RecordCurrentWordLabel
  w_.drills.PlaceCurrentWord();
  if (w_.VoicePause) w_.VoicePause();
}

// The press selects the row's word before the menu opens, since OpenListMenu fits its items to
// that word. The speaker lit here is put out by the click handlers.
void Words::RowWordOrMeaningDown(int row, int button, bool meaningArea) {
  WordListRow = row;
  WordInLesson();
  const int mode = WordStudyIndex.Whole();
  if (button == kLeftButton && (meaningArea ? MeaningAreaReads(mode) : WordAreaReads(mode))) SpeakerLit(row, true);
  if (button == kRightButton) OpenListMenu(false);
}

// ReadWord is given no row; it relies on the press having made this row's word current. In modes 2
// and 3 the click uncovers or hides the word.
void Words::RowWordClick(int row) {
  if (WordAreaReads(WordStudyIndex.Whole())) {
    SpeakerLit(row, false);
    w_.repeat.ReadWord();
    return;
  }
  Flip(WordEnglishLabel[row], WordEnglishLabel[0]);
  // The phonetic follows the word's new colour rather than being flipped itself, so the two cannot
  // get out of step.
  WordPronLabel[row].setForeColor(WordEnglishLabel[row].ForeColor() == WordEnglishLabel[0].ForeColor()
                                      ? WordPronLabel[0].ForeColor()
                                      : kWhite);
}

void Words::RowMeaningClick(int row) {
  if (MeaningAreaReads(WordStudyIndex.Whole())) {
    SpeakerLit(row, false);
    w_.repeat.ReadWord();
    return;
  }
  Flip(WordChineseLabel[row], WordChineseLabel[0]);
}

// Works only in mode 3 and on rows whose word is still masked. Moving from row 2 to row 5 restarts
// the timer; further moves within row 5 leave it running, so the delay is not prolonged.
void Words::RowHover(int row) {
  if (WordStudyIndex.Whole() != 3 || !RowMasked(row)) return;
  if (row != w_.WordHoverRow) {
    ListHoverReadTimer.setEnabled(false);
    WordListRow = row;
    ListHoverReadTimer.setEnabled(true);
  }
  w_.WordHoverRow = row;
}

void Words::OpenListMenu(bool fromSettingsIcon) {
  auto item = [this](const Str& name) -> platform::ui::Menu& { return WordMenuItem(w_.Form2, name); };
  item(u"ListDelWord").setCaption(u"删除当前单词");
  item(u"ListAddWord").setVisible(true);
  item(u"ToRecordMode").setVisible(true);
  const Str current = w_.screens.L1(142).Caption();  // RecordCurrentWordLabel, just set by WordInLesson
  // A space or a hyphen makes a phrase: "look up" and "well-known" both get the splitting and part
  // look-up items, "look" gets neither.
  const bool phrase = current.find_first_of(u"- ") != Str::npos;
  item(u"CutListWord").setVisible(phrase);
  item(u"LookWordFind").setVisible(phrase);
  if (fromSettingsIcon) {
    const auto& all = w_.reading.AllWordTextLabel;
    const int first = w_.SenWordOffset + 1;
    // An opaque background on this token marks a key sentence, and the caption then offers to
    // cancel the mark.
    const bool keySentence = all.Exists(first) && all[first].backStyle() == platform::ui::BackStyle::Opaque;
    item(u"WordListSen").setCaption(keySentence ? u"取消单词所在句为重点句" : u"将单词所在句设为重点句");
  }
  w_.Form2.PopupMenu(item(u"WordListSet"));
}

// The word is read, if that option is checked, before the mode changes. ModeIndex must be set
// ahead of ModeSelect, which takes no argument, and the tab image and its frame are moved by hand.
void Words::ListToWrite() {
  if (w_.settingsMenus.CurrentWordPron.Checked()) w_.repeat.ReadWord();
  w_.ModeIndex = screen::kCloze;
  w_.screens.ModeSelect();
  w_.drills.CurrentWordWriteText.SetFocus();
  w_.screens.ActiveTabImage().setLeft(w_.screens.TabImage[9].Left());
  w_.screens.ModeShape(18).setLeft(w_.screens.TabImage[9].Left() - 30 * w_.DpiRatio);
  w_.drills.IntoWordMode();
}

void Words::ListToRecord() {
  // Straight into the screen: unlike its tab, the item leaves the timers
  // and the playback as they are.
  w_.ModeIndex = screen::kWordLink;
  w_.screens.ModeSelect();
  w_.screens.ActiveTabImage().setLeft(w_.screens.TabImage[screen::kWordLink].Left());
  w_.screens.ModeShape(18).setLeft(w_.screens.TabImage[screen::kWordLink].Left() - 30 * w_.DpiRatio);
  w_.drills.IntoRecord();
}

// The value 1 means hidden, and anything else toggles to 1. The menu caption names the next
// action, so a hidden list offers to show itself; study modes are disabled meanwhile.
void Words::CloseWordList() {
  w_.CloseWord = app::Setting(w_.CloseWord.Whole() == 1 ? 0 : 1);
  const bool hidden = w_.CloseWord.Whole() == 1;
  w_.settingsMenus.CloseWordList.setCaption(hidden ? u"显示单词列表" : u"隐藏单词列表");
  w_.settingsMenus.WordStudyMode.setEnabled(!hidden);
  if (SetWordTop)
    SetWordTop();
  else
    WordListPicture.setVisible(!hidden);
}

}  // namespace words
