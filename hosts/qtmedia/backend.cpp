#include "qtmedia/backend.h"

#include <QByteArray>
#include <QtGlobal>

namespace qtmedia {

void ChooseBackend() {
  if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND")) qputenv("QT_MEDIA_BACKEND", QByteArray("ffmpeg"));
}

}  // namespace qtmedia
