// Free spelling's English line: the label that measures it and the display
// laid over it. The layouts' wrap rule counts the line's rows from its
// width alone, but a row ends where the next whole word no longer fits, so
// a sentence can take a row more than the rule gives it; and the line shows
// the sentence in two forms, its letters masked in one face and revealed
// in another, which the learner switches between without a new layout.
// Every word of either form keeps its place in sight.
#include <algorithm>

#include "app/main_window.h"
#include "dictation/dictation.h"
#include "layout/wrap.h"
#include "platform/host.h"

namespace dictation {

namespace {

using platform::ui::Font;

platform::ui::TextSize Measure(const Font& f, platform::StrView text, double wrap) {
  platform::Host* h = platform::CurrentHost();
  return h ? h->MeasureText(f, text, wrap) : platform::FallbackMeasure(f, text, wrap);
}

Font InFace(Font f, const char16_t* face) {
  f.name = face;
  return f;
}

// One form of the line: its text in its face.
struct LineForm {
  Font font;
  platform::StrView text;
};

}  // namespace

Str MaskedLetters(Str text) {
  for (char16_t& c : text)
    if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')) c = u'_';
  return text;
}

void Dictation::FitWriteSenEnglishLabel() {
  Label& line = WriteSenEnglishLabel;
  const double d = w_.DpiRatio;
  const double lineHeight = w_.screens.L1(57).Height();  // SenLineProbe3
  const double wrap = w_.WriteTextMaxWidth;
  const Str& sentence = w_.reading.SenEnglishTextLabel.Caption();
  const Str masked = MaskedLetters(sentence);
  const LineForm forms[] = {{line.font(), line.Caption()},
                            {InFace(line.font(), u"Times New Roman"), masked},
                            {InFace(line.font(), u"Arial"), sentence}};
  if (line.AutoSize()) {
    // One row by the rule: unless the other form is wider than the row,
    // which is then wrapped as the rule wraps the wider form.
    double widest = 0;
    for (const LineForm& f : forms) widest = std::max(widest, Measure(f.font, f.text, 0).width);
    if (!(wrap > 0) || !(widest > wrap)) return;
    line.setAutoSize(false);
    line.setWidth(wrap + 45 * d);
    line.setHeight(static_cast<double>(layout::WrapLines(widest, wrap, d)) * lineHeight);
  }
  double height = line.Height();
  for (const LineForm& f : forms) height = std::max(height, layout::WrappedHeight(f.font, f.text, line.Width(), lineHeight));
  line.setHeight(height);
}

}  // namespace dictation
