// The screens of the real window visited in the states that only a lesson's
// data brings: a sentence with a note, a key sentence, a phrase kept in one
// word token, a long word at the largest font of every screen, a sentence
// that fails a dictation test, a subtitle of two rows. On each screen the
// state's sentence is made current and the window judged from its pixels as
// the sweep judges it (screen_check.h): every picture control shows its
// picture, every caption is painted whole, nothing covers a text. The
// default outputs, as a learner has them; each visit's window is kept as
// artifacts/states-<state>-<screen>.png.
#include <gtest/gtest.h>

#include <QTest>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "design_cases.h"
#include "dictation_fixture.h"
#include "lesson/book_table.h"
#include "lesson/course_files.h"
#include "lesson/lesson_text.h"
#include "picture_check.h"
#include "platform/richtext/codec.h"
#include "platform/runtime/numbers.h"
#include "platform/system/files.h"
#include "sample_texts.h"
#include "screen_check.h"

namespace programtest {
namespace {

namespace screen = app::screen;
using platform::Str;

// The lesson the states are written into: the first of the audio course,
// "Meeting a Neighbour", and its sentences that carry them.
constexpr int kAudioCourseRow = 23;
constexpr int kNoted = 2, kPhrase = 3, kLongWord = 4, kKeySentence = 6, kFailed = 1;
// The first video lesson's sentence that its subtitle shows in two rows.
constexpr int kTwoRows = 5;
constexpr const char16_t* kNote = u"moved in 搬进来：搬入新居";
constexpr const char16_t* kPhraseText = u"green house";
constexpr const char16_t* kLongText = u"incomprehensibilities";

// What a screen entered is given: its deferred focus comes after a second.
constexpr int kEnterMs = 1100;

Str Course() { return Str(lesson::BuiltInBooks()[kAudioCourseRow - 1].name); }

// The states' sentences written into the lesson file once, before the
// first start: a note, a phrase token, a long word (the key sentence is the
// library's own).
void WriteStatesIntoTheLesson() {
  static bool written = false;
  if (written) return;
  written = true;
  const Str path = lesson::LessonFilePath(Course(), 1);
  const Str text = platform::richtext::DocumentToText(platform::sys::ReadFileBytes(path));
  std::vector<Str> records;
  for (platform::StrView r : lesson::LessonRecords(text)) records.emplace_back(r);
  ASSERT_GE(records.size(), 7u);
  auto replace = [](Str& record, const Str& from, const Str& to) {
    const size_t at = record.find(from);
    ASSERT_NE(at, Str::npos) << platform::ToUtf8(from) << " not in " << platform::ToUtf8(record);
    record.replace(at, from.size(), to);
  };
  // The note is field 5: between the fourth and the fifth "#".
  Str& noted = records[kNoted - 1];
  size_t hash = 0;
  for (int k = 0; k < 4; ++k) hash = noted.find(u'#', hash) + 1;
  noted.insert(hash, kNote);
  replace(records[kPhrase - 1], u"^green$green$$$$$^ ^house$house$$$$$^",
          u"^" + Str(kPhraseText) + u"$" + kPhraseText + u"$◆$$$$^");
  replace(records[kLongWord - 1], u"quiet$quiet$◆$$$$", Str(kLongText) + u"$" + kLongText + u"$◆$$$$");
  ASSERT_TRUE(lesson::IsKeySentence(records[kKeySentence - 1]));
  std::vector<platform::StrView> views(records.begin(), records.end());
  platform::sys::WriteFileAtomic(path, platform::richtext::TextToDocument(lesson::LessonTextOf(views)));
}

struct Tally {
  int visits = 0, judged = 0;
} tally;

class StatesSweep : public DictationWindow {
 protected:
  void SetUp() override {
    // A steady caret: the window's pixels do not blink under the checker.
    QApplication::setCursorFlashTime(0);
    if (!LibraryFolder().empty()) WriteStatesIntoTheLesson();
    ProgramWindow::SetUp();
  }

  void OpenAudioLesson() {
    w->LessonNodeIndex = *lesson::LessonToNode(Course(), 1);
    w->lessons.GetNodeLesson();
    w->SavedSenIndex = 1;
    w->lessons.OpenLesson();
    Pump(400);
    ASSERT_EQ(w->lessons.BasicLabel[kNoted].Caption().find(kNote) != Str::npos, true) << "the lesson has no note";
  }

