#pragma once
// Writes a picture the library builder draws into the program folder.
#include <fstream>
#include <stdexcept>
#include <string>

#include "bmp.h"
#include "sample_library.h"

namespace sample {

// `path` is a program path ("\Bitmap\x.bmp"); throws when it cannot be written.
template <class F>
void WriteBmp(const char16_t* path, int width, int height, F pixel) {
  const std::string file = PrepareFile(path);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << Bmp(width, height, pixel);
  if (!out) throw std::runtime_error("cannot write " + file);
}

}  // namespace sample
