// The sentences' speakers in the real window, reached as a learner reaches
// them: on the masking drill ("翻译练习") in each of its modes, and on the
// whole text once its sentence numbers are hidden ("隐藏句子序号"), every
// speaker in sight shows its picture, painted and under nothing, on the
// panel's own colour.
// Screenshots: build/artifacts/speakers-masking-1..3.png and
// speakers-whole-text.png.
#include <QImage>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "modal_steps.h"
#include "seen_text.h"
#include "window_fixture.h"

namespace programtest {
namespace {

class SpeakersWindow : public ProgramWindow {
 protected:
  // Each of speakers 1..count that lies whole inside `view` shows its
  // picture at its top left, at the picture's own size: painted on `ground`
  // and not covered. Returns how many were in sight.
  int ExpectSpeakersPainted(const platform::ui::ControlArray<platform::ui::Image>& speakers, int count,
                            const platform::ui::Control& view, QColor ground) {
    QWidget* window = host->widgetOf(w->Form1);
    QWidget* viewWidget = host->widgetOf(view);
    if (window == nullptr || viewWidget == nullptr) {
      ADD_FAILURE() << "no widget for the window or the view";
      return 0;
    }
    const QRect viewSeen = SeenRect(viewWidget, window);
    const QImage shot = WindowShot(window);
    int inSight = 0;
    for (int i = 1; i <= count && speakers.Exists(i); ++i) {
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
      EXPECT_EQ(QApplication::widgetAt(window->mapToGlobal(drawn.center())), icon) << "something lies over it";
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

}  // namespace
}  // namespace programtest
