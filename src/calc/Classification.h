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

/// This program's limits of a column or beam: flange 145, 170 and 340, web
/// 1100, 1700 and 1900 over the root of `Fy`.
ClassLimits ColumnBeamLimits(double Fy);
/// The flexural limits of a section without axial load: flange 145, 170 and
/// 200, web 1100, 1700 and 1900 over the root of `Fy`.
ClassLimits FlexuralLimits(double Fy);
/// The limits of a section in axial compression: flange 200 and web 670 over
/// the root of `Fy`. An element is within them (class 3) or class 4.
ClassLimits AxialLimits(double Fy);
/// The beam-column limits of row `s` at yield strength `Fy`: flange 145, 170
/// and 200 over its root, web 1100, 1700 and 1900 over its root, falling as
/// Cf nears the axial yield resistance phi A Fy of the row.
ClassLimits BeamColumnLimits(const Section& s, double Cf, double Fy);

/// Prints the class block of row `s` against `limits`; returns its classes.
ShapeClass ClassCheck(Console& con, const Section& s, const ClassLimits& limits);

}  // namespace quelt
