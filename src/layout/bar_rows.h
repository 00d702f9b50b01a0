#pragma once
// The study screens' button bars as rows: both layouts run them first, so
// every bar stands at its place before the rows that read a bar's size.
#include <span>

#include "layout/rows.h"

namespace layout {

std::span<const Row> BarRows();

}  // namespace layout
