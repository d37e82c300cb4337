#include "calc/Flexure.h"

#include <cmath>

#include "calc/Constants.h"
#include "sheet/SheetRecord.h"

namespace quelt {

namespace {

void RecordUnbraced(SheetRecord& record, const Section& s, double w2, double Lb, double Mr0,
                    double Mu, double Mr) {
  record.checks.push_back(
      {"Critical elastic moment", "Mu = (ω2 π / Lb) √(E Iy G J + (π E / Lb)² Iy Cw)",
       "(" + Fixed(w2) + " × " + Constant(kPI) + " / " + Fixed(Lb) + ") × √(" + Constant(kE) +
           " × " + Fixed(s.Iy) + " × 10^6 × " + Constant(kG) + " × " + Fixed(s.J) + " × 10^3 + (" +
           Constant(kPI) + " × " + Constant(kE) + " / " + Fixed(Lb) + ")² × " + Fixed(s.Iy) +
           " × 10^6 × " + Fixed(s.Cw) + " × 10^9) × 10^-6",
       Fixed(Mu) + " kNm", "", SheetVerdict::None, ""});
  bool inelastic = Mu > (0.67 * Mr0) / kphi;
  record.checks.push_back(
      {"Moment resistance over the unbraced length",
       inelastic ? "Mu > 0.67 Mr0 / φ: Mr = 1.15 Mr0 (1 − 0.28 Mr0 / (φ Mu)), at most Mr0"
                 : "Mu ≤ 0.67 Mr0 / φ: Mr = φ Mu",
       inelastic ? "1.15 × " + Fixed(Mr0) + " × (1 − 0.28 × " + Fixed(Mr0) + " / (" +
                       Constant(kphi) + " × " + Fixed(Mu) + ")), at most " + Fixed(Mr0)
                 : Constant(kphi) + " × " + Fixed(Mu),
       Fixed(Mr) + " kNm", "", SheetVerdict::None, ""});
}

}  // namespace

double MomentGradientFactor(Console& con) {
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
  }
  if (SheetRecord* record = con.sheet()) {
    record->inputs.push_back({"Mmax", Fixed(Mmax), "kNm", "maximum moment"});
    record->inputs.push_back({"Ma", Fixed(Ma), "kNm", "moment at 1/4 of the unbraced segment"});
    record->inputs.push_back({"Mb", Fixed(Mb), "kNm", "moment at 2/4 of the unbraced segment"});
    record->inputs.push_back({"Mc", Fixed(Mc), "kNm", "moment at 3/4 of the unbraced segment"});
    record->inputs.push_back(
        {"ω2", Fixed(w2), "", "moment gradient factor, 4 Mmax / √(Mmax² + 4 Ma² + 7 Mb² + 4 Mc²)"});
  }
  return w2;
}

double ShearResistance(Console& con, const Section& s, const char* heading) {
  con.Line(heading);
  // phi * 0.66 Fy * d * w in N, converted to kN. The factor is multiplied
  // left to right, one ulp above 0.2079.
  constexpr double shear = kphi * 0.66 * 0.001 * kFy;
  static_assert(shear == 0.20790000000000006, "order of the shear factor");
  double Vr = (s.d * shear) * s.w;
  con.Print("Assuming unstiffened webs Vr = %lf kN\n", Vr);
  if (SheetRecord* record = FinalRecord(con)) {
    record->checks.push_back(
        {"Shear resistance", "Vr = φ 0.66 Fy d w (unstiffened web)",
         "0.9 × 0.66 × 0.001 × " + Constant(kFy) + " × " + Fixed(s.d) + " × " + Fixed(s.w),
         Fixed(Vr) + " kN", "no shear demand is checked", SheetVerdict::None, ""});
  }
  return Vr;
}

std::optional<double> SectionMomentResistance(Console& con, const Section& s,
                                              int shapeclass, const char* heading) {
  con.Line(heading);
  double Mr0 = 0;
  if (shapeclass == 1 || shapeclass == 2) {
    // Zx for class 1 and 2: the section can form a plastic hinge.
    Mr0 = s.Zx * kphi * kFy * 0.000001 * 1000;
  } else if (shapeclass == 3) {
    // Sx for class 3: the section reaches first yield before a plastic hinge.
    Mr0 = s.Sx * kphi * kFy * 0.000001 * 1000;
  } else {
    return std::nullopt;
  }
  con.Print("Mr0 = %lf kNm\n", Mr0);
  if (SheetRecord* record = FinalRecord(con)) {
    bool plastic = shapeclass <= 2;
    record->checks.push_back({"Moment resistance without buckling",
                              plastic ? "Mr0 = φ Zx Fy (class 1 and 2)" : "Mr0 = φ Sx Fy (class 3)",
                              Fixed(plastic ? s.Zx : s.Sx) + " × 10^3 × " + Constant(kphi) + " × " +
                                  Constant(kFy) + " × 10^-6",
                              Fixed(Mr0) + " kNm", "", SheetVerdict::None, ""});
  }
  return Mr0;
}

UnbracedMoment UnbracedMomentResistance(Console& con, const Section& s, double w2,
                                        double Lb, double Mr0, double Mr,
                                        const char* heading) {
  con.Line(heading);
  // Iy, J and Cw from table units to mm4 and mm6; the result from N mm to kNm.
  double A = ((w2 * kPI) / Lb) * 0.000001;
  double B = ((((kG * kE) * s.Iy) * 1000000) * s.J) * 1000;
  double warping = (kE * kPI) / Lb;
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
  if (SheetRecord* record = FinalRecord(con)) RecordUnbraced(*record, s, w2, Lb, Mr0, Mu, Mr);
  return UnbracedMoment{Mu, Mr};
}

}  // namespace quelt
