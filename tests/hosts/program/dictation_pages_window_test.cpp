// What a learner sees of the dictation screens in the real window, judged
// from screenshots: covered words that cannot be read on a white page and
// blanks that look like blanks; the banners, each with its text, inside the
// window and uncovered when a sentence or word is done; reverse dictation's
// typing box showing the letters typed; the word-order bar clear of the
// settings link. Screenshots are kept in build/artifacts/dictation-*.png.
#include <QMessageBox>
#include <QTest>

#include <cstdlib>

#include "dictation_fixture.h"
#include "lesson/book_table.h"
#include "modal_steps.h"
#include "modes/caption_links.h"
#include "screen_pixels.h"

namespace programtest {
namespace {

using pixels::Differing;
using pixels::Ink;
using pixels::OnScreen;
using pixels::SeenAtItsMiddle;
using platform::ui::Control;

constexpr QRgb kWhite = 0xFFFFFF, kBlankGrey = 0xF0F0F0;
constexpr QRgb kBarFrame = 0xF0F7FF, kBarFill = 0x0000C0;  // RGB(240,247,255), RGB(0,0,192)

class DictationPages : public DictationWindow {
 protected:
  QWidget& Widget(const Control& c) {
    QWidget* widget = host->widgetOf(c);
    EXPECT_NE(widget, nullptr) << "no widget for " << platform::ToUtf8(c.Name());
    return widget != nullptr ? *widget : *host->widgetOf(w->Form1);
  }
  QImage Shot() { return Widget(w->Form1).screen()->grabWindow(0).toImage(); }
  // Typed as a learner types, into whatever has the focus.
  void Type(const platform::Str& text) {
    QWidget* box = QApplication::focusWidget();
    ASSERT_NE(box, nullptr) << "nothing has the keyboard focus";
    QTest::keyClicks(box, QString::fromStdU16String(text));
    Pump(60);
  }
  void Key(Qt::Key key) {
    QTest::keyClick(QApplication::focusWidget(), key);
    Pump(60);
  }
  // The n-th letter word, or other token, of the sentence (from 1).
  int Token(bool word, int n) {
    for (int i = 1; i <= w->SenWordCount; ++i)
      if (lesson::BeginsWithLetter(w->reading.SenWordLabel[i].Caption()) == word && --n == 0) return i;
    return 0;
  }
  // A point of the page: inside the screen's frame, by its right edge, half
  // way down, where no control of these screens stands.
  QRgb PagePixel(const QImage& shot, int mode) {
    const QRect panel = OnScreen(Widget(*w->screens.Panel(mode)));
    return shot.pixel(panel.right() - 12, panel.top() + panel.height() / 2);
  }
  // A banner or box is shown with its text: visible, wholly inside the
  // window, its text inside it, drawn in dark strokes and not covered.
  void ExpectShownWithText(const Control& box, const Control& text, const char* what) {
    SCOPED_TRACE(what);
    QWidget& b = Widget(box);
    QWidget& t = Widget(text);
    ASSERT_TRUE(b.isVisible()) << "not shown";
    const QRect window = OnScreen(Widget(w->Form1));
    EXPECT_TRUE(window.contains(OnScreen(b))) << "outside the window";
    EXPECT_TRUE(OnScreen(b).contains(OnScreen(t))) << "its text is cut off";
    EXPECT_GT(OnScreen(t).width(), 20) << "its text has no width";
    EXPECT_GT(Ink(Shot(), OnScreen(t)), 30) << "no text is drawn";
    EXPECT_TRUE(SeenAtItsMiddle(t)) << "something lies over it";
  }
};

// Word-order dictation hides a word by writing it in the page's colour;
// recall and reverse dictation show a grey block. Either way no letter may
// be told apart, the page must be white and spaces must be the page.
TEST_F(DictationPages, CoveredWordsCannotBeReadAndBlanksLookLikeBlanksOnAWhitePage) {
  const struct {
    int mode, style;
    QRgb covered;  // the colour the whole of a covered word shows
    const char* artifact;
  } screens[] = {
      {4, 2, kWhite, "dictation-page-word-order.png"},
      {8, 0, kBlankGrey, "dictation-page-recall.png"},
      {11, 5, kBlankGrey, "dictation-page-reverse.png"},
  };
  for (const auto& s : screens) {
    SCOPED_TRACE(s.artifact);
    Show(s.mode, s.style);
    ASSERT_EQ(w->ModeIndex, s.mode);
    // Not the first word: word-order dictation's answer box lies over it.
    const int word = Token(true, 2), other = Token(false, 1);
    ASSERT_GT(word, 0);
    ASSERT_GT(other, 0);
    const platform::ui::Label& covered =
        s.mode == 4 ? w->dictation.WriteWordLabel[word]
                    : (s.mode == 8 ? w->drills.ClickWordLabel[word] : w->dictation.BackLabel[word]);
    const platform::ui::Label& shown =
        s.mode == 4 ? w->dictation.WriteWordLabel[other]
                    : (s.mode == 8 ? w->drills.ClickWordLabel[other] : w->dictation.BackLabel[other]);
    const QImage shot = Shot();
    KeepScreenshot(s.artifact);
    EXPECT_EQ(pixels::Hex(PagePixel(shot, s.mode)), pixels::Hex(kWhite)) << "the page is not white";
    // The underline of word-order dictation runs along the label's foot.
    const QRect word_rect = OnScreen(Widget(covered)).adjusted(0, 0, 0, -2);
    EXPECT_EQ(Differing(shot, word_rect, s.covered), 0) << "the covered word can be read";
    if (s.covered != kWhite) {
      EXPECT_NE(s.covered, PagePixel(shot, s.mode) & 0xFFFFFF) << "the blank cannot be told from the page";
    }
    EXPECT_EQ(Differing(shot, OnScreen(Widget(shown)).adjusted(0, 0, 0, -2), kWhite), 0)
        << "the space shows as a box of its own";
  }
  EXPECT_TRUE(messages.empty()) << "unexpected message: " << messages.front();
}

TEST_F(DictationPages, WordOrderBannersShowTheirTextsAndTheKeyThatGoesOn) {
  // "拼写后读词" parks the word-right banner out of sight, for the word card.
  if (w->settingsMenus.WriteReadWord.Checked()) w->settingsMenus.WriteReadWord.Pick();
  Show(4, 2);
  w->lessons.SenFrist();  // the banners placed again under that setting
  Pump(200);
  ASSERT_EQ(w->ModeIndex, 4);
  const auto words = Words();
  ASSERT_GE(words.size(), 2u);
  Type(words.front());
  ASSERT_TRUE(w->dictation.WriteWordDoneBanner.Visible()) << "the word was not accepted";
  ExpectShownWithText(w->dictation.WriteWordDoneBanner, w->screens.L1(82), "word right");
  KeepScreenshot("dictation-banner-word-right.png");
  // The tick stands on the page, level with the typed word and after it.
  QWidget& tick = Widget(w->screens.P7(37));
  ASSERT_TRUE(tick.isVisible()) << "no tick after the word typed right";
  const QRect box = OnScreen(Widget(w->dictation.WriteWordText));
  EXPECT_TRUE(OnScreen(Widget(w->dictation.WriteWordModePicture)).contains(OnScreen(tick))) << "off the page";
  EXPECT_GT(OnScreen(tick).left(), box.left()) << "not after the typed word";
  EXPECT_LE(std::abs(OnScreen(tick).top() - OnScreen(Widget(w->dictation.WriteWordLabel[w->WriteWordIndex])).top()), 1)
      << "not level with the word";
  Type(u" ");
  for (size_t k = 1; k < words.size(); ++k) Type(words[k] + u" ");
  Pump(300);
  ASSERT_TRUE(w->screens.P7(5).Visible()) << "the sentence was not finished";
  EXPECT_NE(w->screens.L1(72).Caption().find(u"空格"), platform::Str::npos) << "it does not say Space goes on";
  ExpectShownWithText(w->screens.P7(5), w->screens.L1(72), "sentence done");
  KeepScreenshot("dictation-banner-word-order-sentence.png");
}

TEST_F(DictationPages, FreeSpellingAndClozeBannersShowTheirTexts) {
  w->WriteEnglishCheck = 0;
  Show(7, 1);
  ASSERT_EQ(w->ModeIndex, 7);
  Type(w->reading.SenEnglishTextLabel.Caption());
  Key(Qt::Key_Return);
  Pump(200);
  ASSERT_TRUE(w->screens.P7(31).Visible()) << "the sentence was not found right";
  ExpectShownWithText(w->screens.P7(31), w->screens.L1(92), "free spelling");
  KeepScreenshot("dictation-banner-free-spelling.png");

  Click(w->screens.TabImage[9]);
  Pump(400);
  ASSERT_EQ(w->ModeIndex, 9);
  drills::Drills& dr = w->drills;
  dr.CurrentWordWriteText.SetFocus();
  Pump(50);
  Type(dr.CurrentWordSenLabel[w->SelWordIndex].Caption());
  Pump(200);
  ASSERT_TRUE(dr.ClozeWordDoneBanner.Visible()) << "the word was not found right";
  EXPECT_NE(dr.ClozeBannerText.Caption().find(u"空格"), platform::Str::npos) << "it does not say Space goes on";
  ExpectShownWithText(dr.ClozeWordDoneBanner, dr.ClozeBannerText, "cloze");
  KeepScreenshot("dictation-banner-cloze.png");
}

TEST_F(DictationPages, ReverseDictationShowsTheTypedLettersUnderTheChineseAndItsBanners) {
  if (w->settingsMenus.BackReadWord.Checked()) w->settingsMenus.BackReadWord.Pick();
  Show(11, 5);
  ASSERT_EQ(w->ModeIndex, 11);
  auto& dc = w->dictation;
  const auto words = Words();
  ASSERT_FALSE(words.empty());
  ASSERT_EQ(QApplication::focusWidget(), host->widgetOf(dc.BackText)) << "the typing box has no focus";
  Type(words.front().substr(0, words.front().size() - 1));
  QWidget& box = Widget(dc.BackText);
  ASSERT_TRUE(box.isVisible());
  EXPECT_TRUE(OnScreen(Widget(w->Form1)).contains(OnScreen(box)));
  EXPECT_GE(OnScreen(box).top(), OnScreen(Widget(w->screens.L1(116))).bottom()) << "not under the Chinese line";
  EXPECT_GT(Ink(Shot(), OnScreen(box)), 20) << "the typed letters are not shown";
  EXPECT_TRUE(SeenAtItsMiddle(box));
  EXPECT_TRUE(SeenAtItsMiddle(Widget(dc.BackInputLabel)));
  KeepScreenshot("dictation-reverse-typing-box.png");

  Type(words.front().substr(words.front().size() - 1));
  ASSERT_TRUE(w->screens.P7(6).Visible()) << "the word was not accepted";
  ExpectShownWithText(w->screens.P7(6), w->screens.L1(73), "word right");
  Type(u" ");
  for (size_t k = 1; k < words.size(); ++k) Type(words[k] + u" ");
  Pump(300);
  ASSERT_TRUE(w->screens.P7(2).Visible()) << "the sentence was not finished";
  ExpectShownWithText(w->screens.P7(2), w->screens.L1(64), "sentence done");
  KeepScreenshot("dictation-banner-reverse-sentence.png");
  EXPECT_TRUE(messages.empty()) << "unexpected message: " << messages.front();
}


TEST_F(DictationPages, WordOrderBarLeavesTheSettingsLinkAndGearUncoveredAndTheChineseUnderTheSentence) {
  Show(4, 2);
  ASSERT_EQ(w->ModeIndex, 4);
  auto* link = w->Form1.findAs<platform::ui::Label>(u"WriteSetLabel");
  ASSERT_NE(link, nullptr);
  QWidget& linkWidget = Widget(*link);
  QWidget& gear = Widget(w->screens.Image10[3]);
  const QImage shot = Shot();
  KeepScreenshot("dictation-word-order-bar.png");
  for (int i = 0; i <= 9; ++i) {
    QWidget* button = host->widgetOf(w->dictation.WriteCommand[i]);
    if (button == nullptr || !button->isVisible()) continue;
    SCOPED_TRACE("button " + std::to_string(i));
    EXPECT_FALSE(OnScreen(*button).intersects(OnScreen(linkWidget))) << "covers the link";
    EXPECT_FALSE(OnScreen(*button).intersects(OnScreen(gear))) << "covers the gear";
  }
  EXPECT_FALSE(OnScreen(linkWidget).intersects(OnScreen(gear))) << "the link lies over the gear";
  const QRect panel = OnScreen(Widget(w->dictation.WriteWordModePicture));
  EXPECT_TRUE(panel.contains(OnScreen(linkWidget)) && panel.contains(OnScreen(gear))) << "cut off by the screen";
  EXPECT_GT(Ink(shot, OnScreen(linkWidget)), 10) << "the link's caption is not drawn";
  EXPECT_TRUE(SeenAtItsMiddle(linkWidget));
  EXPECT_TRUE(SeenAtItsMiddle(gear));
  // The Chinese line stands where sentence study's does, not on the frame.
  EXPECT_EQ(OnScreen(Widget(w->dictation.WriteWordChineseLabel)).left() - panel.left(),
            OnScreen(Widget(w->reading.SenChineseLabel)).left() - OnScreen(Widget(w->reading.SenModePicture)).left());
  EXPECT_GT(Ink(shot, OnScreen(Widget(w->dictation.WriteWordChineseLabel))), 30);
}


// A test of the sample library's first video lesson, six sentences long:
// once sentence 1 has passed, the progress box reads "1 / 6" and the left
// sixth of its bar is the dark blue fill, the rest the bar's pale frame.
TEST_F(DictationPages, TheTestProgressBarFillsInItsColoursAtOneOfSix) {
  const platform::Str course(lesson::BuiltInBooks()[0].name);
  w->LessonNodeIndex = *lesson::LessonToNode(course, 1);
  w->lessons.GetNodeLesson();
  w->SavedSenIndex = 1;
  w->lessons.OpenLesson();
  Pump(600);
  ASSERT_EQ(w->AllSenCount, 6);
  w->settingsMenus.PenStudySet[1].RaiseClick();
  Show(4, 2);
  ASSERT_EQ(w->WriteTestMode, 1);
  for (const platform::Str& word : Words()) Type(word + u" ");
  Pump(300);
  ASSERT_EQ(w->S4, u"1") << "sentence 1 did not pass";
  EXPECT_EQ(w->screens.L1(27).Caption(), u"1 / 6");
  QWidget& frame = Widget(w->dictation.ProgressPicture);
  ASSERT_TRUE(frame.isVisible());
  const QImage shot = Shot();
  KeepScreenshot("dictation-progress-1-of-6.png");
  const QRect bar = OnScreen(frame);
  ASSERT_GT(bar.width(), 12);
  const int filled = bar.width() / 6;
  // A column's rounding either side of the fill's edge.
  const QRect fill(bar.left(), bar.top(), filled - 1, bar.height());
  const QRect rest(bar.left() + filled + 1, bar.top(), bar.width() - filled - 1, bar.height());
  EXPECT_EQ(Differing(shot, fill, kBarFill), 0) << "the fill is not dark blue: " << pixels::Hex(shot.pixel(fill.center()));
  EXPECT_EQ(Differing(shot, rest, kBarFrame), 0) << "the frame is not pale blue: " << pixels::Hex(shot.pixel(rest.center()));
  EXPECT_TRUE(SeenAtItsMiddle(frame));
}

// Reverse dictation's key line at the foot of its screen ends clear of the
// test's progress box at the window's right edge, both ways of working.
TEST_F(DictationPages, ReverseDictationsKeyLineEndsClearOfTheProgressBox) {
  w->dictation.BackTestSet[1].RaiseClick();
  Show(11, 5);
  ASSERT_EQ(w->ModeIndex, 11);
  auto& dc = w->dictation;
  QWidget& box = Widget(w->screens.P7(27));
  ASSERT_TRUE(box.isVisible()) << "the progress box is not shown in a test";
  for (int way = 0; way < 2; ++way) {
    SCOPED_TRACE(way == 0 ? "heard words" : "specified word");
    w->BackSpecified = way == 1;
    dc.BackCaption();
    Pump(200);
    QWidget& more = Widget(dc.BackMoreKeysLabel);
    QWidget& help = Widget(dc.BackHelpLabel);
    EXPECT_LE(OnScreen(more).right() + host->px(90 * w->DpiRatio), OnScreen(box).left())
        << "the key line runs to " << OnScreen(more).right() << ", the box starts at " << OnScreen(box).left();
    EXPECT_GE(OnScreen(help).left(), OnScreen(Widget(dc.BackModePicture)).left());
    EXPECT_TRUE(SeenAtItsMiddle(more));
    EXPECT_GT(Ink(Shot(), OnScreen(more)), 20);
  }
  KeepScreenshot("dictation-reverse-key-line.png");
  w->BackSpecified = false;
  dc.BackCaption();
}

// Reverse dictation's "更多", clicked where the learner sees it, opens the
// screen's key list as the other screens' "更多" do.
TEST_F(DictationPages, ReverseDictationsMoreOpensItsKeyList) {
  Show(11, 5);
  ASSERT_EQ(w->ModeIndex, 11);
  const Control& more = w->dictation.BackMoreKeysLabel;
  ExpectShownWithText(more, more, "更多");
  // The box is looked at, then closed, here.
  watchdog.stop();
  QString title, text;
  auto shown = WhenShown([] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); },
                         [&](QWidget& widget) {
                           auto& box = static_cast<QMessageBox&>(widget);
                           const QImage shot = pixels::ScreenOnceDrawn(
                               box, [&](const QImage& s) { return Ink(s, OnScreen(box)) > 200; });
                           KeepScreenshot("dictation-reverse-key-list.png");
                           title = box.windowTitle();
                           text = box.text();
                           EXPECT_GT(Ink(shot, OnScreen(box)), 200) << "the list is not drawn";
                           box.done(QMessageBox::Ok);
                         });
  QWidget& label = Widget(more);
  ClickInWindow(label.mapTo(&Widget(w->Form1), label.rect().center()));
  Pump(300);
  watchdog.start(50);
  ASSERT_TRUE(*shown) << "no key list came up";
  EXPECT_EQ(title, QStringLiteral("更多快捷键"));
  const platform::Str list = modes::KeyList('D');
  EXPECT_TRUE(text.contains(QString::fromStdU16String(list.substr(0, list.find(u"\r\n")))))
      << "not reverse dictation's list: " << text.toStdString();
}

