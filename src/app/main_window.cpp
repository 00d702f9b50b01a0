#include "app/main_window.h"

namespace app {

MainWindow::MainWindow() {
  Form1.setCaption(u"塔维软件");
  Form1.setBorderStyle(0);  // the main window draws its own frame and buttons
  Form2.setShowInTaskbar(false);
  VoiceForm.setBorderStyle(0);
  VoiceForm.setShowInTaskbar(false);
  VideoForm.setBorderStyle(0);
  VideoForm.setShowInTaskbar(false);
  // Sentence study's automatic advance moves the lesson's cursor.
  repeat.SenNextCommand_Click = [this] { lessons.SenNextCommand_Click(); };
  repeat.SenBegainCommand_Click = [this] { lessons.SenBegainCommand_Click(); };
  // An engine change starts the lesson again at its first sentence.
  engineChoice.SenFrist = [this] { lessons.SenFrist(); };
  // An engine choice saves the settings at once.
  engineChoice.SetDat = [this] { settings.SetDat(); };
  // The count menus are the settings' menus; a pick sets the screen's count.
  for (int screen : {1, 2, 4, 6, 7, 8, 10, 11, 12}) {
    if (auto* menu = settingsMenus.CountMenu(screen))
      menu->on().Click = [this, screen, menu](int k) { repeat.CountMenuPick(screen, k, *menu); };
  }
}

MainWindow::~MainWindow() = default;

}  // namespace app
