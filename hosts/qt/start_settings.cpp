#include "qt/start_settings.h"

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <string>
#include <langinfo.h>
#include <unistd.h>

#include <QApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QStyleFactory>
#include <QTranslator>

namespace qthost {

void UseUtf8Locale() {
  std::setlocale(LC_ALL, "");
  const char* codeset = nl_langinfo(CODESET);
  if (!codeset || std::strcmp(codeset, "UTF-8") != 0) {
    setenv("LC_CTYPE", "C.UTF-8", 1);
    std::setlocale(LC_CTYPE, "C.UTF-8");
  }
}

namespace {

bool Set(const char* v) { return v != nullptr && *v != '\0'; }

bool IsFile(const std::string& path) { return ::access(path.c_str(), F_OK) == 0; }

bool IsProgram(const std::string& dir, const char* name) {
  if (dir.empty()) return false;
  const std::string file = dir + "/" + name;
  return ::access(file.c_str(), X_OK) == 0;
}

}  // namespace

bool SessionBusUnreachable(const char* address, const char* atspiAddress, const char* runtimeDir, const char* path,
                           const char* launcherDir) {
  if (Set(address) || Set(atspiAddress)) return false;
  if (Set(runtimeDir) && IsFile(std::string(runtimeDir) + "/bus")) return false;
  if (Set(launcherDir) && IsProgram(launcherDir, "dbus-launch")) return false;
  if (Set(path)) {
    const std::string dirs = path;
    size_t from = 0;
    for (;;) {
      const size_t colon = dirs.find(':', from);
      // An empty entry is the working directory.
      const std::string dir = dirs.substr(from, colon == std::string::npos ? std::string::npos : colon - from);
      if (IsProgram(dir.empty() ? "." : dir, "dbus-launch")) return false;
      if (colon == std::string::npos) break;
      from = colon + 1;
    }
  }
  return true;
}

void SkipUnreachableSessionBus() {
  if (SessionBusUnreachable(std::getenv("DBUS_SESSION_BUS_ADDRESS"), std::getenv("AT_SPI_BUS_ADDRESS"),
                            std::getenv("XDG_RUNTIME_DIR"), std::getenv("PATH"), "/usr/bin"))
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
}

void PrepareDisplay() {
  if (qEnvironmentVariableIsEmpty("QT_XCB_NO_MITSHM")) qputenv("QT_XCB_NO_MITSHM", "1");
}

QString ToolkitTranslationFile() {
  return QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_zh_CN.qm");
}

bool UseChineseToolkitTexts(QApplication& app) {
  // One translator for the application object, whoever configures it again.
  static QPointer<QTranslator> installed;
  if (installed && installed->parent() == &app) return true;
  auto* translator = new QTranslator(&app);
  if (!translator->load(ToolkitTranslationFile()) || !QCoreApplication::installTranslator(translator)) {
    delete translator;
    return false;
  }
  installed = translator;
  return true;
}

void ConfigureApplication(QApplication& app) {
  QApplication::setApplicationName(QStringLiteral("tawei"));
  UseChineseToolkitTexts(app);
  if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) QApplication::setStyle(fusion);
  // The program's windows stay until the model unloads them; the host ends
  // the event loop when the last one is unloaded.
  app.setQuitOnLastWindowClosed(false);
  // A widget with a window of its own on the X server (the default engine's
  // picture, a popup in front of a video) would otherwise have the toolkit
  // give every sibling of it and of its containers such a window too: the
  // main window's every panel, some sixty windows made at once as the first
  // picture shows, each over whatever picture was there before it.
  QApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
}

void PrepareProcess() {
  UseUtf8Locale();
  PrepareDisplay();
  SkipUnreachableSessionBus();
}

}  // namespace qthost
