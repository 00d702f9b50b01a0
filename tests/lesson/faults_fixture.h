#pragma once
// A library with the learner's work in it, opened as the learner opens it,
// for tests of what goes wrong before a save: a lesson with notes, passes
// and key sentences, a second lesson, a notebook and the course's results.
// Each file's bytes can be taken before and compared after.
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "../reading/ordinary_user.h"
#include "lesson/lesson_text.h"
#include "open_fixture.h"

namespace lesson::testing {

// What the learner does that writes a file.
enum class Action { Note, KeyWord, KeySentence, TimingEdit, Pass, Import, NotebookDelete, ClearResults, Exit, MeaningEdit };

class FaultsFixture : public OpenFixture {
 protected:
  void SetUp() override {
    OpenFixture::SetUp();
    w->AllReadCount = 0;
    w->SenReadCount = 0;
    Write(1, Lesson1());
    Write(2, {Sen(u"Other one.", u"其一", u"1", u"2"), Sen(u"Other two.", u"其二", u"2", u"3")});
    WriteData(NotebookPath(1), Notebook1());
    WriteData(ResultsFilePath(Course()), u"^★第1课^☆第2课^");
    Open(1);
    host.advance(0);
  }

  // Six sentences: 1 passed, 2 with a note, 3 and 5 key sentences.
  static std::vector<Sen> Lesson1() {
    return {Sen(u"One here.", u"一", u"1", u"2", u"", u"1"),   Sen(u"Two here.", u"二", u"2", u"3", u"a note"),
            Sen(u"Three here.", u"三", u"3", u"4", u"", u"", u"@#"), Sen(u"Four here.", u"四", u"4", u"5"),
            Sen(u"Five here.", u"五", u"5", u"6", u"", u"", u"@#"),  Sen(u"Six here.", u"六", u"6", u"7")};
  }
  Str Notebook1() const {
    const Str tag = u"#" + Course() + u"~7#";
    return u"*" + RecordOf(Sen(u"Kept one.", u"甲", u"1", u"2")) + tag + u"*" +
           RecordOf(Sen(u"Kept two.", u"乙", u"2", u"3")) + tag + u"*" + RecordOf(Sen(u"Kept three.", u"丙", u"3", u"4")) +
           tag + u"*";
  }
  static Str NotebookPath(int n) { return LessonFilePath(kNotebookCourse, n); }
  Str LessonPath(int n) const { return LessonFilePath(Course(), n); }

  std::string Bytes(const Str& path) const {
    try {
      return platform::sys::ReadFileBytes(path);
    } catch (const platform::RuntimeError&) {
      return "<none>";
    }
  }
  // A file's size and a digest of its bytes: what a comparison needs of a
  // file that may be tens of megabytes.
  std::string Fingerprint(const Str& path) const {
    const std::string bytes = Bytes(path);
    return std::to_string(bytes.size()) + ":" + std::to_string(std::hash<std::string>{}(bytes));
  }
  std::vector<Str> Records(const Str& path) const {
    const Str text = ReadData(path);
    std::vector<Str> out;
    for (StrView r : LessonRecords(text)) out.emplace_back(r);
    return out;
  }
  std::filesystem::path Real(const Str& path) const { return platform::sys::ResolvePath(path); }
  std::filesystem::path Root() const { return platform::ToUtf8(platform::sys::AppPath()); }

