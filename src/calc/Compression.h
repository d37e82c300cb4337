#pragma once

#include <string_view>

#include "calc/Check.h"
#include "calc/Classification.h"
#include "catalogue/Sections.h"
#include "console/Console.h"

namespace quelt {

// Each calculation adds its checks to `checks` where the evaluation keeps
// them (the final block's).

struct BothAxes {};  // selects the beam-column variant of SlendernessCheck

struct Slenderness {
  double slendernessratioy, slendernessratiox;
};

/// Column: prints the weak-axis slenderness block; returns K L / r about y.
double SlendernessCheck(Console& con, const Section& s, double K, double L,
                        CheckList* checks = nullptr);
/// Beam-column: prints the weak-axis, then the strong-axis lines under one
/// heading; returns both ratios.
Slenderness SlendernessCheck(Console& con, const Section& s, double K, double L, BothAxes,
                             CheckList* checks = nullptr);

struct AtMost200 {};  // selects the variant in which a ratio of 200 passes

/// Prints the weak-axis, then the strong-axis lines under one heading, each
/// with its verdict on KL/r <= 200; returns both ratios.
Slenderness SlendernessCheck(Console& con, const Section& s, double K, double L, BothAxes,
                             AtMost200, CheckList* checks = nullptr);
/// Both ratios at most 200; a ratio that is not a number fails.
bool WithinSlendernessLimit(const Slenderness& r);

struct ResistanceTexts {  // heading and result line of one resistance block
  CheckKind kind;         // its check on the calculation sheet
  std::string_view heading;
  FormatText result;  // format with one %lf, the resistance in kN
};
extern const ResistanceTexts kColumnCr;
extern const ResistanceTexts kBeamColumnCrx;
extern const ResistanceTexts kBeamColumnCry;
extern const ResistanceTexts kBeamColumnCr;  // the least of the three buckling stresses

/// Prints Fe and the factored compressive resistance for `slendernessratio`
/// at yield strength `Fy`; returns the resistance in kN.
double CompressiveResistance(Console& con, const Section& s, double slendernessratio,
                             const ResistanceTexts& texts, double Fy, double PI,
                             CheckList* checks = nullptr);

/// Prints the effective area block of a class-4 section in axial compression:
/// each flange outstand cut to t times the flange limit, the web to w times
/// the web limit of `axial`, neither beyond its full width. Returns A_e, mm2.
double EffectiveArea(Console& con, const Section& s, const ClassLimits& axial,
                     CheckList* checks = nullptr);

/// Elastic torsional buckling stress of a doubly symmetric section over the
/// torsional length KL, MPa.
double TorsionalBucklingStress(const Section& s, double KL, double PI);

struct BucklingStresses {  // elastic buckling stresses, MPa
  double Fex, Fey, Fez;
  double Fe;  // the least of the three
};
/// Prints Fex and Fey from the two slenderness ratios, Fez over K L, and
/// which of them governs; returns them.
BucklingStresses ElasticBucklingStresses(Console& con, const Section& s, double K, double L,
                                         const Slenderness& r, double PI,
                                         CheckList* checks = nullptr);

/// Prints `texts.heading`, the three buckling stresses and the factored
/// compressive resistance of area `A` (mm2) at the least of them, with the
/// slenderness of the gross section; returns the resistance in kN.
double LeastCompressiveResistance(Console& con, const Section& s, double A, double K, double L,
                                  const Slenderness& r, double Fy, double PI,
                                  const ResistanceTexts& texts, CheckList* checks = nullptr);

/// Prints and returns the factored axial resistance of the cross-section, kN.
double Cr0(Console& con, const Section& s, double Fy, CheckList* checks = nullptr);

/// phi A Fy of the gross section, kN, printing nothing: no slenderness and
/// no effective area gives a compressive resistance above it.
double SquashLoad(const Section& s, double Fy);

}  // namespace quelt
