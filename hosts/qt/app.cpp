#include "qt/app.h"

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <langinfo.h>

#include <QApplication>
#include <QStyleFactory>

#include "platform/host.h"
#include "platform/ui/form.h"

namespace qthost {

void UseUtf8Locale() {
  std::setlocale(LC_ALL, "");
  const char* codeset = nl_langinfo(CODESET);
  if (!codeset || std::strcmp(codeset, "UTF-8") != 0) {
    setenv("LC_CTYPE", "C.UTF-8", 1);
    std::setlocale(LC_CTYPE, "C.UTF-8");
  }
}

void ConfigureApplication(QApplication& app) {
  QApplication::setApplicationName(QStringLiteral("tawei"));
  if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) QApplication::setStyle(fusion);
  // The program's windows stay until the model unloads them; the host ends
  // the event loop when the last one is unloaded.
  app.setQuitOnLastWindowClosed(false);
}

void SetUpMainWindow(platform::ui::Form& form) {
  constexpr double kWidth = 12000, kHeight = 8000;
  form.setCaption(u"塔维软件");
  double left = 0, top = 0;
  if (platform::Host* host = platform::CurrentHost()) {
    const platform::ScreenInfo s = host->Screen();
    left = std::max(0.0, s.workArea.left + (s.workArea.width - kWidth) / 2);
    top = std::max(0.0, s.workArea.top + (s.workArea.height - kHeight) / 2);
  }
  form.Move(left, top, kWidth, kHeight);
}

}  // namespace qthost
