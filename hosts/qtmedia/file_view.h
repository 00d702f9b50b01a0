#pragma once
// A read-only view of an open, seekable file, for the backend to read in
// place of the file: a header of the view's own, then a body the view makes
// of the file's bytes as they are read, wherever the reader reads. The file
// stays the caller's, open, for as long as the view. A file cut short since
// it was opened makes the view end where the file does, as the file itself
// would for the backend.
#include <cstdint>
#include <string>

#include <QIODevice>

namespace qtmedia {

class FileView : public QIODevice {
 public:
  explicit FileView(QIODevice* file, std::string header = {});

  bool isSequential() const override { return false; }
  qint64 size() const override;

 protected:
  qint64 readData(char* data, qint64 maxSize) override;
  qint64 writeData(const char*, qint64) override { return -1; }
  // The body's bytes, of the file as it is now.
  virtual std::int64_t BodySize() const = 0;
  // Writes `count` bytes of the body from `offset`; gives how many it
  // wrote, fewer where the file ends sooner, -1 when it cannot be read.
  virtual qint64 ReadBody(std::int64_t offset, char* out, qint64 count) = 0;

  QIODevice* file_;

 private:
  std::string header_;
};

}  // namespace qtmedia
