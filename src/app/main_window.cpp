#include "app/main_window.h"

#include <utility>

#include "app/window_layers.h"

namespace app {

MainWindow::MainWindow() {
  Form1.setCaption(u"塔维软件");
  Form1.setBorderStyle(0);  // the main window draws its own frame and buttons
  Form2.setShowInTaskbar(false);
  VoiceForm.setBorderStyle(0);
  VoiceForm.setShowInTaskbar(false);
  VideoForm.setBorderStyle(0);
  VideoForm.setShowInTaskbar(false);
  // Each screen's sentence counter ("3 / 12") stands in its own panel, at
  // the top; the sentence display puts it at the right.
  const std::pair<int, platform::ui::PictureBox*> counters[] = {
      {9, &reading.SenModePicture},        {83, &dictation.BackModePicture}, {43, &drills.ClickWordModePicture},
      {10, &dictation.WriteModePicture},   {71, &dictation.WriteWordModePicture}, {20, &drills.OrderModePicture}};
  for (const auto& [label, panel] : counters) {
    screens.L1(label).setContainer(*panel);
    screens.L1(label).setTop(120);
  }
  // Sentence study's automatic advance moves the lesson's cursor.
  repeat.SenNextCommand_Click = [this] { lessons.SenNextCommand_Click(); };
  repeat.SenBegainCommand_Click = [this] { lessons.SenBegainCommand_Click(); };
  // An engine change starts the lesson again at its first sentence.
  engineChoice.SenFrist = [this] { lessons.SenFrist(); };
  // An engine choice saves the settings at once.
  engineChoice.SetDat = [this] { settings.SetDat(); };
  // The hidden spelling-way item of word-order dictation switches to free
  // spelling.
  settingsMenus.WordMode1.on().Click = [this](int) { screens.WordMode1_Click(); };
  // The drill screens' settings items; the word-sentence link's reading
  // cycle goes on at the end of each word sound.
  drills.ConnectShared();
  engine.WordSoundEnded = [this] { drills.WordSoundEnded(); };
  // A word picked on the subtitles is looked up and shown on the word card.
  videoMode.LookUpWord = [this](const platform::Str& word) {
    LookupWord = word;
    words.look.LookUpWord();
  };
  videoMode.WordPictureSet = [this] { words.card.WordPictureSet(); };
  words.look.WordSoundStop = [this] { engine.WordSoundStop(); };
  // The key-word list's and key words' items of the whole-text settings.
  words.ConnectMenus();
  dictation.ConnectMenus();
  // The key-word list lies on the whole-text canvas under the text.
  words.SetWordTop = [this] { reading.SetWordTop(); };
  // Ctrl with a click on a word of the whole text or the subtitles marks the
  // key word or the key sentence.
  reading.SetAllKeyWord = [this] { words.SetAllKeyWord(); };
  videoMode.SetAllKeySen = [this] { reading.SetAllKeySen(); };
  // The automatic hints' switch and kinds in the dictation settings.
  hints.WireKindItems();
  // The count menus are the settings' menus; a pick sets the screen's count.
  for (int screen : {1, 2, 4, 6, 7, 8, 10, 11, 12}) {
    if (auto* menu = settingsMenus.CountMenu(screen))
      menu->on().Click = [this, screen, menu](int k) { repeat.CountMenuPick(screen, k, *menu); };
  }
  // The reading screens' events that reach the subsystems made after them.
  reading.Connect();
  // The tips' texts, now that every screen and the hint popup exist.
  tips.MakeTipTexts();
  // Where the floating picture and the popups stand, now that all exist.
  SetWindowLayers(*this);
}

MainWindow::~MainWindow() = default;

}  // namespace app
