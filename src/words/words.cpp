#include "words/words.h"

#include "app/main_window.h"
#include "lesson/controls_make.h"

namespace words {

Words::Words(app::MainWindow& w)
    : WordList(lesson::make::One<platform::ui::ListBox>(w.Form1, u"WordList", &w.reading.AllWordTextPicture)),
      WordEnglishLabel(lesson::make::Array<platform::ui::Label>(w.Form1, u"WordEnglishLabel", &w.reading.AllWordTextPicture)),
      card(w),
      look(w, card),
      WordPicture(card.WordPicture),
      WordEnglishTextLabel(card.WordEnglishTextLabel),
      WordPronTextLabel(card.WordPronTextLabel),
      w_(w) {
  WordEnglishLabel[0].setVisible(false);
}

void Words::LoadWordList() {
  WordList.Clear();
  const auto& labels = w_.reading.AllWordTextLabel;
  for (int k = 1; k <= w_.AllWordCount && labels.Exists(k); ++k)
    if (labels[k].ForeColor() == w_.WordColor.AsColor() && !labels[k].Caption().starts_with(u"#"))
      WordList.AddItem(labels[k].Caption());
}

void Words::ListMode() {
  // The masks of the study modes come with the word list's own screen.
}

void Words::LookUpWord() { WordEnglishTextLabel.setCaption(w_.LookupWord); }

}  // namespace words
