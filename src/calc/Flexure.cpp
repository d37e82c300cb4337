#include "calc/Flexure.h"

#include <cmath>

#include "calc/Constants.h"

namespace quelt {

double MomentGradientFactor(Console& con, double w2max) {
  con.Line("w2 for LATERALLY UNSUPPORTED LENGTH Mr (knM) CALCULATION:");
  double Mmax =
      ReadNumber(con, "Enter maximum moment (Mmax) kNm - no negative-: ", kGreaterThanZero);
  double Ma = ReadNumber(con, "Enter moment at 1/4 of unbraced segment (Ma) kNm: ");
  double Mb = ReadNumber(con, "Enter moment at 2/4 of unbraced segment (Mb) kNm: ");
  double Mc = ReadNumber(con, "Enter moment at 3/4 of unbraced segment (Mc) kNm: ");
  double w2 = 4 * Mmax / std::sqrt(Mmax * Mmax + 4 * (Ma * Ma) + 7 * (Mb * Mb) +
                                   4 * (Mc * Mc));
  if (w2 <= 2.5) {
    con.Print("\nw2: %lf\n\n", w2);
  } else {
    con.Line("\nWARNING W2 > 2.5\n");
    if (w2 > w2max) {
      w2 = w2max;
      con.Print("w2: %lf\n\n", w2);
    }
  }
  return w2;
}

double ShearResistance(Console& con, const Section& s, double Fy, const char* heading) {
  con.Line(heading);
  // phi * 0.66 Fy * d * w in N, converted to kN. The factor is multiplied
  // left to right: at 350 MPa one ulp above 0.2079.
  double shear = kphi * 0.66 * 0.001 * Fy;
  double Vr = (s.d * shear) * s.w;
  con.Print("Assuming unstiffened webs Vr = %lf kN\n", Vr);
  return Vr;
}

double WebShearResistance(Console& con, const Section& s, double Fy, const char* heading) {
  con.Line(heading);
  const double kv = 5.34;  // an unstiffened web
  double hw = s.h / s.w;
  double yieldlimit = 439 * std::sqrt(kv / Fy);
  double inelasticlimit = 621 * std::sqrt(kv / Fy);
  double Fs = 0;
  // A stocky web yields in shear; a slender one buckles first, inelastically
  // and then elastically.
  if (hw <= yieldlimit) {
    Fs = 0.66 * Fy;
    con.Print("h/w = %lf <= %lf: Fs = 0.66 Fy\n", hw, yieldlimit);
  } else if (hw <= inelasticlimit) {
    Fs = (290 * std::sqrt(Fy * kv)) / hw;
    con.Print("h/w = %lf, above %lf and at most %lf: Fs = 290 sqrt(Fy kv) / (h/w)\n", hw,
              yieldlimit, inelasticlimit);
  } else {
    Fs = (180000 * kv) / (hw * hw);
    con.Print("h/w = %lf > %lf: Fs = 180000 kv / (h/w)^2\n", hw, inelasticlimit);
  }
  con.Print("Fs = %lf MPa\n", Fs);
  // phi Aw Fs in N with Aw = d w, converted to kN.
  double Vr = ((kphi * (s.d * s.w)) * Fs) * 0.001;
  con.Print("Assuming unstiffened webs Vr = %lf kN\n", Vr);
  return Vr;
}

std::optional<double> SectionMomentResistance(Console& con, const Section& s,
                                              int shapeclass, double Fy, const char* heading) {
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
  return Mr0;
}

UnbracedMoment UnbracedMomentResistance(Console& con, const Section& s, double w2,
                                        double Lb, double Mr0, double Mr, double PI,
                                        const char* heading) {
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
  return UnbracedMoment{Mu, Mr};
}

}  // namespace quelt
