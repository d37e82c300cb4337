#pragma once

#include <functional>

#include "calc/EffectiveLength.h"
#include "catalogue/Sections.h"
#include "console/Console.h"

namespace quelt {

struct RowCheck {  // what the evaluation of one row tells the selection
  int shapeclass;
  bool passes;  // the design's own checks
  bool reportedfail = false;  // a FAIL line printed that takes no part in the selection
};

/// Evaluates row j with the design's current K, printing every line of it.
using EvaluateRowFn = std::function<RowCheck(int j)>;
/// Refines K from the members framing into row `sectionselect`. Returns true
/// for a new sweep, false for the end of the design.
using RefineKFn = std::function<bool(int sectionselect)>;

/// Sweeps all rows, keeps the lightest accepted one, refines K after every
/// sweep whose selection changed, and prints the final block once the
/// selection holds for two sweeps in a row.
void DesignIteration(Console& con, const SectionTable& sections, const EvaluateRowFn& evaluate,
                     const RefineKFn& refine);

struct Framing {  // the member's end conditions: what sets and refines its K
  double L = 0, Lu = 0;
  int select = 0;  // the preliminary answer, reused by every refinement
  double K = 0;    // read by the row evaluation of every sweep
  AdjoiningRows rows;
};

/// Asks the preliminary end condition of `member` into `framing`.
void PreliminaryK(Console& con, Member member, Framing& framing);

/// The iteration of one design: each refinement asks the members framing
/// into the ends of `member` and updates `framing.K` for the next sweep.
void DesignIteration(Console& con, const SectionTable& sections, const EvaluateRowFn& evaluate,
                     Member member, Framing& framing);

}  // namespace quelt
