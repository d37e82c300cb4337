#pragma once

#include <optional>
#include <string_view>

#include "calc/Check.h"
#include "catalogue/Sections.h"
#include "console/Console.h"

namespace quelt {

struct Moments {  // the moments along the unbraced segment that give w2, kNm
  double Mmax = 0;                // the largest
  double Ma = 0, Mb = 0, Mc = 0;  // at its quarter points
};

struct MomentGradient {
  double computed;  // 4 Mmax / sqrt(Mmax^2 + 4 Ma^2 + 7 Mb^2 + 4 Mc^2)
  double w2;        // as the design takes it: at most `w2max` where above 2.5
};
/// w2 of `m`. A value above 2.5 is taken as `w2max` where it is above that
/// too (an infinite `w2max` keeps every value). Prints nothing.
MomentGradient MomentGradientOf(const Moments& m, double w2max);

/// Prints w2 of `m` as the moments' dialogue ends: the value, or the warning
/// above 2.5 and then the value where it is capped. Returns w2.
double ReportMomentGradient(Console& con, const Moments& m, double w2max);

/// Writes `heading`, then the shear line of phi 0.66 Fy over d w. Returns Vr
/// in kN.
double ShearResistance(Console& con, const Section& s, double Fy, std::string_view heading,
                       CheckList* checks = nullptr);

// The branches of the web in shear: the forms of its slenderness and
// stress checks.
constexpr int kWebYields = 0, kWebBucklesInelastically = 1, kWebBucklesElastically = 2;

/// Writes `heading`, the web's slenderness branch, Fs and Vr of an
/// unstiffened web (kv 5.34) over the area d w. Returns Vr in kN.
double WebShearResistance(Console& con, const Section& s, double Fy, std::string_view heading,
                          CheckList* checks = nullptr);

/// Class 1 to 3: writes `heading` and the Mr0 line, returns Mr0 in kNm.
/// Class 4: writes the heading only and returns nothing.
// The forms of a moment resistance: plastic (Zx, class 1 and 2, or Mu above
// 0.67 Mr0 / φ) or elastic (Sx, class 3, or Mu at most that).
constexpr int kElastic = 0, kPlastic = 1, kInelastic = 1;

std::optional<double> SectionMomentResistance(Console& con, const Section& s,
                                              int shapeclass, double Fy, std::string_view heading,
                                              CheckList* checks = nullptr);

/// phi Fy max(Zx, Sx), kNm, printing nothing: no class and no unbraced
/// length gives a moment resistance above it.
double MomentCeiling(const Section& s, double Fy);

struct UnbracedMoment {
  double Mu, Mr;  // kNm
};

/// Writes `heading`, Mu over the length Lb and Mr. Where neither branch
/// applies (a value that is not a number) Mr keeps the value passed in.
UnbracedMoment UnbracedMomentResistance(Console& con, const Section& s, double w2,
                                        double Lb, double Mr0, double Mr, double PI,
                                        std::string_view heading, CheckList* checks = nullptr);

}  // namespace quelt
