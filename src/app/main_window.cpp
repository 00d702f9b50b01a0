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
}

MainWindow::~MainWindow() = default;

}  // namespace app
