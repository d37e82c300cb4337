#include "calc/Flexure.h"

#include <cmath>
#include <string>
#include <utility>

#include "calc/Constants.h"

namespace quelt {

MomentGradient MomentGradientOf(const Moments& m, double w2max) {
  double w2 = 4 * m.Mmax / std::sqrt(m.Mmax * m.Mmax + 4 * (m.Ma * m.Ma) + 7 * (m.Mb * m.Mb) +
                                     4 * (m.Mc * m.Mc));
  return MomentGradient{w2, w2 > 2.5 && w2 > w2max ? w2max : w2};
}

double ReportMomentGradient(Console& con, const Moments& m, double w2max) {
  MomentGradient g = MomentGradientOf(m, w2max);
  if (g.computed <= 2.5) {
    con.Print("\nw2: %lf\n\n", g.w2);
  } else {
    con.Line("\nWARNING W2 > 2.5\n");
    if (g.w2 < g.computed) con.Print("w2: %lf\n\n", g.w2);
  }
  return g.w2;
}

double ShearResistance(Console& con, const Section& s, double Fy, std::string_view heading,
                       CheckList* checks) {
  con.Line(heading);
  // phi * 0.66 Fy * d * w in N, converted to kN. The factor is multiplied
  // left to right: at 350 MPa one ulp above 0.2079.
  double shear = kphi * 0.66 * 0.001 * Fy;
  double Vr = (s.d * shear) * s.w;
  con.Print("Assuming unstiffened webs Vr = %lf kN\n", Vr);
  Note(checks, CheckKind::ShearReported, Verdict::None, {kphi, Fy, s.d, s.w, Vr});
  return Vr;
}

double WebShearResistance(Console& con, const Section& s, double Fy, std::string_view heading,
                          CheckList* checks) {
  con.Line(heading);
  const double kv = 5.34;  // an unstiffened web
  double hw = s.h / s.w;
  double yieldlimit = 439 * std::sqrt(kv / Fy);
  double inelasticlimit = 621 * std::sqrt(kv / Fy);
  double Fs = 0;
  int branch = kWebYields;
  // A stocky web yields in shear; a slender one buckles first, inelastically
  // and then elastically.
  if (hw <= yieldlimit) {
    Fs = 0.66 * Fy;
    con.Print("h/w = %lf <= %lf: Fs = 0.66 Fy\n", hw, yieldlimit);
  } else if (hw <= inelasticlimit) {
    branch = kWebBucklesInelastically;
    Fs = (290 * std::sqrt(Fy * kv)) / hw;
    con.Print("h/w = %lf, above %lf and at most %lf: Fs = 290 sqrt(Fy kv) / (h/w)\n", hw,
              yieldlimit, inelasticlimit);
  } else {
    branch = kWebBucklesElastically;
    Fs = (180000 * kv) / (hw * hw);
    con.Print("h/w = %lf > %lf: Fs = 180000 kv / (h/w)^2\n", hw, inelasticlimit);
  }
  con.Print("Fs = %lf MPa\n", Fs);
  // phi Aw Fs in N with Aw = d w, converted to kN.
  double Vr = ((kphi * (s.d * s.w)) * Fs) * 0.001;
  con.Print("Assuming unstiffened webs Vr = %lf kN\n", Vr);
  Note(checks, CheckKind::WebShearSlenderness, Verdict::None,
       {s.h, s.w, hw, yieldlimit, inelasticlimit}, branch);
  Note(checks, CheckKind::ShearStress, Verdict::None, {Fy, kv, hw, Fs}, branch);
  Note(checks, CheckKind::WebShearResistance, Verdict::None, {kphi, s.d, s.w, Fs, Vr});
  return Vr;
}

std::optional<double> SectionMomentResistance(Console& con, const Section& s,
                                              int shapeclass, double Fy, std::string_view heading,
                                              CheckList* checks) {
  con.Line(heading);
  double Mr0 = 0;
  if (shapeclass == 1 || shapeclass == 2) {
    // Zx for class 1 and 2: the section can form a plastic hinge.
    Mr0 = s.Zx * kphi * Fy * 0.000001 * 1000;
  } else if (shapeclass == 3) {
    // Sx for class 3: the section reaches first yield before a plastic hinge.
    Mr0 = s.Sx * kphi * Fy * 0.000001 * 1000;
  } else {
    return std::nullopt;
  }
  con.Print("Mr0 = %lf kNm\n", Mr0);
  bool plastic = shapeclass <= 2;
  Note(checks, CheckKind::MomentWithoutBuckling, Verdict::None,
       {plastic ? s.Zx : s.Sx, kphi, Fy, Mr0}, plastic ? kPlastic : kElastic);
  return Mr0;
}

double MomentCeiling(const Section& s, double Fy) {
  // Mr0 takes Zx for class 1 and 2, Sx for class 3, and the unbraced Mr is
  // never above Mr0.
  double modulus = s.Zx > s.Sx ? s.Zx : s.Sx;
  return modulus * kphi * Fy * 0.000001 * 1000;
}

UnbracedMoment UnbracedMomentResistance(Console& con, const Section& s, double w2,
                                        double Lb, double Mr0, double Mr, double PI,
                                        std::string_view heading, CheckList* checks) {
  con.Line(heading);
  // Iy, J and Cw from table units to mm4 and mm6; the result from N mm to kNm.
  double A = ((w2 * PI) / Lb) * 0.000001;
  double B = ((((kG * kE) * s.Iy) * 1000000) * s.J) * 1000;
  double warping = (kE * PI) / Lb;
  double C = ((((warping * warping) * s.Iy) * 1000000) * s.Cw) * 1000000000;
  double Mu = std::sqrt(C + B) * A;
  con.Print("\nMu: %lf kNm\n", Mu);
  double limit = (0.67 * Mr0) / kphi;
  if (Mu > limit) {
    // Inelastic range, never above the resistance without buckling; the
    // coefficient is 0.28 / phi.
    Mr = (1 - ((0.28 / kphi) * Mr0) / Mu) * (Mr0 * 1.15);
    if (Mr > Mr0) Mr = Mr0;
  } else if (limit >= Mu) {  // not simply "else": with a NaN neither holds
    Mr = kphi * Mu;
  }
  con.Print("\nMr: %lf kNm\n", Mr);
  Note(checks, CheckKind::CriticalMoment, Verdict::None, {w2, PI, Lb, kE, s.Iy, kG, s.J, s.Cw, Mu});
  Note(checks, CheckKind::UnbracedMoment, Verdict::None, {Mr0, kphi, Mu, Mr},
       Mu > limit ? kInelastic : kElastic);
  return UnbracedMoment{Mu, Mr};
}

}  // namespace quelt