// With "拼写后读词" on, a word typed right opens its card by the typing box:
// the whole card, its right border included, lies inside the window. The
// word-right banner is parked above the typing box meanwhile: nothing of it
// shows between the Chinese line and the typing box.
TEST_F(DictationPages, ReverseDictationWordCardShowsWholeAndNothingAboveTheTypingBox) {
  if (!w->settingsMenus.BackReadWord.Checked()) w->settingsMenus.BackReadWord.Pick();
  Show(11, 5);
  ASSERT_EQ(w->ModeIndex, 11);
  const auto words = Words();
  ASSERT_FALSE(words.empty());
  Type(words.front());
  Pump(300);
  ASSERT_TRUE(w->words.WordPicture.Visible()) << "the card did not open";
  QWidget& card = Widget(w->words.WordPicture);
  KeepScreenshot("dictation-reverse-word-card.png");
  const QRect r = OnScreen(card);
  EXPECT_TRUE(OnScreen(Widget(w->Form1)).contains(r)) << "the card passes the window's edge";
  const QImage shot = Shot();
  const QRgb inside = shot.pixel(r.center());
  EXPECT_GT(Differing(shot, QRect(r.right(), r.top() + 4, 1, r.height() - 8), inside), r.height() / 2)
      << "no right border";
  const QRect input = OnScreen(Widget(w->screens.P7(3)));
  const QRect typing = OnScreen(Widget(w->dictation.BackText));
  const QRect prompt = OnScreen(Widget(w->dictation.BackInputLabel));
  // The box's band above its prompt, left of the typing box: the page.
  const QRect band(input.left(), input.top(), typing.left() - input.left(), prompt.top() - input.top());
  ASSERT_GT(band.height(), 0);
  EXPECT_EQ(Differing(shot, band, kWhite), 0) << "something shows in " << band.x() << "," << band.y() << " "
                                               << band.width() << "x" << band.height();
}

}  // namespace
}  // namespace programtest
