#pragma once
// Included first to compile a file as with a C library other than GNU's:
// the C library's own headers are all there, but the mark that tells the
// GNU one is taken away, so the file's code for other C libraries is built.
#include <features.h>
#undef __GLIBC__
