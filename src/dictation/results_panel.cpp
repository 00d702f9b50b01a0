// The results panel: the open lesson's passed and open sentences, the
// course's finished and open lessons with a bar, the jump to a sentence, and
// the progress box of the test modes.
#include "app/main_window.h"
#include "dictation/dictation.h"
#include "dictation/results_file.h"
#include "dictation/results_text.h"
#include "lesson/controls_make.h"
#include "lesson/course_files.h"
#include "lesson/lesson_text.h"
#include "platform/error.h"
#include "platform/runtime/numbers.h"
#include "platform/system/files.h"
#include "reading/close_icon.h"

namespace dictation {

namespace mk = lesson::make;
using platform::rt::CStr;

namespace {

constexpr platform::StrView kNoneOpen = u"本课已听写完成";         // List1 when every sentence passed
constexpr platform::StrView kNonePassed = u"没有听写完成的句子";   // List2 when none passed
constexpr platform::StrView kNoLessonDone = u"没有听写完成的课程";
constexpr platform::StrView kBookDone = u"本册已听写完成";

Str Without(platform::StrView text, char16_t mark) {
  Str out;
  for (char16_t c : text)
    if (c != mark) out += c;
  return out;
}

// A bar's fill slides in its frame: wholly left at none done, covering it
// when all are; an empty total is an empty bar.
double FillLeft(double frame, double fill, double done, double total) {
  return (total > 0 ? frame * done / total : 0) - fill;
}

// Half of a length in whole twips, as the panel's centring takes it.
std::int64_t Half(double length) {
  return static_cast<std::int64_t>(platform::rt::RoundHalfEven(length)) / 2;
}

}  // namespace

void Dictation::WireResults() {
  const platform::ui::Color page = platform::ui::RGB(240, 247, 255);
  ResultsPicture.Move(ResultsPicture.Left(), ResultsPicture.Top(), 11145, 7500);
  ResultsPicture.setBackColor(page);
  Option1.setCaption(u"本册成绩");
  Option2.setCaption(u"本课成绩");
  // The page choices sit on the panel's own colour, each as wide as its
  // caption and its round mark.
  for (platform::ui::OptionButton* o : {&Option1, &Option2}) {
    o->setBackColor(page);
    o->setForeColor(platform::ui::kBlack);
    o->setVisible(true);
  }
  Option1.Move(240, 630, 1215, 255);
  Option2.Move(1545, 630, 1215, 255);
  PlaceResultsCaptions();
  List2.Move(210, 1230, 5220, 5280);
  List1.Move(5565, 1230, 5220, 5280);
  List1.setForeColor(platform::ui::RGB(128, 128, 128));
  BookResultsPage.Move(0, 900, 11145, 6600);
  BookResultsPage.setBackColor(page);
  List3.Move(30, 345, 4800, 4830);
  List4.Move(5220, 345, 5385, 4830);
  List4.setForeColor(platform::ui::RGB(128, 128, 128));
  BookResultsLabel.setAutoSize(true);
  mk::At(BookResultsLabel, 105, 5310);
  BookProgressPicture.Move(30, 5595, 10575, 270);
  BookProgressPicture.setBackColor(platform::ui::RGB(251, 251, 251));
  BookWidthPicture.Move(-10575, 0, 10575, 210);
  BookWidthPicture.setBackColor(platform::ui::RGB(0, 0, 192));
  mk::Design(ResultsSetCommand, {0, 1, 2, 3, 4});
  ResultsSetCommand[0].setCaption(u"关闭");
  ResultsSetCommand[1].setCaption(u"关闭");
  ResultsSetCommand[3].setCaption(u"清除本册成绩");
  ResultsSetCommand[4].setCaption(u"清除本课成绩");
  ResultsSetCommand[1].Move(9600, 6900, 1200, 375);
  ResultsSetCommand[4].Move(7800, 6900, 1650, 375);
  ResultsSetCommand[2].Move(10700, 60, 375, 375);
  reading::DressCloseIcon(ResultsSetCommand[2]);
  // On the title's strip, which was made before it.
  ResultsSetCommand[2].ZOrder(0);
  // The course page's buttons lie on the page, where the lesson page has
  // its own, and show and hide with it: on the panel the page would cover
  // them.
  for (int i : {0, 3}) ResultsSetCommand[i].setContainer(BookResultsPage);
  const double pageTop = BookResultsPage.Top();
  ResultsSetCommand[0].Move(9600, 6900 - pageTop, 1200, 375);
  ResultsSetCommand[3].Move(7800, 6900 - pageTop, 1650, 375);
  ResultsSetCommand.on().Click = [this](int i) { ResultsSetCommand_Click(i); };
  Option1.on().Click = [this](int) { Option1_Click(); };
  Option2.on().Click = [this](int) { Option2_Click(); };
  List1.on().MouseUp = [this](int, int, int, double, double) { ResultsList_MouseUp(List1); };
  List2.on().MouseUp = [this](int, int, int, double, double) { ResultsList_MouseUp(List2); };
}

void Dictation::PlaceResultsCaptions() {
  struct Caption {
    int index;
    const char16_t* text;
    PictureBox* page;
    double left, top;
  };
  // Each list's caption stands just above it; the hint under the lists.
  const Caption captions[] = {
      {33, u"听写成绩", &ResultsPicture, 0, 0},
      {32, u"本课已听写完成的句子：", &ResultsPicture, 210, 975},
      {30, u"本课未听写完成的句子：", &ResultsPicture, 5565, 975},
      {31, u"点击句子即可听写该句", &ResultsPicture, 210, 6925},
      {36, u"本册已听写完成的课程：", &BookResultsPage, 30, 90},
      {37, u"本册未听写完成的课程：", &BookResultsPage, 5220, 90},
  };
  for (const Caption& c : captions) {
    Label& l = w_.screens.L1(c.index);
    l.setContainer(*c.page);
    l.setAutoSize(true);
    l.setBackStyle(platform::ui::BackStyle::Transparent);
    l.setForeColor(platform::ui::kBlack);
    l.setCaption(c.text);
    mk::At(l, c.left, c.top);
    l.setVisible(true);
  }
  // The title is white on a strip of the bars' blue across the panel's top,
  // where the close picture lies too.
  Label& title = w_.screens.L1(33);
  // Given its size first, it need not measure the caption it sized to.
  title.Move(0, 0, ResultsPicture.Width(), 495);
  title.setAutoSize(false);
  title.setBackStyle(platform::ui::BackStyle::Opaque);
  title.setBackColor(platform::ui::RGB(0, 0, 192));
  title.setForeColor(platform::ui::kWhite);
  title.setFontBold(true);
  title.setFontSize(12);
  title.setAlignment(platform::ui::Alignment::Center);
  title.ZOrder(1);
  // The second list's caption is grey, as its rows are.
  w_.screens.L1(30).setForeColor(platform::ui::RGB(128, 128, 128));
  w_.screens.L1(37).setForeColor(platform::ui::RGB(128, 128, 128));
}

void Dictation::Option1_Click() { BookResultsPage.setVisible(true); }

void Dictation::Option2_Click() { BookResultsPage.setVisible(false); }

void Dictation::RefreshProgress() {
  auto& ls = w_.lessons;
  w_.screens.L1(27).setCaption(ls.WriteCountLabel.Caption() + u" / " + ls.SenCountLabel.Caption());
  SetProgressPos();
  WidthPicture.setLeft(FillLeft(ProgressPicture.Width(), WidthPicture.Width(),
                                platform::rt::Val(ls.WriteCountLabel.Caption()),
                                platform::rt::Val(ls.SenCountLabel.Caption())));
}

void Dictation::ShowResults() {
  auto& ls = w_.lessons;
  auto& dr = w_.drills;
  if (!w_.engineChoice.Option3.Value() && w_.WindowMaxState == u"0") w_.VideoForm.Hide();

  // The lesson page, from the records in memory.
  List1.Clear();
  List2.Clear();
  const int count = static_cast<int>(platform::rt::Val(ls.SenCountLabel.Caption()));
  for (int i = 1; i <= count && ls.BasicLabel.Exists(i); ++i) {
    const Str flag = lesson::RecordField(ls.BasicLabel[i].Caption(), 6);
    const Str row = CStr(i) + u"." + (dr.EnglishTextLabel.Exists(i) ? dr.EnglishTextLabel[i].Caption() : Str());
    if (flag.empty()) List1.AddItem(row);
    if (flag == u"1") List2.AddItem(row);
  }
  if (List1.ListCount() == 0) List1.AddItem(Str(kNoneOpen));
  if (List2.ListCount() == 0) List2.AddItem(Str(kNonePassed));

  // The course page, from the file: a missing one is an empty one.
  WriteLessonCountLabel.setCaption(u"0");
  BookLessonCountLabel.setCaption(u"0");
  List3.Clear();
  List4.Clear();
  const Str path = lesson::ResultsFilePath(w_.CurrentBook);
  const lesson::DataRead read = ReadResultsFile(w_.files, path);
  if (read.read()) {
    ls.LessonResultsRichTextBox.setText(read.text);
    w_.ResultsText = read.text;
  } else if (read.status == lesson::ReadStatus::Missing) {
    w_.ResultsText.clear();
  }
  // An unreadable file: the text in memory stands, and no write goes over it.
  int lessons = 0;
  for (const Str& entry : ResultsEntries(w_.ResultsText)) {
    if (entry.empty()) continue;
    if (entry[0] == kLessonDoneMark) List3.AddItem(Without(entry, kLessonDoneMark));
    if (entry[0] == kLessonPendingMark) List4.AddItem(Without(entry, kLessonPendingMark));
    if (entry[0] == kLessonDoneMark || entry[0] == kLessonPendingMark) ++lessons;
  }
  const int done = List3.ListCount();
  BookLessonCountLabel.setCaption(CStr(lessons));
  WriteLessonCountLabel.setCaption(CStr(done));
  BookWidthPicture.setLeft(FillLeft(BookProgressPicture.Width(), BookWidthPicture.Width(), done, lessons));
  BookResultsLabel.setCaption(u"本册共有" + CStr(lessons) + u"课，已听写完成" + CStr(done) + u"课");
  if (List3.ListCount() == 0) List3.AddItem(Str(kNoLessonDone));
  if (List4.ListCount() == 0) List4.AddItem(Str(kBookDone));

  // Centred over the window; in the maximised layout a little to the right.
  double left = static_cast<double>(Half(w_.Form1.Width()) - Half(ResultsPicture.Width()));
  if (w_.WindowMaxState != u"0") left += 980 * w_.DpiRatio;
  const double top = static_cast<double>(Half(w_.Form1.Height()) - Half(ResultsPicture.Height()));
  mk::At(ResultsPicture, left, top);
  ResultsPicture.setVisible(true);
  ResultsPicture.ZOrder(0);

  const bool open = count > platform::rt::Val(ls.WriteCountLabel.Caption());
  (open ? Option2 : Option1).setValue(true);
  if (open)
    Option2_Click();
  else
    Option1_Click();
}

void Dictation::ResultsList_MouseUp(platform::ui::ListBox& list) {
  auto& ls = w_.lessons;
  auto& rd = w_.reading;
  const int row = list.ListIndex();
  if (row < 0 || row >= list.ListCount()) return;
  const Str text = list.List(row);
  if (text == (&list == &List1 ? kNoneOpen : kNonePassed)) return;
  const size_t dot = text.find(u'.');
  const int n = static_cast<int>(platform::rt::Val(text.substr(0, dot)));
  if (n < 1) return;
  w_.CurrentSenIndex = n;
  rd.SenNextCommand.setEnabled(true);
  WriteSenNextCommand.setEnabled(true);
  if (n == 1) {
    rd.SenBackCommand.setEnabled(false);
    WriteSenBackCommand.setEnabled(false);
  }
  ls.ShowSentence();
  w_.drills.GetWord();
  w_.repeat.SenPlaySound();
  w_.screens.ModeSelect();
  RefreshProgress();
  ResultsPicture.setVisible(false);
  w_.screens.FocusModeInput();
}

void Dictation::ResultsSetCommand_Click(int i) {
  switch (i) {
    case 0:
    case 1:
    case 2:
      if (w_.imk) w_.imk();
      ResultsPicture.setVisible(false);
      break;
    case 3:
      ClearCourseResults();
      break;
    case 4:
      if (!ClearToResults()) return;
      w_.S4.clear();
      w_.playerWindows.Timer8.setEnabled(true);
      WriteToRest();
      w_.screens.SetFocusTimer.setEnabled(true);
      break;
    default:
      break;
  }
}

}  // namespace dictation
