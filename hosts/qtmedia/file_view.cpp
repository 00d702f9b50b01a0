#include "qtmedia/file_view.h"

#include <algorithm>
#include <cstring>

namespace qtmedia {

FileView::FileView(QIODevice* file, std::string header) : file_(file), header_(std::move(header)) {
  open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

qint64 FileView::size() const { return static_cast<qint64>(header_.size()) + BodySize(); }

qint64 FileView::readData(char* data, qint64 maxSize) {
  qint64 at = pos();
  qint64 given = 0;
  const auto headerSize = static_cast<qint64>(header_.size());
  if (at < headerSize) {
    given = std::min(maxSize, headerSize - at);
    std::memcpy(data, header_.data() + at, static_cast<std::size_t>(given));
    at += given;
  }
  const qint64 count = std::min(maxSize - given, size() - at);
  if (count <= 0) return given;
  const qint64 body = ReadBody(at - headerSize, data + given, count);
  if (body < 0) return given > 0 ? given : -1;
  return given + body;
}

}  // namespace qtmedia
