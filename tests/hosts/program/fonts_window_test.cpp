// The font levels on a real X server: the whole text and sentence study at
// level 0 and at level 7, their labels really drawn at the new sizes, no
// word clipped by its label and no line over the next. Screenshots are kept
// for people to look at (build/artifacts/fonts-*.png), not compared.
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextEdit>

#include <algorithm>
#include <map>

#include "lesson/book_table.h"
#include "platform/ui/textbox.h"
#include "qt/text.h"
#include "sample_texts.h"
#include "screen_check.h"
#include "screen_pixels.h"
#include "rows_in_sight.h"
#include "seen_text.h"
#include "window_fixture.h"

namespace programtest {
namespace {

class FontsWindow : public ProgramWindow {
 protected:
  void Tab(int mode) {
    Click(w->screens.TabImage[mode]);
    Pump(400);
    ASSERT_EQ(w->ModeIndex, mode);
  }
  void Step(const platform::Str& item, int times) {
    for (int k = 0; k < times; ++k) w->menuWindow.Item(item).RaiseClick();
    Pump(300);
  }
  // A shown one-line label holds its whole caption at its drawn font.
  void ExpectWhole(const platform::ui::Label& l) {
    auto* label = qobject_cast<QLabel*>(host->widgetOf(l));
    if (label == nullptr || !label->isVisible() || !l.AutoSize() || l.Caption().empty()) return;
    const QFontMetrics fm(label->font());
    const QString text = QString::fromStdU16String(l.Caption());
    EXPECT_GE(label->width() + 1, fm.horizontalAdvance(text)) << text.toStdString();
    EXPECT_GE(label->height() + 1, fm.height()) << text.toStdString();
  }
  // Nothing of the whole text or of sentence study is clipped or overlaps.
  void ExpectLaidOut() {
    auto& rd = w->reading;
    for (int i = 1; i <= w->AllWordCount; ++i) ExpectWhole(rd.AllWordTextLabel[i]);
    for (int s = 1; s < w->AllSenCount; ++s) {
      const auto& zh = rd.AllChineseLabel[s];
      if (!zh.Visible()) continue;
      EXPECT_LE(zh.Top() + zh.Height(), rd.AllChineseLabel[s + 1].Top()) << "Chinese line " << s;
    }
    for (int i = 1; i <= w->SenWordCount; ++i) {
      ExpectWhole(rd.SenWordLabel[i]);
      const auto& word = rd.SenWordLabel[i];
      EXPECT_LE(word.Top() + word.Height(), rd.SenChineseLabel.Top()) << "word " << i;
    }
    auto& dr = w->drills;
    for (int s = 1; s <= w->AllSenCount; ++s) {
      const auto& en = dr.EnglishTextLabel[s];
      EXPECT_LE(en.Top() + en.Height(), dr.ChineseTextLabel[s].Top()) << "masking row " << s;
    }
  }
};

TEST_F(FontsWindow, TheWholeTextAndSentenceStudyStayLaidOutAtLevelsZeroOneAndSeven) {
  ASSERT_GT(w->AllSenCount, 0);
  const double base = w->reading.AllWordTextLabel[1].font().size;
  for (int level : {0, 1, 7}) {
    SCOPED_TRACE("level " + std::to_string(level));
    const int have = w->AllFontLevel;
    Step(u"BigFont", level - have);
    Step(u"SenBigFont", level - w->SenFontLevel);
    ASSERT_EQ(w->AllFontLevel, level);
    ASSERT_EQ(w->SenFontLevel, level);
    EXPECT_NEAR(w->reading.AllWordTextLabel[1].font().size, base + 3 * w->DpiRatio * level, 1e-6);
    Tab(1);
    ExpectLaidOut();
    if (level != 1) KeepScreenshot("fonts-whole-text-" + std::to_string(level) + ".png");
    Tab(2);
    ExpectLaidOut();
    if (level != 1) KeepScreenshot("fonts-sentence-" + std::to_string(level) + ".png");
  }
}

// The pixel rows where `shot` shows ink in `band`, each run of them as
// [first, last] (window rows).
std::vector<std::pair<int, int>> InkRuns(const QImage& shot, const QRect& band) {
  std::vector<std::pair<int, int>> runs;
  const std::vector<bool> rows = InkRows(shot, band, GroundOf(shot, band));
  for (int y = 0; y < static_cast<int>(rows.size()); ++y) {
    if (!rows[static_cast<std::size_t>(y)]) continue;
    if (!runs.empty() && runs.back().second == band.top() + y - 1)
      runs.back().second = band.top() + y;
    else
      runs.push_back({band.top() + y, band.top() + y});
  }
  return runs;
}

// The paragraph course's long lesson at levels 3 and 7, in the normal and
// the maximised window: each new paragraph's first line is drawn below the
// line it leaves, a blank pixel row at least between the two lines' ink
// where they stand one over the other. A new paragraph moved down by the
// height its sentence-end label was made with, the line's height at
// level 0, drew its words over the line before it.
TEST_F(FontsWindow, ANewParagraphIsDrawnBelowTheLineItLeaves) {
  OpenLongLessonWholeText();
  auto& rd = w->reading;
  // The English alone, as the learner asks with the screen's check box: the
  // course's text then runs as paragraphs.
  if (w->AllChineseCheck != 0) {
    Click(rd.AllChineseCheckImage);
    Pump(300);
  }
  ASSERT_TRUE(rd.RunsAsParagraphs());
  QWidget* window = host->widgetOf(w->Form1);
  ASSERT_NE(window, nullptr);
  // The shown labels of the line at `top`.
  const auto lineAt = [&](double top) {
    std::vector<const platform::ui::Label*> line;
    for (int i = 1; i <= w->AllWordCount; ++i) {
      const auto& l = rd.AllWordTextLabel[i];
      if (l.Visible() && l.Top() == top && host->widgetOf(l) != nullptr) line.push_back(&l);
    }
    return line;
  };
  const auto rectOf = [&](const std::vector<const platform::ui::Label*>& line) {
    QRect r;
    for (const auto* l : line) {
      QWidget* q = host->widgetOf(*l);
      r |= QRect(q->mapTo(window, QPoint(0, 0)), q->size());
    }
    return r;
  };
  for (const char* layout : {"normal", "max"}) {
    if (std::string(layout) == "max") {
      Click(w->layout.MaxCommand);
      Pump(500);
      ASSERT_EQ(w->WindowMaxState, u"1");
    }
    for (int level : {3, 7}) {
      Step(u"BigFont", level - w->AllFontLevel);
      Step(u"SmallFont", w->AllFontLevel - level);
      ASSERT_EQ(w->AllFontLevel, level);
      ASSERT_TRUE(rd.RunsAsParagraphs());
      int judged = 0;
      for (int i = 2; i < w->AllWordCount; ++i) {
        // The label after a caption with the paragraph mark opens a paragraph;
        // the last shown label before it ends the line it leaves.
        if (rd.AllWordTextLabel[i - 1].Caption().find(u'|') == platform::Str::npos) continue;
        int above = i - 1;
        while (above > 0 && !rd.AllWordTextLabel[above].Visible()) --above;
        int below = i;
        while (below <= w->AllWordCount && !rd.AllWordTextLabel[below].Visible()) ++below;
        if (above == 0 || below > w->AllWordCount) continue;
        const std::string where = std::string(layout) + " level " + std::to_string(level) + " \"" +
                                  platform::ToUtf8(rd.AllWordTextLabel[above].Caption()) + "\" over \"" +
                                  platform::ToUtf8(rd.AllWordTextLabel[below].Caption()) + "\"";
        SCOPED_TRACE(where);
        // The two lines brought to the middle of the view, as the scroll
        // bar brings them.
        const double v = rd.AllWordTextPicture.Height(), c = rd.AllWordMainPicture.Height();
        rd.AllWordMainPicture.setTop(std::clamp(v / 2 - rd.AllWordTextLabel[below].Top(), std::min(0.0, v - c), 0.0));
        rd.SetAllThumb();
        const auto upperLine = lineAt(rd.AllWordTextLabel[above].Top());
        const auto lowerLine = lineAt(rd.AllWordTextLabel[below].Top());
        const QRect upper = rectOf(upperLine), lower = rectOf(lowerLine);
        QWidget* view = host->widgetOf(rd.AllWordTextPicture);
        ASSERT_NE(view, nullptr);
        const QRect seen = SeenRect(view, window);
        ASSERT_TRUE(seen.contains(upper.topLeft()) && seen.contains(lower.bottomLeft())) << "the lines are not in sight";
        // Where the two lines stand one over the other.
        const int left = std::max(upper.left(), lower.left()), right = std::min(upper.right(), lower.right());
        ASSERT_GT(right, left) << "the lines share no column";
        const QRect band(left, upper.top(), right - left + 1, lower.bottom() - upper.top() + 1);
        // The rows the two lines' captions take when drawn where their
        // labels stand: the screen shows the lines once its rows of ink are
        // those (a picture from before the view moved shows other rows).
        const auto laidRows = [&](QColor ground) {
          QImage laid(band.size(), QImage::Format_RGB32);
          laid.fill(ground);
          QPainter p(&laid);
          p.setPen(Qt::black);
          for (const auto& line : {upperLine, lowerLine})
            for (const auto* l : line) {
              QWidget* q = host->widgetOf(*l);
              qthost::DrawText(p, QRectF(q->mapTo(window, QPoint(0, 0)) - band.topLeft(), q->size()), q->font(),
                               l->Caption(), platform::ui::Alignment::Left, false);
            }
          p.end();
          return InkRows(laid, laid.rect(), ground);
        };
        const auto inWindow = [&](const QImage& screen) {
          return screen.copy(QRect(window->mapToGlobal(QPoint(0, 0)), window->size()));
        };
        const QImage shot = inWindow(pixels::ScreenOnceDrawn(*window, [&](const QImage& screen) {
          const QImage mine = inWindow(screen);
          const QColor ground = GroundOf(mine, band);
          const std::vector<bool> laid = laidRows(ground), shown = InkRows(mine, band, ground);
          int differ = 0;
          for (std::size_t y = 0; y < laid.size(); ++y) differ += laid[y] != shown[y] ? 1 : 0;
          return differ <= 2;
        }));
        std::string rows;
        for (const auto& [first, last] : InkRuns(shot, band)) rows += std::to_string(first) + "-" + std::to_string(last) + " ";
        const auto runs = InkRuns(shot, band);
        // The upper line's ink starts in its own rows, the lower's ends in its
        // own, and a blank row parts them.
        EXPECT_TRUE(runs.size() >= 2 && runs.front().first < lower.top() && runs.back().second > upper.bottom())
            << "the ink of the two lines meets: rows with ink " << rows << "(the line above " << upper.top() << "-"
            << upper.bottom() << ", the paragraph's " << lower.top() << "-" << lower.bottom() << ")";
        ++judged;
        if (level == 7 && judged == 2) KeepScreenshot(std::string("paragraphs-") + layout + "-7.png");
      }
      EXPECT_GE(judged, 2) << "the lesson holds fewer new paragraphs than it did";
    }
  }
}

// The blanks a masked line shows: each run of letters of the sentence is
// one run of "_" (punctuation, spaces and digits stay as they are).
int Blanks(const platform::Str& sentence) {
  int n = 0;
  bool in = false;
  for (char16_t c : sentence) {
    const bool letter = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
    if (letter && !in) ++n;
    in = letter;
  }
  return n;
}

// The blanks seen in `r` of the screenshot: runs of ink on one pixel row at
// least `least` pixels long, joined with the runs they touch on the rows
// above and below (a blank's stroke is a pixel or two thick). Spaces part
// the blanks of a row; a blank the box cuts off leaves no run.
int BlanksSeen(const QImage& shot, const QRect& r, int least) {
  struct Run {
    int x0, x1, id;
  };
  const QRect in = r & shot.rect();
  std::vector<Run> above;
  int next = 0;
  std::vector<int> parent;
  auto root = [&](int i) {
    while (parent[i] != i) i = parent[i] = parent[parent[i]];
    return i;
  };
  for (int y = in.top(); y <= in.bottom(); ++y) {
    std::vector<Run> row;
    for (int x = in.left(); x <= in.right();) {
      if (qGray(shot.pixel(x, y)) >= 128) {
        ++x;
        continue;
      }
      const int x0 = x;
      while (x <= in.right() && qGray(shot.pixel(x, y)) < 128) ++x;
      if (x - x0 < least) continue;
      Run run{x0, x - 1, next++};
      parent.push_back(run.id);
      for (const Run& a : above)
        if (a.x0 <= run.x1 && run.x0 <= a.x1) parent[root(a.id)] = root(run.id);
      row.push_back(run);
    }
    above = std::move(row);
  }
  int n = 0;
  for (int i = 0; i < next; ++i)
    if (root(i) == i) ++n;
  return n;
}

// The control's widget is in sight from its top to its foot: no panel and
// no scrolled view cuts it there (a row scrolled away is not judged).
bool WhollySeen(qthost::QtHost& host, const platform::ui::Control& c, QWidget* window) {
  QWidget* q = host.widgetOf(c);
  if (q == nullptr || !q->isVisible()) return false;
  const QRect seen = SeenRect(q, window);
  const int top = q->mapTo(window, QPoint(0, 0)).y();
  return !seen.isEmpty() && seen.top() == top && seen.bottom() == top + q->height() - 1;
}

// A shown box of several rows: its text's last row lies inside the box's
// view, not scrolled away, tails and all, and the screen shows ink there.
void ExpectBoxRowsInSight(qthost::QtHost& host, const platform::ui::TextBox& b, const QImage& shot, QWidget* window,
                          const std::string& what) {
  SCOPED_TRACE(what + " \"" + platform::ToUtf8(b.Text()) + "\"");
  auto* box = qobject_cast<QPlainTextEdit*>(host.widgetOf(b));
  ASSERT_TRUE(box != nullptr && box->isVisible()) << "the box is not shown";
  QTextCursor end(box->document());
  end.movePosition(QTextCursor::End);
  const QRect last = box->cursorRect(end);
  QWidget* view = box->viewport();
  const int ascent = QFontMetrics(box->font()).ascent();
  const int height = QFontMetrics(box->font()).height();
  EXPECT_EQ(box->verticalScrollBar()->value(), 0) << "the box scrolled its first row away";
  EXPECT_LE(last.top() + height, view->height()) << "the box's foot cuts its last row: its letters reach pixel "
                                                 << last.top() + height << " of a view " << view->height() << " high";
  const QRect seen = SeenRect(view, window);
  const QRect band = QRect(view->mapTo(window, QPoint(0, last.top())), QSize(view->width(), ascent)) & seen;
  const std::vector<bool> ink = InkRows(shot, band, GroundOf(shot, seen));
  EXPECT_NE(std::find(ink.begin(), ink.end(), true), ink.end()) << "the box's last row shows no ink";
}

// A sentence of the sample library, where it is.
struct SentencePick {
  platform::Str course;
  int lesson, sentence;
  platform::Str english, chinese;
  bool video;
};

// The library's sentences with the most characters in one language, most
// first: the first `n` of them, or of its video lessons alone.
std::vector<SentencePick> Longest(std::size_t n, bool chinese, bool videoOnly) {
  std::vector<SentencePick> all;
  for (const sample::Course& course : sample::SampleCourses()) {
    const platform::Str name(lesson::BuiltInBooks()[static_cast<std::size_t>(course.row - 1)].name);
    for (const sample::Lesson& l : course.lessons)
      for (std::size_t i = 0; i < l.sentences.size(); ++i) {
        SentencePick p{name, l.number, static_cast<int>(i) + 1, platform::FromUtf8(l.sentences[i].english),
                       platform::FromUtf8(l.sentences[i].chinese), lesson::IsVideoLesson(name, l.number)};
        if (p.video || !videoOnly) all.push_back(p);
      }
  }
  std::stable_sort(all.begin(), all.end(), [chinese](const SentencePick& a, const SentencePick& b) {
    return (chinese ? a.chinese.size() : a.english.size()) > (chinese ? b.chinese.size() : b.english.size());
  });
  all.resize(std::min(n, all.size()));
  return all;
}

// Free spelling's masked line at every sentence level, in the normal and the
// maximised window: each word of a long sentence shows as its blank, none
// wrapped onto a row the line has no room for. The sentences are the
// library's longest and the one a learner found cut ("... for them.").
TEST_F(FontsWindow, FreeSpellingShowsEveryBlankOfALongSentenceAtEveryLevelAndInBothLayouts) {
  struct Pick {
    platform::Str course;
    int lesson, sentence;
    platform::Str english;
  };
  std::vector<Pick> picks;
  Pick longest{};
  for (const sample::Course& course : sample::SampleCourses()) {
    const platform::Str name(lesson::BuiltInBooks()[static_cast<std::size_t>(course.row - 1)].name);
    for (const sample::Lesson& l : course.lessons)
      for (std::size_t i = 0; i < l.sentences.size(); ++i) {
        const platform::Str en = platform::FromUtf8(l.sentences[i].english);
        Pick p{name, l.number, static_cast<int>(i) + 1, en};
        if (en.find(u"hook by the door") != platform::Str::npos) picks.push_back(p);
        if (en.size() > longest.english.size()) longest = p;
      }
  }
  ASSERT_EQ(picks.size(), 1u) << "the sample library lost the sentence the learner found cut";
  picks.push_back(longest);
  auto& dc = w->dictation;
  for (const char* layout : {"normal", "max"}) {
    if (std::string(layout) == "max") {
      Click(w->layout.MaxCommand);
      Pump(500);
      ASSERT_EQ(w->WindowMaxState, u"1");
    }
    for (const Pick& p : picks) {
      w->LessonNodeIndex = *lesson::LessonToNode(p.course, p.lesson);
      w->lessons.GetNodeLesson();
      w->SavedSenIndex = p.sentence;
      w->lessons.OpenLesson();
      w->WriteMode = 1;
      w->screens.TabImage_Click(7);
      Pump(400);
      ASSERT_EQ(w->ModeIndex, 7);
      ASSERT_EQ(w->CurrentSenIndex, p.sentence);
      const int blanks = Blanks(w->reading.SenEnglishTextLabel.Caption());
      ASSERT_GT(blanks, 0);
      for (int level = 0; level <= 7; ++level) {
        Step(u"SenBigFont", level - w->SenFontLevel);
        Step(u"SenSmallFont", w->SenFontLevel - level);
        ASSERT_EQ(w->SenFontLevel, level);
        const std::string where = std::string(layout) + " level " + std::to_string(level) + " \"" +
                                  platform::ToUtf8(w->reading.SenEnglishTextLabel.Caption()) + "\"";
        SCOPED_TRACE(where);
        ASSERT_NE(dc.RichTextBox2.Text(), w->reading.SenEnglishTextLabel.Caption()) << "the line is not masked";
        auto* box = qobject_cast<QTextEdit*>(host->widgetOf(dc.RichTextBox2));
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(box->isVisible());
        const QImage shot = GrabWindow(*host, w->Form1);
        for (const ScreenFault& f : CheckScreen(*host, w->Form1, shot, {}, &dc.RichTextBox2)) ADD_FAILURE() << Describe(f);
        QWidget* window = host->widgetOf(w->Form1);
        QRect seen(box->viewport()->mapTo(window, QPoint(0, 0)), box->viewport()->size());
        for (const QWidget* q = box; q != nullptr && q != window; q = q->parentWidget())
          seen &= QRect(q->mapTo(window, QPoint(0, 0)), q->size());
        const int least = std::max(2, QFontMetrics(box->font()).horizontalAdvance(u'_') / 2);
        EXPECT_EQ(BlanksSeen(shot, seen & window->rect(), least), blanks);
        if (level == 7)
          KeepScreenshot(std::string("free-spelling-") + layout + "-7-" + (&p == &picks.front() ? "hook" : "longest") +
                         ".png");
      }
    }
  }
}

// The sentence labels whose rows the layouts count from the text's width
// (sentence study's and the word-sentence link's Chinese line, the video
// screen's, the masking drill's rows in both languages, the whole text's
// translations), with
// the library's longest sentences at the largest levels, in the normal and
// the maximised window: every row of each in sight, none cut at the foot
// where words break early at a row's end.
TEST_F(FontsWindow, WrappedSentenceLabelsShowEveryRowAtTheLargestLevelInBothLayouts) {
  std::vector<SentencePick> picks = Longest(2, true, false);
  for (const SentencePick& p : Longest(2, false, false)) picks.push_back(p);
  for (const SentencePick& p : Longest(1, true, true)) picks.push_back(p);
  auto& dr = w->drills;
  auto& rd = w->reading;
  QWidget* window = host->widgetOf(w->Form1);
  Step(u"BigFont", 7 - w->AllFontLevel);
  Step(u"SenBigFont", 7 - w->SenFontLevel);
  ASSERT_EQ(w->AllFontLevel, 7);
  ASSERT_EQ(w->SenFontLevel, 7);
  for (const char* layout : {"normal", "max"}) {
    if (std::string(layout) == "max") {
      Click(w->layout.MaxCommand);
      Pump(500);
      ASSERT_EQ(w->WindowMaxState, u"1");
    }
    for (const SentencePick& p : picks) {
      const std::string where = std::string(layout) + " " + platform::ToUtf8(p.course) + " lesson " +
                                std::to_string(p.lesson) + " sentence " + std::to_string(p.sentence);
      SCOPED_TRACE(where);
      w->LessonNodeIndex = *lesson::LessonToNode(p.course, p.lesson);
      w->lessons.GetNodeLesson();
      w->SavedSenIndex = p.sentence;
      w->lessons.OpenLesson();
      if (p.video) {
        Tab(5);
        ASSERT_EQ(w->CurrentSenIndex, p.sentence);
        ExpectEveryRowInSight(*host, w->video.VideoChineseLabel, GrabWindow(*host, w->Form1), window, "video");
        KeepScreenshot(std::string("wrap-video-") + layout + "-7-" + std::to_string(&p - picks.data()) + ".png");
        continue;
      }
      Tab(2);
      ASSERT_EQ(w->CurrentSenIndex, p.sentence);
      ExpectEveryRowInSight(*host, rd.SenChineseLabel, GrabWindow(*host, w->Form1), window, "sentence study");
      KeepScreenshot(std::string("wrap-sentence-") + layout + "-7-" + std::to_string(&p - picks.data()) + ".png");
      // The link's panel draws a sentence too long for it at a smaller
      // level in the normal window: its Chinese rows show in both.
      Tab(6);
      ExpectEveryRowInSight(*host, dr.VoiceChineseTextLabel, GrabWindow(*host, w->Form1), window, "word link");
      KeepScreenshot(std::string("wrap-link-") + layout + "-7-" + std::to_string(&p - picks.data()) + ".png");
      // The masking drill's Chinese rows, shown.
      Tab(3);
      dr.PointEnglish();
      Pump(200);
      const QImage masking = GrabWindow(*host, w->Form1);
      int judged = 0;
      for (int i = 1; i <= w->AllSenCount; ++i)
        if (WhollySeen(*host, dr.ChineseTextLabel[i], window)) {
          ++judged;
          ExpectEveryRowInSight(*host, dr.ChineseTextLabel[i], masking, window, "masking row " + std::to_string(i));
        }
      EXPECT_GT(judged, 0) << "no masking row in sight";
      KeepScreenshot(std::string("wrap-masking-") + layout + "-7-" + std::to_string(&p - picks.data()) + ".png");
      // Its English rows, shown from the top, in the boxes laid over them.
      dr.PointChinese();
      dr.ScrollTextToTop();
      Pump(200);
      const QImage english = GrabWindow(*host, w->Form1);
      judged = 0;
      for (int i = 1; i <= w->AllSenCount; ++i)
        if (WhollySeen(*host, dr.Text2[i], window)) {
          ++judged;
          ExpectBoxRowsInSight(*host, dr.Text2[i], english, window, "masking row " + std::to_string(i));
        }
      EXPECT_GT(judged, 0) << "no English masking row in sight";
      KeepScreenshot(std::string("wrap-masking-en-") + layout + "-7-" + std::to_string(&p - picks.data()) + ".png");
      Tab(1);
      const QImage whole = GrabWindow(*host, w->Form1);
      for (int s = 1; s <= w->AllSenCount; ++s)
        if (rd.AllChineseLabel[s].Visible() && WhollySeen(*host, rd.AllChineseLabel[s], window))
          ExpectEveryRowInSight(*host, rd.AllChineseLabel[s], whole, window, "whole text " + std::to_string(s));
    }
  }
}

// The word-sentence link's copy box, where the learner types the word, at
// every sentence level in the normal and the maximised window: whole inside
// the panel's frame, its caption and typing box uncovered, and lying over
// none of the panel's texts (the word, its phonetic and meaning, the
// sentence and its Chinese line).
TEST_F(FontsWindow, TheWordLinksCopyBoxShowsWholeAtEveryLevelInBothLayouts) {
  Tab(6);
  auto& dr = w->drills;
  auto& sc = w->screens;
  QWidget* window = host->widgetOf(w->Form1);
  for (const char* layout : {"normal", "max"}) {
    if (std::string(layout) == "max") {
      Click(w->layout.MaxCommand);
      Pump(500);
      ASSERT_EQ(w->WindowMaxState, u"1");
    }
    for (int level = 0; level <= 7; ++level) {
      Step(u"SenBigFont", level - w->SenFontLevel);
      Step(u"SenSmallFont", w->SenFontLevel - level);
      ASSERT_EQ(w->SenFontLevel, level);
      SCOPED_TRACE(std::string(layout) + " level " + std::to_string(level));
      QWidget* box = host->widgetOf(dr.CopyWordBox);
      QWidget* frame = host->widgetOf(sc.ModeShape[4]);
      ASSERT_TRUE(box != nullptr && box->isVisible()) << "the copy box is not shown";
      ASSERT_NE(frame, nullptr);
      const QRect whole(box->mapTo(window, QPoint(0, 0)), box->size());
      EXPECT_EQ(SeenRect(box, window), whole) << "the panel cuts the copy box";
      EXPECT_LE(whole.bottom(), frame->mapTo(window, QPoint(0, frame->height() - 1)).y())
          << "the copy box reaches past the panel's frame";
      const QImage shot = GrabWindow(*host, w->Form1);
      for (const ScreenFault& f : CheckScreen(*host, w->Form1, shot, {}, &dr.CopyWordBox)) ADD_FAILURE() << Describe(f);
      std::vector<const platform::ui::Control*> texts = {&sc.L1(142), &sc.L1(143), &sc.L1(144),
                                                         &dr.VoiceChineseTextLabel};
      for (int i = 1; i <= w->SenWordCount; ++i) texts.push_back(&dr.RecordWordLabel[i]);
      for (const platform::ui::Control* t : texts) {
        QWidget* tw = host->widgetOf(*t);
        if (tw == nullptr || !tw->isVisible()) continue;
        EXPECT_FALSE(QRect(tw->mapTo(window, QPoint(0, 0)), tw->size()).intersects(whole))
            << "the copy box lies over " << platform::ToUtf8(t->Name()) << "(" << t->Index() << ")";
      }
      if (level != 7) continue;
      KeepScreenshot(std::string("word-link-copy-") + layout + "-7.png");
      // The word copied right: its banner shows whole inside the box.
      QWidget* typing = host->widgetOf(dr.Text1[3]);
      ASSERT_NE(typing, nullptr);
      QTest::keyClicks(typing, QString::fromStdU16String(sc.L1(142).Caption()));
      Pump(300);
      ASSERT_TRUE(dr.CopyWordDoneBanner.Visible()) << "the copied word brought no banner";
      QWidget* banner = host->widgetOf(dr.CopyWordDoneBanner);
      ASSERT_NE(banner, nullptr);
      EXPECT_EQ(SeenRect(banner, window), QRect(banner->mapTo(window, QPoint(0, 0)), banner->size()))
          << "the copy box cuts its banner";
      const QImage withBanner = GrabWindow(*host, w->Form1);
      for (const ScreenFault& f : CheckScreen(*host, w->Form1, withBanner, {}, &dr.CopyWordBox))
        ADD_FAILURE() << "with the banner: " << Describe(f);
      KeepScreenshot(std::string("word-link-copied-") + layout + "-7.png");
      dr.Text1[3].setText(u"");
    }
  }
}

}  // namespace
}  // namespace programtest
