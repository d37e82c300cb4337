#pragma once

#include "catalogue/Sections.h"
#include "console/Console.h"

namespace quelt {

struct ClassLimits {  // upper width-to-thickness ratios of classes 1, 2 and 3
  double flange[3];
  double web[3];
};

struct ShapeClass {
  int flangeclass, webclass, shapeclass;
};

/// The fixed limits of the column and beam designs.
ClassLimits ColumnBeamLimits();
/// The beam-column limits of row `s`: the web limits fall as Cf nears the
/// axial yield resistance of the row.
ClassLimits BeamColumnLimits(const Section& s, double Cf);

/// Prints the class block of row `s` against `limits`; returns its classes.
ShapeClass ClassCheck(Console& con, const Section& s, const ClassLimits& limits);

}  // namespace quelt
