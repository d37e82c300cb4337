/*
 * Works out the axial compression a section can carry, writing the report lines to the console and
 * adding the same values to the check list when one is kept. Slenderness ratios come first because
 * the Euler stresses are derived from them; a stress then reduces the yield load through one
 * column curve to a resistance in kN. That stress belongs either to a single ratio or to the least
 * of two flexural and one torsional buckling mode. A class-4 section has its reduced area worked
 * out separately and passed in. No state is held between calls, so the caller carries ratios and
 * areas from one step to the next.
 */
#include "calc/Compression.h"

#include <cmath>

#include "calc/Constants.h"

namespace quelt {

// These tables have external linkage only because the header declares them extern first; a const
// at namespace scope is otherwise local to its file.
const ResistanceTexts kColumnCr{CheckKind::ResistanceCr,
                                "AXIAL COMPRESSIVE RESISTANCE CALCULATION:",
                                "Cr (factored axial compressive resistance) = %lf kN\n"};
const ResistanceTexts kBeamColumnCrx{CheckKind::ResistanceCrx, "Crx calculation:",
                                     "Crx (factored axial compressive resistance) = %lf kN\n\n"};
const ResistanceTexts kBeamColumnCry{CheckKind::ResistanceCry, "Cry calculation:",
                                     "Cry (factored axial compressive resistance) = %lf kN\n\n"};
const ResistanceTexts kBeamColumnCr{CheckKind::ResistanceCr, "Cr calculation:",
                                    "Cr (factored axial compressive resistance) = %lf kN\n\n"};

namespace {

// K L / r with r = sqrt(I / A), I taken from 10^6 mm4 to mm4.
double Ratio(double I, double A, double K, double L) {
  // The result is in mm, so L must be in mm too. With I = 20, A = 8000, K = 1 and L = 5000, r is
  // sqrt(2500) = 50 and the ratio is 100.
  double r = std::sqrt((I * 1000000) / A);
  return (L * K) / r;
}

struct AxisTexts {
  CheckKind kind;
  FormatText property;  // "%lf" I, then "%lf" A; ends without a newline
  // Both verdict formats start with the newline that the property text leaves out, and take the
  // ratio as their one value.
  FormatText ok;
  FormatText fail;
  bool at200passes = false;  // a ratio of exactly 200 is within the limit
};

// The check's form 1: a ratio of 200 passes; form 0: it fails.
double AxisCheck(Console& con, double I, double A, double K, double L, const AxisTexts& texts,
                 CheckList* checks) {
  double ratio = Ratio(I, A, K, L);
  con.Print(texts.property, I, A);
  // A ratio that is not a number fails either way.
  bool within = texts.at200passes ? ratio <= 200 : ratio < 200;
  // The verdict uses the unrounded ratio, so 199.9999999 is printed as 200.000000 and still passes
  // the strict test.
  con.Print(within ? texts.ok : texts.fail, ratio);
  Note(checks, texts.kind, VerdictOf(within), {K, L, I, A, ratio}, texts.at200passes ? 1 : 0);
  return ratio;
}

const AxisTexts kColumnAxis{CheckKind::Slenderness, "Iy: %lf x 10^6\nArea: %lf",
                            "\nslenderness ratio: %lf < 200 - OK\n",
                            "\nslenderness ratio: %lf >= 200 - FAIL\n"};
const AxisTexts kWeakAxis{CheckKind::SlendernessY, "Iy: %lf x 10^6\nArea: %lf",
                          "\nslenderness ratio y: %lf < 200 - OK\n",
                          "\nslenderness ratio y: %lf >= 200 - FAIL\n"};
const AxisTexts kStrongAxis{CheckKind::SlendernessX, "Ix: %lf x 10^6\nArea: %lf",
                            "\nslenderness ratio x: %lf < 200 - OK\n",
                            "\nslenderness ratio x: %lf >= 200 - FAIL\n"};

// The wording and the flag must change together: the flag alone decides the verdict, while the
// text states the comparison to the reader.
const AxisTexts kWeakAxisAtMost200{CheckKind::SlendernessY,
                                   "Iy: %lf x 10^6\nArea: %lf",
                                   "\nslenderness ratio y: %lf <= 200 - OK\n",
                                   "\nslenderness ratio y: %lf > 200 - FAIL\n",
                                   true};
const AxisTexts kStrongAxisAtMost200{CheckKind::SlendernessX,
                                     "Ix: %lf x 10^6\nArea: %lf",
                                     "\nslenderness ratio x: %lf <= 200 - OK\n",
                                     "\nslenderness ratio x: %lf > 200 - FAIL\n",
                                     true};

// Euler stress for one slenderness ratio, MPa.
double EulerStress(double slendernessratio, double PI) {
  // A ratio of 100 gives about 197.4 MPa. A ratio of zero gives infinity, which makes Lambda zero
  // below and leaves the full yield load.
  return ((PI * PI) * kE) / (slendernessratio * slendernessratio);
}

const double n = 1.34;  // the exponent of the column curve

// phi A Fy (1 + Lambda^2n)^(-1/n), kN, with A in mm2.
double FactoredResistance(double A, double Fe, double Fy) {
  // For A = 8000, Fy = 345 and Fe = 197.4, Lambda is about 1.32 and the yield load of 2484 kN is
  // divided by about 2.33, giving about 1064 kN.
  double Lambda = std::sqrt(Fy / Fe);
  // phi times the N-to-kN factor first: the double product 0.9 * 0.001 is
  // one unit in the last place above the double nearest 0.0009.
  double squash = ((kphi * 0.001) * A) * Fy;
  return squash / std::pow(1 + std::pow(Lambda, n + n), 1 / n);
}

}  // namespace

// The ratio is returned whether or not it passes, so the caller has to test it to reject a row.
double SlendernessCheck(Console& con, const Section& s, double K, double L, CheckList* checks) {
  con.Line("SLENDERNESS RATIO CHECK:");
  return AxisCheck(con, s.Iy, s.A, K, L, kColumnAxis, checks);
}

Slenderness SlendernessCheck(Console& con, const Section& s, double K, double L, BothAxes,
                             CheckList* checks) {
  con.Line("SLENDERNESS RATIO CHECK:");
  // The y axis goes first in the printed lines, the check list and the returned struct; the last
  // is filled by position, so swapping the order there would exchange the axes.
  double slendernessratioy = AxisCheck(con, s.Iy, s.A, K, L, kWeakAxis, checks);
  double slendernessratiox = AxisCheck(con, s.Ix, s.A, K, L, kStrongAxis, checks);
  return Slenderness{slendernessratioy, slendernessratiox};
}

Slenderness SlendernessCheck(Console& con, const Section& s, double K, double L, BothAxes,
                             AtMost200, CheckList* checks) {
  con.Line("SLENDERNESS RATIO CHECK:");
  double slendernessratioy = AxisCheck(con, s.Iy, s.A, K, L, kWeakAxisAtMost200, checks);
  double slendernessratiox = AxisCheck(con, s.Ix, s.A, K, L, kStrongAxisAtMost200, checks);
  return Slenderness{slendernessratioy, slendernessratiox};
}

// Agrees with the AtMost200 variant. The variant without that tag prints FAIL at exactly 200,
// where this returns true.
bool WithinSlendernessLimit(const Slenderness& r) {
  return r.slendernessratioy <= 200 && r.slendernessratiox <= 200;
}

double CompressiveResistance(Console& con, const Section& s, double slendernessratio,
                             const ResistanceTexts& texts, double Fy, double PI,
                             CheckList* checks) {
  con.Line(texts.heading);
  double Fe = EulerStress(slendernessratio, PI);
  con.Print("Fe = %lf MPa\n", Fe);
  double Cr = FactoredResistance(s.A, Fe, Fy);
  con.Print(texts.result, Cr);
  // The stress is noted before the resistance that uses it, matching the printed order. Its kind
  // is the same for either axis; only the resistance's kind tells them apart.
  Note(checks, CheckKind::EulerStress, Verdict::None, {PI, kE, slendernessratio, Fe});
  Note(checks, texts.kind, Verdict::None, {kphi, s.A, Fy, n, Fe, Cr});
  return Cr;
}

// Take Fy = 400, so the limits are 10 and 33.5, with b = 300, t = 12, h = 400, w = 8 and A =
// 10400. Then b_e is 120 and h_e is 268, the flanges lose 4 * 30 * 12 = 1440, the web loses 132 *
// 8 = 1056, and A_e is 7904 mm2.
double EffectiveArea(Console& con, const Section& s, const ClassLimits& axial, CheckList* checks) {
  con.Line("EFFECTIVE AREA CALCULATION:");
  double half = s.b / 2;
  double be = s.t * axial.flange[2];
  // Without this cap and the web's, a stocky element would have a negative loss and add area. When
  // both caps apply, A_e equals the gross area exactly.
  if (be > half) be = half;
  double he = s.w * axial.web[2];
  if (he > s.h) he = s.h;
  // Four flange outstands and the web lose what lies beyond their widths.
  double Ae = (s.A - ((4 * (half - be)) * s.t)) - ((s.h - he) * s.w);
  con.Print("b_e = %lf mm (each flange outstand; b/2 = %lf mm)\n", be, half);
  con.Print("h_e = %lf mm (web; h = %lf mm)\n", he, s.h);
  con.Print("A_e = %lf mm2\n", Ae);
  Note(checks, CheckKind::EffectiveFlange, Verdict::None, {s.t, axial.flange[2], half, be});
  Note(checks, CheckKind::EffectiveWeb, Verdict::None, {s.w, axial.web[2], s.h, he});
  Note(checks, CheckKind::EffectiveArea, Verdict::None, {s.A, half, be, s.t, s.h, he, s.w, Ae});
  return Ae;
}

double TorsionalBucklingStress(const Section& s, double KL, double PI) {
  // r0^2 = rx^2 + ry^2: a doubly symmetric section twists about its centroid.
  double r0squared = (s.Ix * 1000000) / s.A + (s.Iy * 1000000) / s.A;
  // Cw is scaled from 10^9 mm6 and J from 10^3 mm4, so both terms are in N mm2. Only this one
  // falls as the length grows; the torsion term does not depend on it.
  double warping = (((PI * PI) * kE) * (s.Cw * 1000000000)) / (KL * KL);
  double torsion = kG * (s.J * 1000);
  return (warping + torsion) / (s.A * r0squared);
}

namespace {

// The checks of the three buckling stresses and the least of them; its form
// names the one that governs: 0 Fex, 1 Fey, 2 Fez.
void NoteBuckling(CheckList* checks, const Section& s, double K, double L, const Slenderness& r,
                  const BucklingStresses& f, double PI, int governs) {
  Note(checks, CheckKind::EulerStressX, Verdict::None, {PI, kE, r.slendernessratiox, f.Fex});
  Note(checks, CheckKind::EulerStressY, Verdict::None, {PI, kE, r.slendernessratioy, f.Fey});
  // Eleven values fill all but one of a check's twelve slots, and Note drops whatever goes past
  // the twelfth.
  Note(checks, CheckKind::TorsionalStress, Verdict::None,
       {PI, kE, s.Cw, K, L, kG, s.J, s.A, s.Ix, s.Iy, f.Fez});
  Note(checks, CheckKind::LeastStress, Verdict::None, {f.Fex, f.Fey, f.Fez, f.Fe}, governs);
}

}  // namespace

BucklingStresses ElasticBucklingStresses(Console& con, const Section& s, double K, double L,
                                         const Slenderness& r, double PI, CheckList* checks) {
  BucklingStresses f{};
  f.Fex = EulerStress(r.slendernessratiox, PI);
  f.Fey = EulerStress(r.slendernessratioy, PI);
  f.Fez = TorsionalBucklingStress(s, L * K, PI);
  con.Print("Fex = %lf MPa\n", f.Fex);
  con.Print("Fey = %lf MPa\n", f.Fey);
  con.Print("Fez = %lf MPa\n", f.Fez);
  // Fey is the default and wins its ties: Fez governs only when strictly below both others, and
  // Fex only when strictly below Fey. A tie changes the mode named, not the value of Fe.
  int governs = 1;
  if (f.Fez < f.Fey && f.Fez < f.Fex) {
    f.Fe = f.Fez;
    governs = 2;
    con.Print("Fe = %lf MPa (Fez governs)\n", f.Fe);
  } else if (f.Fex < f.Fey) {
    f.Fe = f.Fex;
    governs = 0;
    con.Print("Fe = %lf MPa (Fex governs)\n", f.Fe);
  } else {
    f.Fe = f.Fey;
    con.Print("Fe = %lf MPa (Fey governs)\n", f.Fe);
  }
  NoteBuckling(checks, s, K, L, r, f, PI, governs);
  return f;
}

// Only the yield load is scaled by A; the stresses come from the gross section and from r, which
// must have been worked out with the same K and L.
double LeastCompressiveResistance(Console& con, const Section& s, double A, double K, double L,
                                  const Slenderness& r, double Fy, double PI,
                                  const ResistanceTexts& texts, CheckList* checks) {
  con.Line(texts.heading);
  BucklingStresses f = ElasticBucklingStresses(con, s, K, L, r, PI, checks);
  double Cr = FactoredResistance(A, f.Fe, Fy);
  con.Print(texts.result, Cr);
  // A class-4 column carries the effective area of its cut elements.
  bool effective = A < s.A;
  // The comparison is strict, so a class-4 section that lost no area keeps the ordinary kind. Both
  // kinds list their six values in the same order.
  Note(checks, effective ? CheckKind::ResistanceEffective : texts.kind, Verdict::None,
       {kphi, A, Fy, n, f.Fe, Cr});
  return Cr;
}

// Multiplies in the same order as P in BeamColumnLimits, so the two agree to the last bit for the
// same row and Fy.
double SquashLoad(const Section& s, double Fy) { return ((kphi * s.A) * Fy) * 0.001; }

double Cr0(Console& con, const Section& s, double Fy, CheckList* checks) {
  double Cr0 = SquashLoad(s, Fy);
  con.Print("Cr0 = %lf kN\n", Cr0);
  Note(checks, CheckKind::SquashLoad, Verdict::None, {kphi, s.A, Fy, Cr0});
  return Cr0;
}

}  // namespace quelt