  // Whatever reads is stopped: a reading that ends goes on to the next
  // sentence, and the state's sentence would leave.
  void Silence() {
    w->repeat.ReadTimer.setEnabled(false);
    w->videoMode.VideoTimer.setEnabled(false);
    for (int s = 1; s <= screen::kMini; ++s)
      if (platform::ui::Timer* t = w->repeat.FollowUpTimer(s)) t->setEnabled(false);
    w->engine.VoicePause();
  }

  // Screen `mode` entered by its tab with `sentence` made current as the
  // program's own paths make it (its key word settled too), the mini window
  // by its label, and settled.
  void Enter(int mode, int sentence) {
    if (mode == screen::kMini) {
      w->CurrentSenIndex = sentence;
      w->lessons.ShowSentence();
      w->drills.GetWord();
      w->reading.MiniLabel_MouseDown();
      w->reading.MiniLabel_MouseUp();
    } else {
      w->CurrentSenIndex = sentence;
      w->lessons.ShowSentence();
      w->drills.GetWord();
      if (mode == 4 || mode == 7 || mode == 11) w->WriteMode = mode == 4 ? 2 : mode == 7 ? 1 : 5;
      w->screens.TabImage_Click(mode);
    }
    Pump(150);
    Silence();
    Pump(kEnterMs);
    Silence();
    ASSERT_EQ(w->ModeIndex, mode) << "the screen was not entered";
    ASSERT_EQ(w->CurrentSenIndex, sentence) << "the state's sentence left";
  }

  // The window judged as the sweep judges it, and kept.
  void Judge(const std::string& state, int mode) {
    ++tally.visits;
    std::vector<DesignCase> design(std::begin(kScreenDesign), std::end(kScreenDesign));
    const QImage shot = GrabWindow(*host, w->Form1);
    ASSERT_FALSE(shot.isNull()) << "the X server gives no picture of the window";
    const std::string name = "states-" + state + "-" + std::to_string(mode) + ".png";
    std::filesystem::create_directories(TAWEI_ARTIFACT_DIR);
    shot.save(QString::fromStdString(std::string(TAWEI_ARTIFACT_DIR) + "/" + name), "PNG");
    const platform::ui::Control* only = mode == screen::kMini ? &w->reading.MiniModePicture : nullptr;
    for (const ScreenFault& f : CheckScreen(*host, w->Form1, shot, design, only, &tally.judged))
      ADD_FAILURE() << state << ", screen " << mode << ": " << Describe(f) << ", seen in artifacts/" << name;
    for (const ScreenFault& f : CheckPictures(*host, w->Form1, shot, design, only))
      ADD_FAILURE() << state << ", screen " << mode << ": " << Describe(f) << ", seen in artifacts/" << name;
  }

  void Visit(const std::string& state, int mode, int sentence) {
    SCOPED_TRACE(state + " on screen " + std::to_string(mode));
    ASSERT_NO_FATAL_FAILURE(Enter(mode, sentence));
    Judge(state, mode);
  }

  // Every screen, the mini window last (it is left only by its own
  // buttons).
  void VisitEveryScreen(const std::string& state, int sentence) {
    for (int mode = 1; mode <= screen::kMini; ++mode) {
      if (mode == screen::kVideo) continue;  // the audio lesson has no video screen
      ASSERT_NO_FATAL_FAILURE(Visit(state, mode, sentence));
    }
  }

  // Every font group at its largest level, by its settings items.
  void LargestFonts() {
    for (const char16_t* item : {u"BigFont", u"SenBigFont", u"MiniBigFont", u"VideoSetBig"})
      for (int k = 0; k < 7; ++k) {
        w->menuWindow.Item(item).RaiseClick();
        Pump(20);
      }
    ASSERT_EQ(w->AllFontLevel, 7);
    ASSERT_EQ(w->SenFontLevel, 7);
    ASSERT_EQ(w->MiniFontLevel, 7);
    ASSERT_EQ(w->VideoFontLevel, 7);
  }

