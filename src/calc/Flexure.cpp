#include "calc/Flexure.h"

#include <cmath>
#include <string>
#include <utility>

#include "calc/Constants.h"
#include "sheet/SheetRecord.h"

namespace quelt {

namespace {

// A moment squared, as the sheet writes it: a negative one in brackets.
std::string Squared(double M) { return M < 0 ? "(" + Fixed(M) + ")²" : Fixed(M) + "²"; }

// The calculation sheet's answers of w2 and its line, the first of the
// calculation, as the report prints it before the search: `computed` is
// the formula's value, `w2` the one taken (at most `w2max`).
void RecordMomentGradient(SheetRecord& record, double Mmax, double Ma, double Mb, double Mc,
                          double computed, double w2, double w2max) {
  record.inputs.push_back({"Mmax", Fixed(Mmax), "kNm", "maximum moment"});
  record.inputs.push_back({"Ma", Fixed(Ma), "kNm", "moment at 1/4 of the unbraced segment"});
  record.inputs.push_back({"Mb", Fixed(Mb), "kNm", "moment at 2/4 of the unbraced segment"});
  record.inputs.push_back({"Mc", Fixed(Mc), "kNm", "moment at 3/4 of the unbraced segment"});
  std::string symbols = "ω2 = 4 Mmax / √(Mmax² + 4 Ma² + 7 Mb² + 4 Mc²)";
  if (!std::isinf(w2max)) symbols += ", at most " + Constant(w2max);
  std::string limit;
  if (computed > 2.5) {
    limit = w2 < computed ? "above 2.5 (WARNING W2 > 2.5): taken as " + Constant(w2max)
                          : "above 2.5 (WARNING W2 > 2.5): used as computed";
  }
  record.checks.push_back({"Moment gradient factor", symbols,
                           "4 × " + Fixed(Mmax) + " / √(" + Squared(Mmax) + " + 4 × " +
                               Squared(Ma) + " + 7 × " + Squared(Mb) + " + 4 × " + Squared(Mc) +
                               ")",
                           Fixed(w2), limit, SheetVerdict::None, ""});
}

void RecordUnbraced(SheetRecord& record, const Section& s, double w2, double Lb, double Mr0,
                    double Mu, double Mr, double PI) {
  record.checks.push_back(
      {"Critical elastic moment", "Mu = (ω2 π / Lb) √(E Iy G J + (π E / Lb)² Iy Cw)",
       "(" + Fixed(w2) + " × " + Constant(PI) + " / " + Fixed(Lb) + ") × √(" + Constant(kE) +
           " × " + Fixed(s.Iy) + " × 10^6 × " + Constant(kG) + " × " + Fixed(s.J) + " × 10^3 + (" +
           Constant(PI) + " × " + Constant(kE) + " / " + Fixed(Lb) + ")² × " + Fixed(s.Iy) +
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

// The calculation sheet's lines of the web's shear branch, Fs and Vr, the
// branch taken as WebShearResistance takes it.
void RecordWebShear(SheetRecord& record, const Section& s, double Fy, double kv, double hw,
                    double yieldlimit, double inelasticlimit, double Fs, double Vr) {
  SheetCheck branch{
      "Web slenderness in shear", "h / w", Fixed(s.h) + " / " + Fixed(s.w), Fixed(hw), "",
      SheetVerdict::None,         ""};
  SheetCheck stress{"Shear stress", "", "", Fixed(Fs) + " MPa", "", SheetVerdict::None, ""};
  if (hw <= yieldlimit) {
    branch.limit = "≤ " + Fixed(yieldlimit) + " = 439 √(kv / Fy): the web yields";
    stress.symbols = "Fs = 0.66 Fy";
    stress.numbers = "0.66 × " + Constant(Fy);
  } else if (hw <= inelasticlimit) {
    branch.limit = "above " + Fixed(yieldlimit) + ", at most " + Fixed(inelasticlimit) +
                   " = 621 √(kv / Fy): inelastic buckling";
    stress.symbols = "Fs = 290 √(Fy kv) / (h / w)";
    stress.numbers = "290 × √(" + Constant(Fy) + " × " + Constant(kv) + ") / " + Fixed(hw);
  } else {
    branch.limit = "> " + Fixed(inelasticlimit) + " = 621 √(kv / Fy): elastic buckling";
    stress.symbols = "Fs = 180000 kv / (h / w)²";
    stress.numbers = "180000 × " + Constant(kv) + " / " + Fixed(hw) + "²";
  }
  record.checks.push_back(std::move(branch));
  record.checks.push_back(std::move(stress));
  record.checks.push_back(
      {"Shear resistance", "Vr = φ Aw Fs, Aw = d w (unstiffened web, kv 5.34)",
       Constant(kphi) + " × " + Fixed(s.d) + " × " + Fixed(s.w) + " × " + Fixed(Fs) + " × 0.001",
       Fixed(Vr) + " kN", "", SheetVerdict::None, ""});
}

}  // namespace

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
  if (SheetRecord* record = con.sheet()) {
    RecordMomentGradient(*record, m.Mmax, m.Ma, m.Mb, m.Mc, g.computed, g.w2, w2max);
  }
  return g.w2;
}

double ShearResistance(Console& con, const Section& s, double Fy, std::string_view heading) {
  con.Line(heading);
  // phi * 0.66 Fy * d * w in N, converted to kN. The factor is multiplied
  // left to right: at 350 MPa one ulp above 0.2079.
  double shear = kphi * 0.66 * 0.001 * Fy;
  double Vr = (s.d * shear) * s.w;
  con.Print("Assuming unstiffened webs Vr = %lf kN\n", Vr);
  if (SheetRecord* record = FinalRecord(con)) {
    record->checks.push_back({"Shear resistance", "Vr = φ 0.66 Fy d w (unstiffened web)",
                              Constant(kphi) + " × 0.66 × 0.001 × " + Constant(Fy) + " × " +
                                  Fixed(s.d) + " × " + Fixed(s.w),
                              Fixed(Vr) + " kN", "no shear demand is checked", SheetVerdict::None,
                              ""});
  }
  return Vr;
}

double WebShearResistance(Console& con, const Section& s, double Fy, std::string_view heading) {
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
  if (SheetRecord* record = FinalRecord(con)) {
    RecordWebShear(*record, s, Fy, kv, hw, yieldlimit, inelasticlimit, Fs, Vr);
  }
  return Vr;
}

std::optional<double> SectionMomentResistance(Console& con, const Section& s,
                                              int shapeclass, double Fy, std::string_view heading) {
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
  if (SheetRecord* record = FinalRecord(con)) {
    bool plastic = shapeclass <= 2;
    record->checks.push_back({"Moment resistance without buckling",
                              plastic ? "Mr0 = φ Zx Fy (class 1 and 2)" : "Mr0 = φ Sx Fy (class 3)",
                              Fixed(plastic ? s.Zx : s.Sx) + " × 10^3 × " + Constant(kphi) + " × " +
                                  Constant(Fy) + " × 10^-6",
                              Fixed(Mr0) + " kNm", "", SheetVerdict::None, ""});
  }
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
                                        std::string_view heading) {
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
  if (SheetRecord* record = FinalRecord(con)) RecordUnbraced(*record, s, w2, Lb, Mr0, Mu, Mr, PI);
  return UnbracedMoment{Mu, Mr};
}

}  // namespace quelt
