#include "qtmedia/backend.h"

#include <cstdio>
#include <mutex>
#include <vector>

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QLibrary>
#include <QPluginLoader>
#include <QtGlobal>

namespace qtmedia {
namespace {

constexpr const char* kVariable = "QT_MEDIA_BACKEND";

struct Plugin {
  QString file;
  QString backend;
};

// A backend plugin says what it is in its metadata, which is read from the
// file without loading it.
std::vector<Plugin> Plugins(const QStringList& pluginDirs) {
  static const QString kIid = QStringLiteral("org.qt-project.Qt.QPlatformMediaPlugin");
  std::vector<Plugin> found;
  for (const QString& dir : pluginDirs) {
    const QDir folder(dir + QStringLiteral("/multimedia"));
    for (const QFileInfo& entry : folder.entryInfoList(QDir::Files, QDir::Name)) {
      const QString file = entry.absoluteFilePath();
      if (!QLibrary::isLibrary(file)) continue;
      const QJsonObject meta = QPluginLoader(file).metaData();
      if (meta.value(QStringLiteral("IID")).toString() != kIid) continue;
      const QJsonArray keys =
          meta.value(QStringLiteral("MetaData")).toObject().value(QStringLiteral("Keys")).toArray();
      for (const QJsonValue key : keys)
        if (!key.toString().isEmpty()) found.push_back({file, key.toString()});
    }
  }
  return found;
}

void Log(const QString& text) {
  std::fprintf(stderr, "tawei: %s\n", text.toLocal8Bit().constData());
  std::fflush(stderr);
}

// Loads the plugin Qt will take for `backend` (the first of that name, as
// Qt takes it); false, with the reason in `why`, when it does not load.
bool Loads(const std::vector<Plugin>& plugins, const QString& backend, QString* why) {
  for (const Plugin& p : plugins) {
    if (p.backend != backend) continue;
    QPluginLoader loader(p.file);
    // Left loaded: Qt goes on to use the very library.
    if (loader.instance() != nullptr) return true;
    *why = loader.errorString();
    return false;
  }
  *why = QStringLiteral("it is not there");
  return false;
}

}  // namespace

QStringList BackendsIn(const QStringList& pluginDirs) {
  QStringList names;
  for (const Plugin& p : Plugins(pluginDirs))
    if (!names.contains(p.backend)) names.append(p.backend);
  return names;
}

QStringList PluginDirs() {
  QStringList dirs = QCoreApplication::libraryPaths();
  // Qt adds the executable's folder once the application object exists.
  const QString exeDir = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
  if (!exeDir.isEmpty() && !dirs.contains(exeDir)) dirs.append(exeDir);
  return dirs;
}

BackendChoice DecideBackend(const QString& named, const QStringList& there) {
  const QString ffmpeg = QString::fromLatin1(kFFmpegBackend);
  if (there.isEmpty()) {
    return {QString(), QStringLiteral("Qt Multimedia has no backend here: engine 2, the recorder and the "
                                      "interface sounds cannot be used")};
  }
  if (!named.isEmpty() && there.contains(named)) return {named, QString()};
  const QString chosen = there.contains(ffmpeg) ? ffmpeg : there.first();
  if (!named.isEmpty()) {
    return {chosen, QStringLiteral("QT_MEDIA_BACKEND names the Qt Multimedia backend \"%1\", which is not "
                                   "here; engine 2, the recorder and the interface sounds use \"%2\"")
                        .arg(named, chosen)};
  }
  if (chosen == ffmpeg) return {chosen, QString()};
  return {chosen, QStringLiteral("the FFmpeg backend of Qt Multimedia is not here; engine 2, the recorder "
                                 "and the interface sounds use \"%1\"")
                      .arg(chosen)};
}

BackendChoice ChooseBackend(const QStringList& pluginDirs) {
  const BackendChoice choice = DecideBackend(qEnvironmentVariable(kVariable), BackendsIn(pluginDirs));
  if (!choice.backend.isEmpty()) qputenv(kVariable, choice.backend.toUtf8());
  if (!choice.note.isEmpty()) Log(choice.note);
  return choice;
}

void ChooseBackend() { ChooseBackend(PluginDirs()); }

bool BackendLoadsFrom(const QStringList& pluginDirs, const QString& named) {
  const std::vector<Plugin> plugins = Plugins(pluginDirs);
  QStringList wanted;
  if (!named.isEmpty()) {
    wanted.append(named);
  } else {
    // Nothing chosen: Qt takes one of those there by its own rule.
    for (const Plugin& p : plugins)
      if (!wanted.contains(p.backend)) wanted.append(p.backend);
  }
  if (wanted.isEmpty()) {
    Log(QStringLiteral("Qt Multimedia has no backend here: engine 2, the recorder and the interface sounds "
                       "cannot be used"));
    return false;
  }
  for (const QString& backend : wanted) {
    QString why;
    if (Loads(plugins, backend, &why)) continue;
    Log(QStringLiteral("the Qt Multimedia backend \"%1\" cannot be loaded (%2): engine 2, the recorder and "
                       "the interface sounds cannot be used")
            .arg(backend, why));
    return false;
  }
  return true;
}

bool BackendLoads() {
  static std::once_flag once;
  static bool loads = false;
  std::call_once(once, [] { loads = BackendLoadsFrom(PluginDirs(), qEnvironmentVariable(kVariable)); });
  return loads;
}

}  // namespace qtmedia
