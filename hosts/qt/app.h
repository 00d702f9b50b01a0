#pragma once
// Start-up pieces of the real program that main() and the program's own
// start-up share.
class QApplication;

namespace platform::ui {
class Form;
}

namespace qthost {

// Makes the C library's text encoding UTF-8 (before the application object
// exists, so Qt and the file names agree).
void UseUtf8Locale();
// The application's name and look, the same on every desktop.
void ConfigureApplication(QApplication& app);
// The main window's frame: name "MainForm", caption "塔维软件", 12000 x 8000
// twips, centred in the screen's work area.
void SetUpMainWindow(platform::ui::Form& form);

}  // namespace qthost
