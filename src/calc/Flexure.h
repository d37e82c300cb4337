#pragma once

#include <optional>
#include <string_view>

#include "catalogue/Sections.h"
#include "console/Console.h"

namespace quelt {

/// Asks the four moments of the unbraced segment; prints and returns w2. A
/// value above 2.5 is warned of; one above `w2max` is then printed and
/// returned as `w2max` (an infinite `w2max` keeps every value).
double MomentGradientFactor(Console& con, double w2max);

/// Writes `heading`, then the shear line of phi 0.66 Fy over d w. Returns Vr
/// in kN.
double ShearResistance(Console& con, const Section& s, double Fy, std::string_view heading);

/// Writes `heading`, the web's slenderness branch, Fs and Vr of an
/// unstiffened web (kv 5.34) over the area d w. Returns Vr in kN.
double WebShearResistance(Console& con, const Section& s, double Fy, std::string_view heading);

/// Class 1 to 3: writes `heading` and the Mr0 line, returns Mr0 in kNm.
/// Class 4: writes the heading only and returns nothing.
std::optional<double> SectionMomentResistance(Console& con, const Section& s,
                                              int shapeclass, double Fy, std::string_view heading);

struct UnbracedMoment {
  double Mu, Mr;  // kNm
};

/// Writes `heading`, Mu over the length Lb and Mr. Where neither branch
/// applies (a value that is not a number) Mr keeps the value passed in.
UnbracedMoment UnbracedMomentResistance(Console& con, const Section& s, double w2,
                                        double Lb, double Mr0, double Mr, double PI,
                                        std::string_view heading);

}  // namespace quelt
