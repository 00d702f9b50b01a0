/*
 * Builds and runs the pop-up word card that shows a looked-up word with its phonetic, its meaning,
 * a row for each part of a phrase and a note on the inflected form. The constructor binds the
 * controls, lays them out at design measures and wires the clicks. A look-up has to fill the
 * title, phonetic and meaning labels first. WordPictureSet then sizes the card from those labels,
 * lets PhraseParts fill the rows of a phrase, places the card near the mouse and adds the note.
 * Sizes come from the measured labels times DpiRatio, so the order of these steps matters.
 */
#include "words/word_card.h"

#include <cmath>

#include "app/main_window.h"
#include "lesson/controls_make.h"
#include "platform/host.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/strings.h"
#include "platform/system/files.h"
#include "platform/system/web_address.h"
#include "words/card_pictures.h"
#include "words/word_menus.h"

namespace words {

namespace screen = app::screen;
namespace {

namespace mk = lesson::make;
using platform::ui::Font;

constexpr StrView kSong = u"新宋体";

// Sets the face before the label is measured and placed, and returns the label so that a caption
// or tool tip can be chained on. That text changes the width again, so whatever stands to the
// right of such a label is placed later, by PlaceTitleRow.
Label& Caption(Label& l, double left, double top, StrView face, double size, bool bold = false) {
  l.setBackStyle(platform::ui::BackStyle::Transparent);
  Font f = l.font();
  f.name = Str(face);
  f.size = size;
  f.bold = bold;
  l.setFont(f);
  l.setAutoSize(true);  // measured at its own face, not first at the design's
  mk::At(l, left, top);
  l.setVisible(true);
  return l;
}

// Moves a control that already exists elsewhere in the window onto the card and shows it, passing
// the same reference on so that it can be used inside the initialiser list.
template <class T>
T& In(T& c, PictureBox& card) {
  c.setContainer(card);
  c.setVisible(true);
  return c;
}

// One hyphen or space anywhere is enough. PhraseParts relies on this test having passed.
bool IsPhrase(const Str& s) { return s.find_first_of(u"- ") != Str::npos; }

}  // namespace

// Members are initialised in the order the class declares them, whatever the order written here.
// WordPicture has to stay declared before the controls put into it, and WordHelpLink before
// WordFormNoteLabel, or a reference would be used before it is bound.
WordCard::WordCard(app::MainWindow& w)
    : WordPicture(mk::One<PictureBox>(w.Form1, u"WordPicture", nullptr, false)),
      WordPictureFrame(In(mk::El(w.screens.ModeShape, 2), WordPicture)),
      WordPictureBar(In(mk::El(w.screens.IconImage, 25), WordPicture)),
      WordEnglishTextLabel(mk::One<Label>(w.Form1, u"WordEnglishTextLabel", &WordPicture)),
      WordMoreImage(mk::One<Image>(w.Form1, u"WordMoreImage", &WordPicture)),
      PronOpenLabel(In(w.screens.L1(164), WordPicture)),
      WordPronTextLabel(mk::One<Label>(w.Form1, u"WordPronTextLabel", &WordPicture)),
      PronCloseLabel(In(w.screens.L1(90), WordPicture)),
      WordChineseTextLabel(mk::One<Label>(w.Form1, u"WordChineseTextLabel", &WordPicture)),
      Text4(mk::One<platform::ui::TextBox>(w.Form1, u"Text4", &WordPicture, false)),
      PhraseWord{nullptr, &w.screens.L1(89), &w.screens.L1(158), &w.screens.L1(161)},
      PhrasePron{nullptr, &w.screens.L1(156), &w.screens.L1(159), &w.screens.L1(162)},
      PhraseMeaning{nullptr, &w.screens.L1(157), &w.screens.L1(160), &w.screens.L1(163)},
      PhraseSpeaker{nullptr, &mk::El(w.screens.IconImage, 34), &mk::El(w.screens.IconImage, 35),
                    &mk::El(w.screens.IconImage, 36)},
      WordHelpLink(In(w.screens.P7(47), WordPicture)),
      WordFormNoteLabel(In(w.screens.L1(168), WordHelpLink)),
      WordMenu(WordMenuItem(w.Form2, u"WordMenu")),
      WordListSet(WordMenuItem(w.Form2, u"WordListSet")),
      ReadThisWord(WordMenuItem(w.Form2, u"ReadThisWord")),
      AddKeyWord(WordMenuItem(w.Form2, u"AddKeyWord")),
      CutThisWord(WordMenuItem(w.Form2, u"CutThisWord")),
      WebWord(WordMenuItem(w.Form2, u"WebWord")),
      WordSetSen(WordMenuItem(w.Form2, u"WordSetSen")),
      LookWordFind(WordMenuItem(w.Form2, u"LookWordFind")),
      CutListWord(WordMenuItem(w.Form2, u"CutListWord")),
      WebListWord(WordMenuItem(w.Form2, u"WebListWord")),
      w_(w) {
  // These are design measures without DpiRatio; the methods further down multiply their own
  // measures by it.
  WordPicture.Move(0, 0, 2080, 1200);
  WordPictureFrame.Move(0, 0, 2080, 1200);
  WordPictureBar.Move(150, 90, 1800, 360);
  Caption(WordEnglishTextLabel, 195, 120, kSong, 14.25);
  WordMoreImage.Move(1500, 150, 240, 240);
  // Without its picture the button is a raised face, never an empty spot.
  // It stands on the title bar, which would otherwise lie over it.
  WordMoreImage.setPlain(true);
  if (platform::sys::FileExists(kWordMorePicture)) WordMoreImage.setPicture(kWordMorePicture);
  WordMoreImage.ZOrder(0);
  Caption(PronOpenLabel, 150, 555, kSong, 9.75, true).setCaption(u"[");
  Caption(WordPronTextLabel, 270, 525, u"pron", 9.75, true).setToolTipText(u"点击查看音标教程");
  Caption(PronCloseLabel, 400, 555, kSong, 9.75, true).setCaption(u"]");
  Caption(WordChineseTextLabel, 210, 885, kSong, 9).setToolTipText(u"点击修改");
  Text4.Move(210, 885, 1635, 285);
  Text4.setBorderStyle(0);
  Text4.setFontName(Str(kSong));
  Text4.setFontSize(9);
  // The parts' rows lie on the card, under its title; only the card's
  // height decides which of them are seen.
  for (int k = 1; k <= 3; ++k) {
    // Each row stands 945 below the one before: the words' tops are 1140, 2085 and 3030, and the
    // meanings' 1845, 2790 and 3735.
    const double step = 945 * (k - 1);
    Caption(In(*PhraseWord[k], WordPicture), 195, 1140 + step, kSong, 14.25);
    Caption(In(*PhrasePron[k], WordPicture), 195, 1515 + step, u"pron", 9.75, true);
    Caption(In(*PhraseMeaning[k], WordPicture), 195, 1845 + step, kSong, 9);
    In(*PhraseSpeaker[k], WordPicture).Move(195, 1155 + step, 450, 300);
    PhraseSpeaker[k]->setPicture(u"\\Bitmap\\Read_0.bmp");  // the idle speaker of the sentences' rows
  }
  WordHelpLink.Move(120, 0, 1800, 192);
  Caption(WordFormNoteLabel, 0, 0, kSong, 9).setToolTipText(u"点击查看详细说明");

  // Dragging: the press point, then the card follows the left button.
  WordPicture.on().MouseDown = [this](int, int, int, double x, double y) {
    // The press point is kept in the card's own coordinates. Pressed at x = 300 with the pointer
    // now at 340, the card moves 40 to the right, which brings the pointer back to 300 within it,
    // so the steps don't add up.
    DragX = static_cast<int>(x);
    DragY = static_cast<int>(y);
  };
  WordPicture.on().MouseMove = [this](int, int button, int, double x, double y) {
    if (button == platform::ui::kLeftButton)
      WordPicture.Move(WordPicture.Left() + x - DragX, WordPicture.Top() + y - DragY);
  };
  // The meaning edit: the box over the label, its whole text selected.
  WordChineseTextLabel.on().Click = [this](int) {
    // The box is shown before it is asked whether it can take the focus, and the label is hidden
    // last. When the box loses the focus, LookUp::Text4_LostFocus hides it and brings the label
    // back.
    Text4.setVisible(true);
    if (Text4.CanFocus()) Text4.SetFocus();
    Text4.setSelStart(0);
    Text4.setSelLength(static_cast<int>(WordChineseTextLabel.Caption().size()));
    WordChineseTextLabel.setVisible(false);
  };
  WordPronTextLabel.on().Click = [this](int) {
    if (ShowPhoneticChart) ShowPhoneticChart();
  };
  WordMoreImage.on().Click = [this](int) { WordMoreSet(); };
  ReadThisWord.on().Click = [this](int) { w_.repeat.ReadWord(); };
  WebWord.on().Click = [this](int) { WebLookUp(WordEnglishTextLabel.Caption()); };
  WebListWord.on().Click = [this](int) {
    // Outside the whole text the word comes from the label of the word on show, the same one that
    // WordMoreSet tests for a phrase.
    WebLookUp(w_.ModeIndex == screen::kWholeText ? WordEnglishTextLabel.Caption() : w_.screens.L1(142).Caption());
  };
  LookWordFind.on().Click = [this](int) { LookChinese(); };
}

// Lays the title out from left to right, each step using the one before. At ratio 1 with a word
// 600 wide at 195 and a gap of 90, the button goes to 885 and ends at 1125, and the bar that
// starts at 150 becomes 1035 wide. Call it after every change of the word or phonetic, since
// neither the button nor the closing bracket follows by itself.
void WordCard::PlaceTitleRow(double gap) {
  const double r = w_.DpiRatio;
  WordMoreImage.setLeft(WordEnglishTextLabel.Left() + WordEnglishTextLabel.Width() + gap * r);
  WordPictureBar.setWidth(WordMoreImage.Left() + WordMoreImage.Width() + 60 * r - WordPictureBar.Left());
  PronCloseLabel.setLeft(WordPronTextLabel.Left() + WordPronTextLabel.Width() + 30 * r);
  // The brackets are centred on the phonetic line: its font is another
  // face, taller or shorter than theirs, so fixed tops would leave the
  // phonetic standing higher or lower than its brackets.
  const Label& pron = WordPronTextLabel;
  for (Label* bracket : {&PronOpenLabel, &PronCloseLabel})
    bracket->setTop(pron.Top() + (pron.Height() - bracket->Height()) / 2);
}

// The frame doesn't follow the card by itself, so every change of the card's size in the methods
// below ends with this call.
void WordCard::FrameToCard() { WordPictureFrame.Move(0, 0, WordPicture.Width(), WordPicture.Height()); }

void WordCard::WordPictureSet() {
  const double r = w_.DpiRatio;
  Label& meaning = WordChineseTextLabel;
  meaning.setVisible(true);
  // Starting again from the design width lets the card shrink after a long word or phrase.
  WordPicture.setWidth(2080 * r);
  PlaceTitleRow(90);
  const double moreRight = WordMoreImage.Left() + WordMoreImage.Width();
  if (WordPicture.Width() - 90 * r < moreRight) WordPicture.setWidth(moreRight + 115 * r);

  // A long meaning wraps into as many lines as its one-line width needs.
  meaning.setWordWrap(false);
  // Wrapping left over from the previous word is undone first, because the width of the text on a
  // single line is what decides whether it wraps now.
  meaning.setAutoSize(true);
  const double area = WordPicture.Width() - 270 * r;
  if (area < meaning.Width()) {
    const double oneLine = meaning.Height();
    // The division drops the remainder and 1 is added. At ratio 1 the area is 2080 - 270 = 1810,
    // so a meaning 4000 wide gives 4045 / 1810 = 2, plus 1: three lines. The extra 45 allows for
    // room lost at line ends: a width of 3600 also gets three lines, where it would get two
    // without it.
    const auto lines = static_cast<std::int64_t>(platform::rt::RoundHalfEven(45 * r + meaning.Width())) /
                           static_cast<std::int64_t>(platform::rt::RoundHalfEven(area)) +
                       1;
    meaning.setAutoSize(false);
    meaning.setWordWrap(true);
    meaning.Move(meaning.Left(), meaning.Top(), area, oneLine * static_cast<double>(lines));
    Text4.Move(Text4.Left(), Text4.Top(), meaning.Width(), meaning.Height());
  }
  WordPicture.setHeight(meaning.Top() + meaning.Height() + 150 * r);
  FrameToCard();

  // A phrase of two parts fills only two rows and a single word none, so the old text must go.
  // WordFormNote also reads these meanings and would otherwise judge by the previous word's.
  for (int k = 1; k <= 3; ++k)
    for (Label* l : {PhraseWord[k], PhrasePron[k], PhraseMeaning[k]}) l->setCaption(u"");
  WordFormNoteLabel.setCaption(u"");
  // WordFormNote hides this speaker whenever it shows a note, so it is brought back for the next
  // word.
  PhraseSpeaker[3]->setVisible(true);

  const Str& english = WordEnglishTextLabel.Caption();
  if (IsPhrase(english)) {
    PhraseParts(english, w_.words.look);
  } else {
    // Row 1 starts at 1140 in the design, while the card of a single word ends at 1035 plus the
    // height of its meaning, so the row can reach into its foot.
    for (platform::ui::Control* c : {static_cast<platform::ui::Control*>(PhraseWord[1]),
                                     static_cast<platform::ui::Control*>(PhraseSpeaker[1]),
                                     static_cast<platform::ui::Control*>(PhrasePron[1])})
      c->setVisible(false);
  }
  // The note comes last because it is hung below the height reached so far and then enlarges the
  // card.
  Place();
  WordFormNote();
}

// Needs a phrase with at least one separator, as IsPhrase ensures. The row captions are more than
// display: Words::CutWord takes them as the head words of the new tokens when the phrase is split.
void WordCard::PhraseParts(const Str& english, LookUp& look) {
  const double r = w_.DpiRatio;
  for (platform::ui::Control* c : {static_cast<platform::ui::Control*>(PhraseWord[1]),
                                   static_cast<platform::ui::Control*>(PhraseSpeaker[1]),
                                   static_cast<platform::ui::Control*>(PhrasePron[1])})
    c->setVisible(true);
  // The hyphen splits when both occur; the spaces then stay inside the parts.
  const char16_t sep = english.find(u'-') != Str::npos ? u'-' : u' ';
  // Only the first two separators cut, so there are never more parts than the three rows: "look at
  // me now" gives "look", "at" and "me now".
  const size_t p1 = english.find(sep);
  const size_t p2 = english.find(sep, p1 + 1);
  std::vector<Str> parts{english.substr(0, p1)};
  if (p2 == Str::npos) {
    parts.push_back(english.substr(p1 + 1));
  } else {
    parts.push_back(english.substr(p1 + 1, p2 - p1 - 1));
    parts.push_back(english.substr(p2 + 1));  // the rest, with its separators
  }
  for (size_t i = 0; i < parts.size(); ++i) {
    const int k = static_cast<int>(i) + 1;
    const Str& part = parts[i];
    PhraseWord[k]->setCaption(part);
    const std::int64_t hit = part.empty() ? 0 : w_.DictText.Find(part);
    // The position is stored even when it is 0. FindWinWord leaves it alone when the part has no
    // inflection candidates, and an old hit would then pass for one of this part.
    look.DictHitPos = hit;
    if (hit > 0) {
      const DictEntryParts e = w_.DictText.EntryAt(hit);
      look.DictEntryEnd = e.end;
      look.DictEntry = e.entry;
      PhrasePron[k]->setCaption(u"[" + e.phonetic + u"]");
      PhraseMeaning[k]->setCaption(e.meaning);
    } else {
      look.StemSourceWord = part;
      look.FindWinWord();
      if (look.DictHitPos > 0) {
        // The row shows the dictionary form that was found, for instance "look" for "looking";
        // without any hit the part stays as it was written.
        PhraseWord[k]->setCaption(look.ProbeWord);
        PhrasePron[k]->setCaption(u"[" + look.ProbePhonetic + u"]");
        PhraseMeaning[k]->setCaption(look.ProbeMeaning);
      } else {
        PhrasePron[k]->setCaption(u"[]");
        PhraseMeaning[k]->setCaption(u"暂无解释");
      }
    }
    PhraseSpeaker[k]->setLeft(PhraseWord[k]->Left() + PhraseWord[k]->Width() - 80 * r);
  }
  // There are two or three parts here, so the count is also the 1-based index of the last filled
  // row, whose foot decides the card's height.
  const Label& last = *PhraseMeaning[parts.size()];
  WordPicture.setHeight(last.Top() + last.Height() + 157 * r);
  // A phrase card never wraps the meaning: the card takes its width.
  Label& meaning = WordChineseTextLabel;
  meaning.setWordWrap(false);
  meaning.setAutoSize(true);
  WordPicture.setWidth(meaning.Width() + 270 * r);
  const double moreRight = WordMoreImage.Left() + WordMoreImage.Width() + 270 * r;
  // The width ends as the largest need. With a meaning 1500 wide and one part's meaning 2400 wide,
  // at ratio 1, it goes from 1770 to 2670.
  if (WordPicture.Width() < moreRight) WordPicture.setWidth(moreRight);
  for (int k = 1; k <= 3; ++k)
    if (WordPicture.Width() < 270 * r + PhraseMeaning[k]->Width()) WordPicture.setWidth(270 * r + PhraseMeaning[k]->Width());
  FrameToCard();
  // Has to follow FrameToCard, which sets the frame to the full height.
  if (w_.DPI != 96) WordPictureFrame.setHeight(WordPicture.Height() - 15);
}

// Turns the mouse position into one relative to the main window and flips the card to the other
// side where it would stick out. With the mouse 10500 into a window 12000 wide, a card of 2080
// would end at 12810, so it goes to 8420, left of the mouse.
void WordCard::Place() {
  const double r = w_.DpiRatio;
  platform::ui::Point mouse;
  if (platform::Host* host = platform::CurrentHost()) mouse = host->CursorPos();
  const platform::ui::Form& main = w_.Form1;
  double left = mouse.x - main.Left() + 230 * r;
  if (left + WordPicture.Width() > main.Width()) left = mouse.x - main.Left() - WordPicture.Width();
  double top = mouse.y - main.Top() + 230 * r;
  // On the video screen the card never covers the subtitles above the mouse.
  if (w_.ModeIndex != screen::kVideo && top + WordPicture.Height() > main.Height())
    top = mouse.y - 210 * r - main.Top() - WordPicture.Height();
  WordPicture.Move(left, top);
}

// Compares the word as it stands in the sentence with the head word on the card, ignoring case;
// the note appears only when they differ.
void WordCard::WordFormNote() {
  const double r = w_.DpiRatio;
  auto& sen = w_.reading.SenWordLabel;
  const Str s = sen.Exists(w_.SelWordIndex) ? sen[w_.SelWordIndex].Caption() : Str();
  if (platform::rt::LCase(s) == platform::rt::LCase(WordEnglishTextLabel.Caption())) {
    WordHelpLink.setVisible(false);
    return;
  }
  WordHelpLink.setVisible(true);
  // An ending also counts before a space, so the verb inside a phrase is seen: "looked at" passes
  // for "d".
  auto has = [&](StrView ending) { return s.ends_with(ending) || s.find(Str(ending) + u" ") != Str::npos; };
  auto verb = [&] {
    for (const Label* l : {&WordChineseTextLabel, PhraseMeaning[1], PhraseMeaning[2], PhraseMeaning[3]})
      if (l->Caption().starts_with(u"v")) return true;
    return false;
  };
  Str note;
  if (has(u"d")) note = u"动词过去式：" + s;
  // Later tests overwrite earlier ones, so their order is their rank: "taking things" matches both
  // "s" and "ing" and is noted as the latter. For "s", a meaning that starts with "v" chooses the
  // verb note over the plural.
  if (has(u"s")) note = (verb() ? u"动词第三人称单数：" : u"名词复数：") + s;
  if (has(u"ing")) note = u"动词现在分词：" + s;
  if (has(u"er")) note = u"形容词比较级：" + s;
  if (has(u"est")) note = u"形容词最高级：" + s;
  WordFormNoteLabel.setCaption(u"（" + note + u"）");
  // The note's box holds its line whole, in a face whose rows are taller
  // than the box was drawn for; the card grows with it.
  if (WordHelpLink.Height() < WordFormNoteLabel.Height()) WordHelpLink.setHeight(WordFormNoteLabel.Height());
  PhraseSpeaker[3]->setVisible(false);
  // The top is taken from the height before the card grows. The link starts 75 above the old foot
  // and the card gains 30 plus the link's height, which leaves 105 below the link at ratio 1.
  WordHelpLink.setTop(WordPicture.Height() - 75 * r);
  WordHelpLink.setWidth(WordFormNoteLabel.Width());
  if (WordHelpLink.Left() + WordHelpLink.Width() + 45 * r > WordPicture.Width())
    WordPicture.setWidth(WordHelpLink.Left() + WordHelpLink.Width() + 45 * r);
  WordPicture.setHeight(WordPicture.Height() + 30 * r + WordHelpLink.Height());
  FrameToCard();
}

// The menu texts are worked out afresh at each opening, from the labels themselves: an opaque
// first word tells a key sentence, and a colour other than that of label 0 tells a key word.
void WordCard::WordMoreSet() {
  platform::ui::Form& menus = w_.Form2;
  if (w_.ModeIndex == screen::kWordLink) {
    const bool phrase = IsPhrase(w_.screens.L1(142).Caption());
    CutListWord.setVisible(phrase);
    LookWordFind.setVisible(phrase);
    menus.PopupMenu(WordListSet);
    return;
  }
  auto& all = w_.reading.AllWordTextLabel;
  const int first = w_.SenWordOffset + 1;
  const bool keySentence =
      all.Exists(first) && all[first].backStyle() == platform::ui::BackStyle::Opaque;
  WordSetSen.setCaption(keySentence ? u"取消当前句为重点句" : u"将当前句设为重点句");
  auto& sen = w_.reading.SenWordLabel;
  // Stays true when there is no label for the current word, so the menu then offers to set the
  // mark.
  bool normal = true;
  if (w_.ModeIndex == screen::kWholeText) {
    if (all.Exists(w_.AllCurrentWord)) normal = all[w_.AllCurrentWord].ForeColor() == all[0].ForeColor();
  } else if (sen.Exists(w_.SelWordIndex)) {
    normal = sen[w_.SelWordIndex].ForeColor() == sen[0].ForeColor();
  }
  AddKeyWord.setCaption(normal ? u"将该单词设为重点词" : u"取消该单词为重点词");
  CutThisWord.setVisible(sen.Exists(w_.SelWordIndex) && IsPhrase(sen[w_.SelWordIndex].Caption()));
  menus.PopupMenu(WordMenu);
}

// The look-up must fill the labels before the card is measured, and the card is shown only once it
// has its size and place.
void WordCard::LookChinese() {
  w_.LookupWord = w_.SenWordText;
  w_.words.look.LookUpWord();
  WordPictureSet();
  WordPicture.setVisible(true);
  w_.drills.SetWordCommand();
}

void WordCard::WebLookUp(const Str& word) {
  // The address is a setting: only a web page is opened, and the word is
  // part of the address, never of a command.
  if (!platform::sys::IsWebAddress(WebDictionaryAddress)) return;
  // The encoded word is appended at the very end, so the address setting has to stop exactly where
  // the word belongs.
  if (platform::Host* host = platform::CurrentHost())
    host->ShellOpen(WebDictionaryAddress + platform::sys::PercentEncode(word));
}

}  // namespace words
