#pragma once

#include "catalogue/Sections.h"
#include "console/Console.h"

namespace quelt {

struct BothAxes {};  // selects the beam-column variant of SlendernessCheck

struct Slenderness {
  double slendernessratioy, slendernessratiox;
};

/// Column: prints the weak-axis slenderness block; returns K L / r about y.
double SlendernessCheck(Console& con, const Section& s, double K, double L);
/// Beam-column: prints the weak-axis, then the strong-axis lines under one
/// heading; returns both ratios.
Slenderness SlendernessCheck(Console& con, const Section& s, double K, double L,
                             BothAxes);

struct ResistanceTexts {  // heading and result line of one resistance block
  const char* name;       // on the calculation sheet
  const char* heading;
  const char* result;  // format with one %lf, the resistance in kN
};
extern const ResistanceTexts kColumnCr;
extern const ResistanceTexts kBeamColumnCrx;
extern const ResistanceTexts kBeamColumnCry;

/// Prints Fe and the factored compressive resistance for `slendernessratio`;
/// returns the resistance in kN.
double CompressiveResistance(Console& con, const Section& s, double slendernessratio,
                             const ResistanceTexts& texts);

/// Prints and returns the factored axial resistance of the cross-section, kN.
double Cr0(Console& con, const Section& s);

}  // namespace quelt
