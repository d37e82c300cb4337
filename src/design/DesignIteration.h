#pragma once

#include <functional>

#include "catalogue/Sections.h"
#include "console/Console.h"

namespace quelt {

struct RowCheck {  // what the evaluation of one row tells the selection
  int shapeclass;
  bool passes;  // the design's own checks
};

/// Evaluates row j with the design's current K, printing every line of it.
using EvaluateRowFn = std::function<RowCheck(int j)>;
/// Refines K from the members framing into row `sectionselect`. Returns true
/// for a new sweep, false for the end of the design.
using RefineKFn = std::function<bool(int sectionselect)>;

/// Sweeps all rows, keeps the lightest accepted one, refines K after every
/// sweep whose selection changed, and prints the final block once the
/// selection holds for two sweeps in a row.
void DesignIteration(Console& con, const SectionTable& sections,
                     const EvaluateRowFn& EvaluateRow, const RefineKFn& RefineK);

}  // namespace quelt
