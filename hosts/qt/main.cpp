// The real program: the Qt host and the main window.
#include <QApplication>

#include "platform/ui/form.h"
#include "qt/app.h"
#include "qt/qt_host.h"

int main(int argc, char** argv) {
  qthost::UseUtf8Locale();
  QApplication app(argc, argv);
  qthost::ConfigureApplication(app);
  qthost::QtHost host;
  host.setQuitWhenAllUnloaded(true);
  int code = 0;
  {
    platform::ui::Form mainForm(u"MainForm");
    qthost::SetUpMainWindow(mainForm);
    mainForm.Show();
    code = QApplication::exec();
  }
  // The forms are gone; the host goes last and puts back no host.
  return code;
}
