#pragma once
// The mini window's word tooltip Form3: a borderless, always-on-top window
// holding the clicked word, its phonetic transcription in brackets and its
// Chinese meaning side by side, placed just below and right of the mouse
// pointer. The mini window's sentence box fills and shows it; its other
// controls park it above the screen.
#include "platform/ui/controls.h"
#include "platform/ui/form.h"

namespace app {
class MainWindow;
}

namespace words {

class WordTip : public platform::ui::Form {
 public:
  explicit WordTip(app::MainWindow& w);
  WordTip(const WordTip&) = delete;
  WordTip& operator=(const WordTip&) = delete;

  platform::ui::Label& Label1;   // the word
  platform::ui::Label& Label2;   // "[" phonetic "]"
  platform::ui::Label& Label3;   // the meaning
  platform::ui::Shape& Shape1;   // the frame over the whole window

  // Loads the window the first time anything touches it.
  void Touch();
  // Takes the word card's word, phonetic and meaning, lays the three out
  // side by side and places the window at the mouse pointer (the right edge
  // kept on the screen, the bottom not); the caller shows it.
  void Fill();
  // Fill, then show it without blocking, owned by the main window.
  void FillAndShow();
  // Shows it as it was (a click that hit no word).
  void ShowAsItWas();
  // Moves it out of sight above the screen.
  void Park();

 private:
  void Form_Load();
  app::MainWindow& w_;
};

}  // namespace words