  // Typed into the box by the window's own key events.
  void Type(const platform::ui::Control& box, const Str& text) {
    QWidget* widget = host->widgetOf(box);
    ASSERT_NE(widget, nullptr);
    QTest::keyClicks(widget, QString::fromStdU16String(text));
    Pump(100);
  }
  // The letter words of the current sentence.
  std::vector<Str> SentenceWords() {
    std::vector<Str> out;
    for (int i = 1; i <= w->SenWordCount; ++i)
      if (const Str word = w->reading.SenWordLabel[i].Caption(); lesson::BeginsWithLetter(word)) out.push_back(word);
    return out;
  }
  bool Shown(const platform::ui::Control& c) { return host->widgetOf(c) && host->widgetOf(c)->isVisible(); }
};

class Totals : public ::testing::Environment {
 public:
  void TearDown() override {
    std::printf("states sweep: %d visits, %d controls judged\n", tally.visits, tally.judged);
  }
};
[[maybe_unused]] ::testing::Environment* const kTotals = ::testing::AddGlobalTestEnvironment(new Totals);

TEST_F(StatesSweep, ASentenceWithANote) {
  ASSERT_NO_FATAL_FAILURE(OpenAudioLesson());
  VisitEveryScreen("note", kNoted);
  EXPECT_TRUE(messages.empty()) << messages.front();
}

TEST_F(StatesSweep, AKeySentence) {
  ASSERT_NO_FATAL_FAILURE(OpenAudioLesson());
  VisitEveryScreen("key", kKeySentence);
}

TEST_F(StatesSweep, APhraseInOneWordToken) {
  ASSERT_NO_FATAL_FAILURE(OpenAudioLesson());
  VisitEveryScreen("phrase", kPhrase);
}

TEST_F(StatesSweep, ALongWordAtTheLargestFont) {
  ASSERT_NO_FATAL_FAILURE(OpenAudioLesson());
  ASSERT_NO_FATAL_FAILURE(LargestFonts());
  VisitEveryScreen("largest", kLongWord);
}

// The subtitle of two rows on the video lesson's screens, the video screen
// at its smallest and its largest subtitle font.
TEST_F(StatesSweep, ASubtitleOfTwoRows) {
  ASSERT_NO_FATAL_FAILURE(OpenFirstVideoLesson());
  for (int mode = 1; mode <= screen::kMini; ++mode) ASSERT_NO_FATAL_FAILURE(Visit("two-rows", mode, kTwoRows));
}

TEST_F(StatesSweep, ASubtitleOfTwoRowsAtTheLargestFont) {
  ASSERT_NO_FATAL_FAILURE(OpenFirstVideoLesson());
  ASSERT_NO_FATAL_FAILURE(LargestFonts());
  ASSERT_NO_FATAL_FAILURE(Visit("two-rows-largest", screen::kVideo, kTwoRows));
}

// A test sentence typed with a mistake under a pass mark of 100: the banner
// that tells it failed, on word-order and reverse dictation.
TEST_F(StatesSweep, ASentenceThatFailsTheTest) {
  ASSERT_NO_FATAL_FAILURE(OpenAudioLesson());
  w->SetFraction = 100;
  auto& dc = w->dictation;
  {
    SCOPED_TRACE("word order");
    w->settingsMenus.PenStudySet[1].Pick();
    ASSERT_EQ(w->WriteTestMode, 1);
    ASSERT_NO_FATAL_FAILURE(Enter(screen::kWordOrder, kFailed));
    const std::vector<Str> words = Words();
    ASSERT_FALSE(words.empty());
    for (size_t k = 0; k < words.size(); ++k) {
      const Str& word = words[k];
      const char16_t wrong = word.back() == u'q' ? u'z' : u'q';
      Type(dc.WriteWordText, (k == 0 ? word.substr(0, word.size() - 1) + wrong + word.back() : word) + u" ");
    }
    ASSERT_TRUE(Shown(w->screens.P7(5))) << "the sentence did not finish";
    ASSERT_NE(w->screens.L1(72).Caption().find(u"您未能过关"), Str::npos) << platform::ToUtf8(w->screens.L1(72).Caption());
    Pump(300);
    Judge("failed", screen::kWordOrder);
    w->settingsMenus.PenStudySet[0].Pick();
  }
  {
    SCOPED_TRACE("reverse dictation");
    dc.BackTestSet[1].Pick();
    ASSERT_TRUE(dc.BackTestSet[1].Checked());
    ASSERT_NO_FATAL_FAILURE(Enter(screen::kReverse, kFailed));
    const std::vector<Str> words = SentenceWords();
    ASSERT_FALSE(words.empty());
    Type(dc.BackText, Str(words[0].size(), u'x') + u" ");
    for (const Str& word : words) Type(dc.BackText, word + u" ");
    ASSERT_TRUE(Shown(w->screens.P7(2))) << "the sentence did not finish";
    Pump(300);
    Judge("failed", screen::kReverse);
  }
}

}  // namespace
}  // namespace programtest