  // The learner types a note for sentence s in sentence study (showing its
  // Chinese first, when hidden) and moves on.
  void TypeNote(int s, const Str& text) {
    if (w->ModeIndex != 2) {
      w->ModeIndex = 2;
      w->screens.ModeSelect();
    }
    w->CurrentSenIndex = s;
    ls().ShowSentence();
    // The note box shows with the Chinese it belongs to.
    if (w->SenChineseCheck != 1) w->reading.SenChineseSwitch();
    auto& box = w->reading.SenNoteText;
    host.focus(box);
    box.setText(u"");
    host.type(w->Form1, text);
    host.focus(w->reading.SenPlayCommand);
  }
  // Sentence s passes the dictation test: on word-order dictation in test
  // mode the learner types its words, each followed by a space.
  void Pass(int s) {
    if (w->ModeIndex != 4 || w->WriteTestMode != 1) {
      w->WriteTestMode = 1;
      w->WriteMode = 2;
      w->SetFraction = 80;
      w->ModeIndex = 4;
      w->screens.ModeSelect();
    }
    w->CurrentSenIndex = s;
    ls().ShowSentence();
    w->drills.GetWord();
    Str typed;
    for (StrView token : RecordTokens(ls().BasicLabel[s].Caption()))
      if (IsWordToken(token)) typed += platform::rt::LCase(TokenSurface(token)) + u" ";
    // A sentence without words shows no box to type into.
    if (!w->dictation.WriteWordText.CanFocus()) return;
    host.focus(w->dictation.WriteWordText);
    host.type(w->Form1, typed);
  }
  // The learner's action `a`: on sentence `s` of the open lesson, but the
  // exit, the import into the open notebook (there the same action deletes),
  // the delete from notebook 1 (opened first) and the edit of a meaning on
  // the word card (the word "one", of a dictionary read first).
  void Do(Action a, int s) {
    auto& rd = w->reading;
    auto onSentence = [&] {
      w->CurrentSenIndex = s;
      ls().ShowSentence();
    };
    switch (a) {
      case Action::Note: TypeNote(s, u"mine"); break;
      case Action::KeyWord:
        onSentence();
        w->SenWordIndex = 1;
        ls().GetSenWord();
        w->SenSetWord = true;
        w->words.SetSenKeyWord();
        w->SenSetWord = false;
        break;
      case Action::KeySentence:
        onSentence();
        rd.ToggleKeySenFromMenu();
        break;
      case Action::TimingEdit:
        onSentence();
        host.pick(w->timingEditor.SetReadSound);
        w->timingEditor.StartBox.setText(platform::rt::CStr(s) + u".25");
        w->timingEditor.EndBox.setText(platform::rt::CStr(s) + u".75");
        host.click(w->timingEditor.Command12[21]);
        break;
      case Action::Pass: Pass(s); break;
      case Action::Import:
        if (IsNotebookCourse(w->CurrentBook)) break;
        onSentence();
        host.pick(rd.ToNote);
        break;
      case Action::NotebookDelete:
        if (!IsNotebookCourse(w->CurrentBook))
          host.clickNode(ls().TreeView1, static_cast<int>(*LessonToNode(kNotebookCourse, 1)));
        if (!IsNotebookCourse(w->CurrentBook)) break;
        onSentence();
        host.pick(rd.ToNote);
        break;
      case Action::ClearResults: w->dictation.ClearToResults(); break;
      case Action::Exit: w->startup.ExitCommand_Click(); break;
      case Action::MeaningEdit: {
        auto& card = w->words.card;
        w->LookupWord = u"one";
        w->words.look.LookUpWord();
        card.WordPicture.setVisible(true);
        host.click(card.WordChineseTextLabel);
        card.Text4.setText(card.WordChineseTextLabel.Caption() + u"！");
        card.Text4.RaiseLostFocus();
        break;
      }
    }
  }

  bool Told(StrView part) const {
    for (const auto& m : host.messageBoxes)
      if (m.text.find(part) != Str::npos) return true;
    return false;
  }
  int CountTold(StrView part) const {
    int n = 0;
    for (const auto& m : host.messageBoxes)
      if (m.text.find(part) != Str::npos) ++n;
    return n;
  }
};

// Runs `act` while no file may grow past `bytes`: a write past it fails
// with the system's "file too large", as writes fail on a full disk, for
// any user and without a disk of its own.
inline void WithFileSizeLimit(rlim_t bytes, const std::function<void()>& act) {
  struct Limit {
    rlimit saved{};
    void (*signal)(int) = nullptr;
    explicit Limit(rlim_t bytes) {
      ::getrlimit(RLIMIT_FSIZE, &saved);
      signal = std::signal(SIGXFSZ, SIG_IGN);
      rlimit limited = saved;
      limited.rlim_cur = bytes;
      ::setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~Limit() {
      ::setrlimit(RLIMIT_FSIZE, &saved);
      std::signal(SIGXFSZ, signal);
    }
  } limit(bytes);
  act();
}

// Runs `check` in a child process whose program folder is a tmpfs of
// `kilobytes`, private to that process and holding what the folder held: a
// disk that fills up. nullopt when the system does not let a process mount
// one (not the superuser).
inline std::optional<std::string> OnASmallDisk(const std::filesystem::path& folder, int kilobytes,
                                               const std::function<std::string()>& check) {
  namespace fs = std::filesystem;
  return reading::testing::InChildProcess(
      [&] {
        if (::geteuid() != 0 || ::unshare(CLONE_NEWNS) != 0) return false;
        if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
        // The folder's files are taken along into the small disk.
        const fs::path copy = folder.string() + ".before";
        fs::copy(folder, copy, fs::copy_options::recursive);
        const std::string size = "size=" + std::to_string(kilobytes) + "k";
        if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, size.c_str()) != 0) return false;
        fs::copy(copy, folder, fs::copy_options::recursive);
        fs::remove_all(copy);
        return true;
      },
      check);
}

}  // namespace lesson::testing
