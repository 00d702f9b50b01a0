#include "lesson/word_labels.h"

#include "app/main_window.h"
#include "lesson/controls_make.h"
#include "lesson/lesson_text.h"
#include "platform/runtime/resume_next.h"
#include "platform/runtime/strings.h"

namespace lesson {

namespace {

using platform::ui::Label;
using platform::ui::Line;
using platform::ui::RGB;
constexpr platform::ui::Color kHiddenWord = RGB(240, 240, 240);

bool IsAsciiLetterLower(platform::StrView one) {
  const Str lower = platform::rt::LCase(one);
  return !lower.empty() && lower[0] >= u'a' && lower[0] <= u'z';
}

// Right of the previous label, or on a new row under it when the label would
// pass the margin and ends with a letter.
void FlowAfter(Label& l, const Label& prev, const Label& first, double limit, double rowGap) {
  make::At(l, prev.Left() + prev.Width(), prev.Top());
  if (l.Left() + l.Width() > limit && EndsWithLetter(l.Caption()))
    make::At(l, first.Left(), prev.Top() + prev.Height() + rowGap);
}

void CopyFrom(Label& to, const Label& from) {
  to.setCaption(from.Caption());
  to.Move(from.Left(), from.Top(), from.Width(), from.Height());
  to.setVisible(true);
  to.ZOrder(0);
  to.setFontSize(from.font().size);
}

}  // namespace

bool BeginsWithLetter(platform::StrView text) { return !text.empty() && IsAsciiLetterLower(text.substr(0, 1)); }
bool EndsWithLetter(platform::StrView text) { return !text.empty() && IsAsciiLetterLower(text.substr(text.size() - 1)); }

Str OrderWordList(const std::vector<StrView>& words) {
  // Each pass takes the candidate that the words still in the pool lead
  // to; a word taken counts as empty from then on. The list is the picks
  // in reverse, joined once.
  std::vector<bool> taken(words.size(), false);
  auto word = [&](size_t j) { return taken[j] ? StrView() : words[j]; };
  std::vector<size_t> picks;
  picks.reserve(words.size());
  size_t length = 1;
  for (size_t pass = 0; pass < words.size(); ++pass) {
    size_t pick = 0;
    for (size_t j = 0; j < words.size(); ++j)
      if (word(j).size() >= word(pick).size() && word(j) >= word(pick)) pick = j;
    length += word(pick).size() + 1;
    picks.push_back(pick);
    taken[pick] = true;
  }
  Str list;
  list.reserve(length);
  list += u"$";
  for (auto it = picks.rbegin(); it != picks.rend(); ++it) {
    list += words[*it];
    list += u"$";
  }
  return list;
}

void Lessons::BuildSenWordLabels() {
  auto& rd = w_.reading;
  auto& dr = w_.drills;
  auto& dc = w_.dictation;
  auto& vd = w_.video;
  const double d = w_.DpiRatio;
  platform::rt::ResumeNext rn;

  auto& sen = rd.SenWordLabel;
  // Every element made so far is reset: the arrays grow with the longest
  // sentence shown and never shrink.
  const int made = sen.UBound();
  for (int i = 1; i <= made; ++i) {
    rn([&] {
      Label& s = sen[i];
      s.setVisible(false);
      s.setForeColor(sen[0].ForeColor());
      s.setMousePointer(kArrowPointer);
      s.setFontSize(sen[0].font().size);
    });
    rn([&] {
      for (Label* l : {&dr.RecordWordLabel[i], &dr.ClickWordLabel[i], &dc.WriteWordLabel[i], &vd.VideoWordLabel[i],
                       &dr.CurrentWordSenLabel[i], &dr.OrderLabel[i], &dc.BackLabel[i], &dr.ShowClickLabel[i]})
        l->setVisible(false);
      for (Line* l : {&dr.ClickWordLine[i], &dc.WriteWordLine[i], &dr.CurrentWordSenLine[i], &dr.OrderLine[i],
                      &dc.BackLine[i]})
        l->setVisible(false);
    });
  }

  // Held, not copied: a token may be millions of letters long.
  const std::shared_ptr<const Str> record = BasicLabel[w_.CurrentSenIndex].SharedText();
  const StrView field =
      StrView(*record).substr(0, static_cast<size_t>(std::max<std::int64_t>(0, w_.FieldPos1 - 1)));
  const platform::ui::Color fill = w_.screens.ModeShape[8].FillColor();
  w_.WordLabelIndex = 0;
  std::vector<std::shared_ptr<const Str>> pool;
  std::int64_t close = 1;
  while (close < static_cast<std::int64_t>(field.size())) {
    const std::int64_t open = close;
    close = platform::rt::InStr(open + 1, field, u"^");
    if (close == 0) break;  // text after the last "^" is no token
    const int i = ++w_.WordLabelIndex;
    const StrView token = field.substr(static_cast<size_t>(open), static_cast<size_t>(close - open - 1));
    // Elements are made on demand, in every array at once, so that no
    // screen reaches past its last label.
    if (!sen.Exists(i)) {
      rn([&] {
        make::El(sen, i); make::El(dr.RecordWordLabel, i); make::El(dr.ClickWordLabel, i);
        make::El(dr.ClickWordLine, i); make::El(dc.WriteWordLabel, i); make::El(dc.WriteWordLine, i);
        make::El(vd.VideoWordLabel, i); make::El(dr.CurrentWordSenLabel, i); make::El(dr.CurrentWordSenLine, i);
        make::El(dr.OrderLabel, i); make::El(dr.OrderLine, i); make::El(dc.BackLabel, i);
        make::El(dc.BackLine, i); make::El(dr.ShowClickLabel, i);
      });
    }
    Label& s = sen[i];
    rn([&] {
      if (IsWordToken(token)) {
        if (IsKeyWord(token)) s.setForeColor(w_.WordColor.AsColor());
        s.setCaption(TokenSurface(token));
      } else {
        s.setCaption(Str(token));
      }
    });
    rn([&] {
      FlowAfter(s, sen[i - 1], sen[1], rd.SenModePicture.Width() - 300 * d, 60 * d);
      s.setVisible(true);
      s.ZOrder(0);
    });
    rn([&] {
      CopyFrom(dr.ClickWordLabel[i], s);
      CopyFrom(dr.CurrentWordSenLabel[i], s);
      CopyFrom(dc.WriteWordLabel[i], s);
    });
    rn([&] {
      Label& v = vd.VideoWordLabel[i];
      v.setCaption(s.Caption());
      FlowAfter(v, vd.VideoWordLabel[i - 1], vd.VideoWordLabel[1], vd.Picture2.Width() - 300 * d, 0);
      v.setVisible(true);
      v.ZOrder(0);
    });
    rn([&] {
      vd.Picture2.setHeight(w_.VideoEnglishCheck == 1 ? vd.VideoWordLabel[i].Top() + vd.VideoWordLabel[i].Height() + 30 * d
                                                      : 15 * d);
    });
    rn([&] {
      Label& r = dr.RecordWordLabel[i];
      r.setCaption(s.Caption());
      r.setForeColor(s.ForeColor());
      FlowAfter(r, dr.RecordWordLabel[i - 1], dr.RecordWordLabel[1], dr.VoiceModePicture.Width() - 500 * d, 0);
      r.setVisible(true);
      r.ZOrder(0);
    });
    rn([&] {
      CopyFrom(dr.OrderLabel[i], s);
      CopyFrom(dc.BackLabel[i], s);
    });
    rn([&] {
      const Label& c = dr.ClickWordLabel[i];
      dr.ClickWordLine[i].setBorderColor(kHiddenWord);
      const double y = c.Top() + c.Height();
      for (Line* l : {&dr.ClickWordLine[i], &dc.WriteWordLine[i], &dr.CurrentWordSenLine[i], &dr.OrderLine[i],
                      &dc.BackLine[i]}) {
        l->setEnds(c.Left(), y, c.Left() + c.Width(), y);
        l->ZOrder(0);
      }
      dr.ClickWordLine[i].setVisible(true);
      dc.WriteWordLine[i].setVisible(true);
      dr.OrderLine[i].setVisible(true);
    });
    const bool word = BeginsWithLetter(s.Caption());
    rn([&] {
      const int pointer = word ? kCustomPointer : kArrowPointer;
      for (Label* l : {&s, &dr.RecordWordLabel[i], &dr.CurrentWordSenLabel[i], &dr.ClickWordLabel[i],
                       &dc.WriteWordLabel[i], &vd.VideoWordLabel[i], &dr.OrderLabel[i], &dc.BackLabel[i]})
        l->setMousePointer(pointer);
      Label& click = dr.ClickWordLabel[i];
      Label& back = dc.BackLabel[i];
      if (word) {
        click.setForeColor(kHiddenWord);
        click.setBackColor(kHiddenWord);
        dc.WriteWordLabel[i].setForeColor(fill);
        dr.OrderLabel[i].setVisible(false);
        back.setForeColor(kHiddenWord);
        back.setBackColor(kHiddenWord);
        pool.push_back(dr.OrderLabel[i].SharedText());
        make::El(dr.ShowClickLabel, static_cast<int>(pool.size())).setCaption(*pool.back());
      } else {
        click.setForeColor(platform::ui::kBlack);
        click.setBackColor(fill);
        dr.ClickWordLine[i].setVisible(false);
        dc.WriteWordLabel[i].setForeColor(platform::ui::kBlack);
        dc.WriteWordLine[i].setVisible(false);
        dr.OrderLine[i].setVisible(false);
        back.setForeColor(platform::ui::kBlack);
        back.setBackColor(fill);
      }
    });
  }

  const int n = w_.WordLabelIndex;
  w_.SenWordCount = n;
  if (n > 0) rn([&] {
    const Label& last = dr.OrderLabel[n];
    dr.ShowClickLabel[0].setTop(last.Top() + last.Height() + 140 * d);
  });
  if (n > 0) rn([&] { w_.tips.PlaceMarks(sen[n]); });
  w_.LetterWordCount = static_cast<int>(pool.size());
  std::vector<StrView> words;
  for (const auto& held : pool) words.emplace_back(*held);
  w_.OrderWords = OrderWordList(words);
  rn([&] { dr.ShowClickSet(); });
}

}  // namespace lesson
