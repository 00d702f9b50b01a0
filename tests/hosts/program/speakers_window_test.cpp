// The sentences' speakers in the real window, reached as a learner reaches
// them: on the masking drill ("翻译练习") in each of its modes, and on the
// whole text once its sentence numbers are hidden ("隐藏句子序号"), every
// speaker in sight shows its picture, painted and under nothing, on the
// panel's own colour. The whole text's note icon likewise, after the text of
// a sentence the learner gave a note.
// Screenshots: build/artifacts/speakers-masking-1..3.png,
// speakers-whole-text.png and note-icon.png.
#include <QImage>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <QTest>

#include "modal_steps.h"
#include "seen_text.h"
#include "window_fixture.h"
#include "x_pointer.h"

namespace programtest {
namespace {

class SpeakersWindow : public ProgramWindow {
 protected:
  // Each of speakers 1..count that lies whole inside `view` shows its
  // picture at its top left, at the picture's own size: painted on `ground`
  // and not covered. Returns how many were in sight.
  int ExpectSpeakersPainted(const platform::ui::ControlArray<platform::ui::Image>& speakers, int count,
                            const platform::ui::Control& view, QColor ground) {
    std::vector<int> all;
    for (int i = 1; i <= count; ++i) all.push_back(i);
    return ExpectPicturesPainted(speakers, all, view, ground);
  }
  // The same for the elements `shown` of an array of icons.
  int ExpectPicturesPainted(const platform::ui::ControlArray<platform::ui::Image>& speakers,
                            const std::vector<int>& shown, const platform::ui::Control& view, QColor ground) {
    QWidget* window = host->widgetOf(w->Form1);
    QWidget* viewWidget = host->widgetOf(view);
    if (window == nullptr || viewWidget == nullptr) {
      ADD_FAILURE() << "no widget for the window or the view";
      return 0;
    }
    const QRect viewSeen = SeenRect(viewWidget, window);
    const QImage shot = WindowShot(window);
    int inSight = 0;
    for (int i : shown) {
      if (!speakers.Exists(i)) break;
      SCOPED_TRACE("sentence " + std::to_string(i));
      const QImage picture(QString::fromStdString(platform::sys::ResolvePath(speakers[i].Picture())));
      EXPECT_FALSE(picture.isNull()) << "it has no picture to show";
      QWidget* icon = host->widgetOf(speakers[i]);
      if (icon == nullptr || !icon->isVisible()) {
        ADD_FAILURE() << "it is not shown";
        continue;
      }
      const QRect whole(icon->mapTo(window, QPoint(0, 0)), icon->size());
      if (!viewSeen.contains(whole)) continue;  // scrolled out of the view
      ++inSight;
      const QRect drawn = whole & QRect(whole.topLeft(), picture.isNull() ? whole.size() : picture.size());
      EXPECT_EQ(SeenAt(window->mapToGlobal(drawn.center())), icon) << "something lies over it";
      EXPECT_GE(InkIn(shot, drawn, ground), drawn.width() * drawn.height() / 10) << "its picture is not painted";
      // The picture's corners are its ground: the panel's own colour, not a
      // square of another.
      for (const QPoint corner : {drawn.topLeft(), drawn.topRight(), drawn.bottomLeft(), drawn.bottomRight()}) {
        const QColor seen = shot.pixelColor(corner);
        EXPECT_LE(std::abs(seen.red() - ground.red()) + std::abs(seen.green() - ground.green()) +
                      std::abs(seen.blue() - ground.blue()),
                  12)
            << "at " << corner.x() << "," << corner.y() << " the speaker's ground is " << seen.name().toStdString()
            << ", not the panel's " << ground.name().toStdString();
      }
    }
    return inSight;
  }
};

TEST_F(SpeakersWindow, EveryMaskingRowShowsItsSpeakerInEachMode) {
  Click(w->screens.TabImage[3]);
  Pump(500);
  ASSERT_EQ(w->ModeIndex, 3);
  drills::Drills& dr = w->drills;
  const QColor ground = host->widgetOf(dr.MainPicture)->palette().color(QPalette::Window);
  const char16_t* const modes[] = {u"看中文点出英文", u"看英文点出中文", u"听读音点出中英文"};
  for (int m = 0; m < 3; ++m) {
    SCOPED_TRACE(platform::ToUtf8(modes[m]));
    auto picked = PickInNextMenu(QString::fromStdU16String(modes[m]));
    Click(dr.OptionCommand);
    Pump(500);
    ASSERT_TRUE(*picked) << "the mode menu did not pop up";
    KeepScreenshot("speakers-masking-" + std::to_string(m + 1) + ".png");
    EXPECT_GE(ExpectSpeakersPainted(dr.HornImage, w->AllSenCount, dr.TextPicture, ground), 2)
        << "too few speakers in sight";
  }
  EXPECT_TRUE(messages.empty()) << "unexpected message: " << messages.front();
}

TEST_F(SpeakersWindow, TheWholeTextShowsSpeakersOnceItsNumbersAreHidden) {
  ASSERT_NO_FATAL_FAILURE(OpenLongLessonWholeText());
  auto& rd = w->reading;
  // From numbers shown, as the library's settings have them, to speakers.
  if (rd.ShowIndex.Caption() != u"隐藏句子序号") {
    auto shown = PickInNextMenu(QStringLiteral("显示句子序号"));
    Click(w->screens.Image10[4]);
    Pump(500);
    ASSERT_TRUE(*shown);
  }
  auto hidden = PickInNextMenu(QStringLiteral("隐藏句子序号"));
  Click(w->screens.Image10[4]);
  Pump(500);
  ASSERT_TRUE(*hidden) << "the whole text's settings menu did not pop up";
  KeepScreenshot("speakers-whole-text.png");
  QWidget* number = host->widgetOf(rd.SenNumLabel[1]);
  EXPECT_TRUE(number == nullptr || !number->isVisible()) << "the numbers still show";
  const QColor ground = host->widgetOf(rd.AllWordMainPicture)->palette().color(QPalette::Window);
  EXPECT_GE(ExpectSpeakersPainted(rd.AllVoiceImage, w->AllSenCount, rd.AllWordTextPicture, ground), 3)
      << "too few speakers in sight";
  EXPECT_TRUE(messages.empty()) << "unexpected message: " << messages.front();
}


// A note typed for the second sentence of the first lesson in the whole
// text's note popup: the sentence shows the note icon after its last word,
// on that word's row, with its picture painted on the page and nothing over
// it; a click where the learner sees it opens the popup on that sentence.
TEST_F(SpeakersWindow, ANotedSentenceShowsItsNoteIconAfterItsText) {
  Click(w->screens.TabImage[1]);
  Pump(500);
  ASSERT_EQ(w->ModeIndex, 1);
  auto& rd = w->reading;
  constexpr int kNoted = 2;
  w->CurrentSenIndex = kNoted;
  w->lessons.ShowSentence();
  rd.SetAnnoShow();
  Pump(300);
  QWidget* box = host->widgetOf(rd.AllNoteText);
  ASSERT_TRUE(box != nullptr && box->isVisible()) << "the note popup did not open";
  box->setFocus();
  QTest::keyClicks(box, QStringLiteral("a new neighbour"));
  Pump(200);
  rd.NotePanelClose();
  Pump(500);
  ASSERT_TRUE(rd.NoteImage.Exists(kNoted) && rd.NoteImage[kNoted].Visible()) << "the note was not kept";
  KeepScreenshot("note-icon.png");

  const QColor ground = host->widgetOf(rd.AllWordMainPicture)->palette().color(QPalette::Window);
  EXPECT_EQ(ExpectPicturesPainted(rd.NoteImage, {kNoted}, rd.AllWordTextPicture, ground), 1)
      << "the note icon is not in sight";
  // After the sentence's last word (the label before its end label), on
  // that word's row.
  int ends = 0, last = 0;
  for (int k = 1; k <= w->AllWordCount && ends < kNoted; ++k)
    if (rd.AllWordTextLabel[k].Caption().starts_with(u"#")) ++ends, last = k - 1;
  ASSERT_GT(last, 0);
  QWidget* window = host->widgetOf(w->Form1);
  QWidget* icon = host->widgetOf(rd.NoteImage[kNoted]);
  QWidget* word = host->widgetOf(rd.AllWordTextLabel[last]);
  ASSERT_TRUE(icon != nullptr && word != nullptr);
  const QRect iconSeen(icon->mapTo(window, QPoint(0, 0)), icon->size());
  const QRect wordSeen(word->mapTo(window, QPoint(0, 0)), word->size());
  EXPECT_GT(iconSeen.center().x(), wordSeen.right()) << "the icon is not after the sentence's last word";
  EXPECT_EQ(iconSeen.top(), wordSeen.top()) << "the icon is not on the last word's row";

  rd.NotePanel.setVisible(false);
  w->CurrentSenIndex = 1;
  w->lessons.ShowSentence();
  Pump(200);
  ClickInWindow(iconSeen.center());
  Pump(300);
  EXPECT_EQ(w->CurrentSenIndex, kNoted);
  EXPECT_TRUE(host->widgetOf(rd.NotePanel) != nullptr && host->widgetOf(rd.NotePanel)->isVisible())
      << "the click on the icon did not open the note";
  EXPECT_EQ(rd.AllNoteText.Text(), u"a new neighbour");
  // The library's lesson as it was, for the suite's other tests.
  rd.AllNoteText.setText(u"");
  rd.StoreNote(rd.AllNoteText);
  EXPECT_TRUE(messages.empty()) << "unexpected message: " << messages.front();
}

}  // namespace
}  // namespace programtest
