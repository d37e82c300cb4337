/*
 * Turns one design check into one row of the calculation sheet: a name, a formula in symbols, the
 * same formula with its numbers, a result and a limit. LineOf hands the check to Unchecked, which
 * picks a row builder by the check's kind; the builder unpacks the stored values by position,
 * formats them, and LineOf then adds the verdict. Results and ratios are printed as the check
 * holds them, not worked out again, so text and calculation have to be changed together.
 * ReferenceOf works apart from the rows and names the clause or README entry behind a check.
 */
#include "sheet/SheetChecks.h"

#include <cmath>
#include <string>

#include "calc/Loads.h"

namespace quelt {

namespace {

using std::string;

// The sheet's texts of a quantity, of a constant of a formula, of a ratio
// or an effective length factor, and of a quantity with its unit.
string F(double value) { return Quantity(value); }
string C(double value) { return Quantity(value); }
string R(double value) { return Ratio(value); }
string U(double value, const char* unit) { return WithUnit(Quantity(value), unit); }

// A moment squared, as the sheet writes it: a negative one in brackets.
string Squared(double M) { return M < 0 ? "(" + F(M) + ")²" : F(M) + "²"; }

// The verdict starts as None because the builders do not judge; LineOf sets it afterwards. An
// empty limit marks a row that states a value without comparing it to anything.
SheetCheck Line(string name, string symbols, string numbers, string result, string limit = "") {
  return SheetCheck{std::move(name), std::move(symbols), std::move(numbers), std::move(result),
                    std::move(limit), Verdict::None, ""};
}

SheetCheck ElementLine(const Check& c) {
  // The bindings name the values by position, so their order must match the order in which the
  // check was filled; swapping two compiles and prints wrong numbers. The class travels among the
  // doubles and is cast back to an integer here.
  auto [a, b, ratio, limit, elementclass] = ValuesOf<5>(c);
  int k = static_cast<int>(elementclass);
  bool flange = c.kind == CheckKind::FlangeClass;
  // Classes 1 to 3 are reached by staying within a limit, class 4 by exceeding one, hence the
  // change of sign at 4.
  string limittext = (k < 4 ? "≤ " : "> ") + F(limit) + ": class " + std::to_string(k);
  if (c.form == kCarriedOnEffectiveArea) limittext += ", carried on the effective area";
  if (flange) {
    // The stored flange width is the full one, so the text halves it: 200 wide and 10 thick reads
    // as (200 / 2) / 10, for a ratio of 10.
    return Line("Flange class", "(b / 2) / t", "(" + F(a) + " / 2) / " + F(b), F(ratio),
                limittext);
  }
  return Line("Web class", "h / w", F(a) + " / " + F(b), F(ratio), limittext);
}

SheetCheck SlendernessLine(const Check& c) {
  auto [K, L, I, A, ratio] = ValuesOf<5>(c);
  const char* name = c.kind == CheckKind::Slenderness    ? "Slenderness"
                     : c.kind == CheckKind::SlendernessY ? "Slenderness about y"
                                                         : "Slenderness about x";
  const char* I_ = c.kind == CheckKind::SlendernessX ? "Ix" : "Iy";
  // Form 1 includes 200 itself; the other forms exclude it, so a ratio of exactly 200 reads
  // differently under the two.
  return Line(name, string("K L / r, r = √(") + I_ + " × 10^6 / A)",
              R(K) + " × " + F(L) + " / √(" + F(I) + " × 10^6 / " + F(A) + ")", F(ratio),
              c.form == 1 ? "≤ 200" : "< 200");
}

SheetCheck EulerLine(const Check& c) {
  // The third value is the finished K L / r, not one of its parts. With E = 200000 MPa and a ratio
  // of 100, Fe = π² × 200000 / 100² = 197.4 MPa.
  auto [PI, E, ratio, Fe] = ValuesOf<4>(c);
  const char* name = c.kind == CheckKind::EulerStress    ? "Elastic buckling stress"
                     : c.kind == CheckKind::EulerStressX ? "Elastic buckling stress about x"
                                                         : "Elastic buckling stress about y";
  const char* symbols = c.kind == CheckKind::EulerStress    ? "Fe = π² E / (K L / r)²"
                        : c.kind == CheckKind::EulerStressX ? "Fex = π² E / (K L / rx)²"
                                                            : "Fey = π² E / (K L / ry)²";
  return Line(name, symbols, C(PI) + "² × " + C(E) + " / " + F(ratio) + "²", U(Fe, "MPa"));
}

SheetCheck TorsionalLine(const Check& c) {
  // Cw is held in 10^9 mm⁶, J in 10^3 mm⁴ and the inertias in 10^6 mm⁴; the powers in the text
  // bring them to millimetres so that the result is in MPa. The r0² used has no term for a shear
  // centre away from the centroid, so it suits doubly symmetric sections.
  auto [PI, E, Cw, K, L, G, J, A, Ix, Iy, Fez] = ValuesOf<11>(c);
  return Line("Torsional buckling stress",
              "Fez = (π² E Cw / (K L)² + G J) / (A r0²), r0² = Ix / A + Iy / A",
              "(" + C(PI) + "² × " + C(E) + " × " + F(Cw) + " × 10^9 / (" + R(K) + " × " + F(L) +
                  ")² + " + C(G) + " × " + F(J) + " × 10^3) / (" + F(A) + " × (" + F(Ix) +
                  " × 10^6 / " + F(A) + " + " + F(Iy) + " × 10^6 / " + F(A) + "))",
              U(Fez, "MPa"));
}

SheetCheck LeastStressLine(const Check& c) {
  auto [Fex, Fey, Fez, Fe] = ValuesOf<4>(c);
  // The form says which stress is the least: 0 for Fex, 1 for Fey, otherwise Fez. The three are
  // not compared here, so the form must agree with the values.
  const char* governs = c.form == 0 ? "Fex" : c.form == 1 ? "Fey" : "Fez";
  return Line("Elastic buckling stress", "Fe = the least of Fex, Fey and Fez",
              "least of " + F(Fex) + ", " + F(Fey) + " and " + F(Fez),
              U(Fe, "MPa") + " (" + governs + " governs)");
}

SheetCheck ResistanceLine(const Check& c) {
  // Under ResistanceEffective the second value is the effective area; the symbol chosen below has
  // to follow it.
  auto [phi, A, Fy, n, Fe, Cr] = ValuesOf<6>(c);
  const char* name = c.kind == CheckKind::ResistanceCrx   ? "Compressive resistance Crx"
                     : c.kind == CheckKind::ResistanceCry ? "Compressive resistance Cry"
                     : c.kind == CheckKind::ResistanceCr
                         ? "Compressive resistance Cr"
                         : "Compressive resistance on the effective area";
  const char* area = c.kind == CheckKind::ResistanceEffective ? "A_e" : "A";
  // The symbols use the power −1/n while the numbers divide by the power 1/n, which is the same
  // thing. The exponent 2n is printed worked out, so n = 1.34 shows as 2.68. The factor 0.001
  // turns newtons into kilonewtons.
  return Line(name,
              string("Cr = φ ") + area + " Fy (1 + λ^2n)^(−1/n), λ = √(Fy / Fe), n = " + C(n),
              C(phi) + " × " + F(A) + " × " + C(Fy) + " × 0.001 / (1 + λ^" + C(n + n) + ")^(1/" +
                  C(n) + "), λ = √(" + C(Fy) + " / " + F(Fe) + ")",
              U(Cr, "kN"));
}

SheetCheck EffectiveLine(const Check& c) {
  if (c.kind == CheckKind::EffectiveFlange) {
    // The second value already holds 200 / √Fy. At Fy = 400 it is 10, so t = 12 gives 120 mm; with
    // b / 2 = 150 that stands, with b / 2 = 100 the outstand is 100.
    auto [t, limit, half, be] = ValuesOf<4>(c);
    return Line("Effective flange outstand", "b_e = t × 200 / √Fy, at most b / 2",
                F(t) + " × " + F(limit) + ", at most " + F(half), U(be, "mm"));
  }
  if (c.kind == CheckKind::EffectiveWeb) {
    // Here the second value holds 670 / √Fy: 33.5 at Fy = 400, so a web with w = 10 keeps 335 mm
    // of its depth, or all of h if that is less.
    auto [w, limit, h, he] = ValuesOf<4>(c);
    return Line("Effective web depth", "h_e = w × 670 / √Fy, at most h",
                F(w) + " × " + F(limit) + ", at most " + F(h), U(he, "mm"));
  }
  // The factor 4 counts the outstands, two on each of two flanges. With A = 10000, b / 2 = 150,
  // b_e = 120, t = 12, h = 400, h_e = 335 and w = 10, the area is 10000 − 1440 − 650 = 7910 mm².
  auto [A, half, be, t, h, he, w, Ae] = ValuesOf<8>(c);
  return Line("Effective area", "A_e = A − 4 (b / 2 − b_e) t − (h − h_e) w",
              F(A) + " − 4 × (" + F(half) + " − " + F(be) + ") × " + F(t) + " − (" + F(h) +
                  " − " + F(he) + ") × " + F(w),
              U(Ae, "mm²"));
}

SheetCheck DemandLine(const Check& c) {
  auto [demand, resistance, ratio] = ValuesOf<3>(c);
  const char* name = c.kind == CheckKind::AxialLoad ? "Axial load"
                     : c.kind == CheckKind::Moment  ? "Moment"
                                                    : "Shear";
  const char* symbols = c.kind == CheckKind::AxialLoad ? "Cf / Cr"
                        : c.kind == CheckKind::Moment  ? "Mf / Mr"
                                                       : "Vf / Vr";
  const char* above = c.kind == CheckKind::AxialLoad ? "< 1 (Cr above Cf)" : "< 1 (Mr above Mf)";
  // A ratio of exactly 1 meets "≤ 1" but not "< 1", so the form has to tell which rule the check
  // was judged by.
  return Line(name, symbols, F(demand) + " / " + F(resistance), R(ratio),
              c.form == kBelowOne ? above : "≤ 1");
}

SheetCheck ShearLine(const Check& c) {
  switch (c.kind) {
    // The braces around the cases are needed: C++ does not let a later case label jump past
    // initialised bindings in the same scope. With φ = 0.9, Fy = 350, d = 300 and w = 10 this row
    // gives 623.7 kN.
    case CheckKind::ShearReported: {
      auto [phi, Fy, d, w, Vr] = ValuesOf<5>(c);
      return Line("Shear resistance", "Vr = φ 0.66 Fy d w (unstiffened web)",
                  C(phi) + " × 0.66 × 0.001 × " + C(Fy) + " × " + F(d) + " × " + F(w),
                  U(Vr, "kN"), "no shear demand is checked");
    }
    case CheckKind::WebShearSlenderness: {
      auto [h, w, hw, yieldlimit, inelasticlimit] = ValuesOf<5>(c);
      // The form, not a comparison here, selects the range. With kv = 5.34 and Fy = 350 the limits
      // are 54.2 and 76.7, so h / w = 60 falls in the inelastic range.
      string limit =
          c.form == kWebYields
              ? "≤ " + F(yieldlimit) + " = 439 √(kv / Fy): the web yields"
          : c.form == kWebBucklesInelastically
              ? "above " + F(yieldlimit) + ", at most " + F(inelasticlimit) +
                    " = 621 √(kv / Fy): inelastic buckling"
              : "> " + F(inelasticlimit) + " = 621 √(kv / Fy): elastic buckling";
      return Line("Web slenderness in shear", "h / w", F(h) + " / " + F(w), F(hw), limit);
    }
    case CheckKind::ShearStress: {
      // This form must be the one used for the web slenderness row, or the two rows contradict
      // each other. The three formulas nearly meet at the limits: for Fy = 350 and kv = 5.34 the
      // first two both give about 231 MPa at h / w = 54.2, the last two about 163 MPa at 76.7.
      auto [Fy, kv, hw, Fs] = ValuesOf<4>(c);
      if (c.form == kWebYields) {
        return Line("Shear stress", "Fs = 0.66 Fy", "0.66 × " + C(Fy), U(Fs, "MPa"));
      }
      if (c.form == kWebBucklesInelastically) {
        return Line("Shear stress", "Fs = 290 √(Fy kv) / (h / w)",
                    "290 × √(" + C(Fy) + " × " + C(kv) + ") / " + F(hw), U(Fs, "MPa"));
      }
      return Line("Shear stress", "Fs = 180000 kv / (h / w)²",
                  "180000 × " + C(kv) + " / " + F(hw) + "²", U(Fs, "MPa"));
    }
    default:
      break;
  }
  // WebShearResistance arrives here through the default branch. Fs is the stress from the row
  // above it in the calculation, and 0.001 again gives kilonewtons.
  auto [phi, d, w, Fs, Vr] = ValuesOf<5>(c);
  return Line("Shear resistance", "Vr = φ Aw Fs, Aw = d w (unstiffened web, kv 5.34)",
              C(phi) + " × " + F(d) + " × " + F(w) + " × " + F(Fs) + " × 0.001", U(Vr, "kN"));
}

SheetCheck MomentGradientLine(const Check& c) {
  // Both the factor used (w2) and the one the formula gave (computed) are stored, so the row can
  // tell whether the cap took effect. Moments of 100, 50, 0 and −50 give 400 / √30000 = 2.31; the
  // squares make the signs irrelevant.
  auto [Mmax, Ma, Mb, Mc, w2, computed, w2max] = ValuesOf<7>(c);
  string symbols = "ω2 = 4 Mmax / √(Mmax² + 4 Ma² + 7 Mb² + 4 Mc²)";
  // An infinite w2max stands for no cap, and must not be printed as a number.
  if (!std::isinf(w2max)) symbols += ", at most " + C(w2max);
  string limit;
  // ReadmeRow tests the same number as c.values[5] against the same 2.5, so a change to the
  // threshold or to the order of the values has to be made in both places. A computed 2.7 with a
  // cap of 2.5 reads as taken at 2.5.
  if (computed > 2.5) {
    limit = w2 < computed ? "above 2.5 (WARNING W2 > 2.5): taken as " + C(w2max)
                          : "above 2.5 (WARNING W2 > 2.5): used as computed";
  }
  return Line("Moment gradient factor", symbols,
              "4 × " + F(Mmax) + " / √(" + Squared(Mmax) + " + 4 × " + Squared(Ma) + " + 7 × " +
                  Squared(Mb) + " + 4 × " + Squared(Mc) + ")",
              F(w2), limit);
}

SheetCheck FlexureLine(const Check& c) {
  switch (c.kind) {
    case CheckKind::MomentWithoutBuckling: {
      // The first value is Zx for the plastic form and Sx otherwise, in 10^3 mm³; 10^-6 turns N·mm
      // into kNm. A modulus of 1000 with φ = 0.9 and Fy = 350 gives 315 kNm.
      auto [modulus, phi, Fy, Mr0] = ValuesOf<4>(c);
      bool plastic = c.form == kPlastic;
      return Line("Moment resistance without buckling",
                  plastic ? "Mr0 = φ Zx Fy (class 1 and 2)" : "Mr0 = φ Sx Fy (class 3)",
                  F(modulus) + " × 10^3 × " + C(phi) + " × " + C(Fy) + " × 10^-6",
                  U(Mr0, "kNm"));
    }
    case CheckKind::BucklingLength: {
      auto [K, L, Lb] = ValuesOf<3>(c);
      return Line("Length for lateral-torsional buckling", "Lb = K L", R(K) + " × " + F(L),
                  U(Lb, "mm"));
    }
    case CheckKind::CriticalMoment: {
      // Iy, J and Cw carry the same powers of ten as in TorsionalLine. The formula divides by Lb,
      // so it has no value at Lb = 0; that case has its own row, ContinuousSupport.
      auto [w2, PI, Lb, E, Iy, G, J, Cw, Mu] = ValuesOf<9>(c);
      return Line("Critical elastic moment", "Mu = (ω2 π / Lb) √(E Iy G J + (π E / Lb)² Iy Cw)",
                  "(" + F(w2) + " × " + C(PI) + " / " + F(Lb) + ") × √(" + C(E) + " × " + F(Iy) +
                      " × 10^6 × " + C(G) + " × " + F(J) + " × 10^3 + (" + C(PI) + " × " + C(E) +
                      " / " + F(Lb) + ")² × " + F(Iy) + " × 10^6 × " + F(Cw) + " × 10^9) × 10^-6",
                  U(Mu, "kNm"));
    }
    case CheckKind::MomentGradient:
      return MomentGradientLine(c);
    default:
      break;
  }
  // UnbracedMoment ends up here. With Mr0 = 315 and φ = 0.9 the boundary is 0.67 × 315 / 0.9 =
  // 234.5. Mu = 200 is below it and gives 180; Mu = 700 gives 362.25 × 0.86 = 311.5; Mu = 1000
  // would give 326.7 and is held at Mr0, 315.
  auto [Mr0, phi, Mu, Mr] = ValuesOf<4>(c);
  bool inelastic = c.form == kInelastic;
  return Line("Moment resistance over the unbraced length",
              inelastic ? "Mu > 0.67 Mr0 / φ: Mr = 1.15 Mr0 (1 − 0.28 Mr0 / (φ Mu)), at most Mr0"
                        : "Mu ≤ 0.67 Mr0 / φ: Mr = φ Mu",
              inelastic ? "1.15 × " + F(Mr0) + " × (1 − 0.28 × " + F(Mr0) + " / (" + C(phi) +
                              " × " + F(Mu) + ")), at most " + F(Mr0)
                        : C(phi) + " × " + F(Mu),
              U(Mr, "kNm"));
}

// The amplification's forms: braced and at least 1, braced as computed, not
// braced.
SheetCheck AmplificationLine(const Check& c) {
  auto [w1, Cf, PI, E, Ix, L, U1] = ValuesOf<7>(c);
  // Form 2 leaves before Ce is written, since an unbraced frame's U1 does not depend on the other
  // values.
  if (c.form == 2) return Line("Amplification U1", "U1 = 1 (frame not braced)", "1", F(U1));
  string Ce = C(PI) + "² × " + C(E) + " × " + F(Ix) + " × 10^6 × 0.001 / " + F(L) + "²";
  // With E = 200000, Ix = 100 and L = 5000, Ce is about 7896 kN. For ω1 = 0.85 and Cf = 1000 the
  // quotient is 0.973: form 0 raises it to 1, form 1 keeps it.
  return Line("Amplification U1",
              string("U1 = ω1 / (1 − Cf / Ce), Ce = π² E Ix / L²") +
                  (c.form == 0 ? ", at least 1" : ""),
              F(w1) + " / (1 − " + F(Cf) + " / Ce), Ce = " + Ce, F(U1));
}

// An interaction's form is the class of the row: class 1 and 2 take 0.85
// on U1, class 4 fails.
SheetCheck InteractionLine(const Check& c) {
  auto [Cf, Cr, U1, Mf, M, ratio] = ValuesOf<6>(c);
  const char* name = c.kind == CheckKind::CrossSection    ? "Cross-sectional strength"
                     : c.kind == CheckKind::OverallMember ? "Overall member strength"
                                                          : "Lateral-torsional buckling strength";
  // M has to be the resistance this label names: Mr, reduced for buckling, only for the
  // lateral-torsional check, and Mr0 for the other two.
  const char* M_ = c.kind == CheckKind::LateralTorsional ? "Mr" : "Mr0";
  bool plastic = c.form <= 2;
  const char* factor = plastic ? "0.85 " : "";
  // The factor brings its own trailing space, so an empty one leaves no gap. For Cf / Cr = 0.25,
  // U1 = 1 and Mf / M = 0.5, class 2 gives 0.25 + 0.425 = 0.675 and class 3 gives 0.75.
  string symbols = string("Cf / Cr + ") + factor + "U1 Mf / " + M_;
  if (c.form == 4) symbols += " (class 4 fails)";
  return Line(name, symbols,
              F(Cf) + " / " + F(Cr) + " + " + factor + (plastic ? "× " : "") + F(U1) + " × " +
                  F(Mf) + " / " + F(M),
              R(ratio), "≤ 1");
}

// A beam given by its loads: its loads and factored effects, each with the
// combination that gives it, and its deflections under the specified loads.
const char* CombinationOf(const Check& c) {
  // The meaning of form depends on the kind of check. Call this only for the factored loads,
  // moment and shear, where it holds a Combination.
  return CombinationName(static_cast<Combination>(c.form));
}

// The loads as the report prints them: the live load's check takes the
// live loads alone, the total load's the dead (with the self-weight) and the
// live ones.
string LoadsOf(bool live, double dead, double imposed, const char* d, const char* l,
               const char* unit) {
  if (live) return string(l) + " = " + U(imposed, unit);
  return string(d) + " + " + l + " = " + F(dead) + " + " + U(imposed, unit);
}

SheetCheck DeflectionLine(const Check& c) {
  auto [L, I, wD, wL, PD, PL, a, E, x, delta, N, limit] = ValuesOf<12>(c);
  bool live = c.kind == CheckKind::DeflectionLive;
  const char* name = live ? "Deflection under live load" : "Deflection under total load";
  string loads = "w = " + LoadsOf(live, wD, wL, "wD", "wL", "kN/m") + ", P = " +
                 LoadsOf(live, PD, PL, "PD", "PL", "kN");
  string section = "I = " + F(I / 1000000) + " × 10^6 mm⁴, E = " + U(E, "MPa");
  // The limit's ratio stands with the formula, its length with the result.
  if (c.form == kCantilever) {
    // The cantilever's limit is twice L / N: for L = 3000 and N = 300 it is 20 mm. A load in kN/m
    // is the same number in N/mm, so w = 10 with E = 200000 and I = 10^8 mm⁴ bends the free end by
    // 5.06 mm.
    return Line(name,
                "Δ = w L⁴ / (8 E I) + P L³ / (3 E I), at the free end; Δ ≤ 2L / " + C(N),
                loads + ", L = " + U(L, "mm") + ", " + section, U(delta, "mm"),
                "≤ " + U(limit, "mm"));
  }
  // The greatest deflection need not be at midspan when a point load is off centre, hence the
  // point of zero slope. For the uniform load alone x = L / 2, and its term becomes the familiar 5
  // w L⁴ / (384 E I).
  return Line(name,
              "Δ where the slope of the elastic curve is zero: w x (L³ − 2 L x² + x³) / (24 E I) "
              "and the point loads' P b x (L² − b² − x²) / (6 E I L), b = L − a; Δ ≤ L / " +
                  C(N),
              loads + " at a, L = " + U(L, "mm") + ", " + section, U(delta, "mm"),
              "≤ " + U(limit, "mm"));
}

SheetCheck LoadsLine(const Check& c) {
  if (c.kind == CheckKind::FactoredLoads) {
    auto [wD, wself, wL, PD, PL, w, P] = ValuesOf<7>(c);
    return Line("Loads (specified, factored for Mf)",
                "wD (with self-weight " + U(wself, "kN/m") + "), wL, PD, PL; " + CombinationOf(c),
                "wD = " + U(wD, "kN/m") + ", wL = " + U(wL, "kN/m") + ", PD = " + U(PD, "kN") +
                    ", PL = " + U(PL, "kN"),
                "w = " + U(w, "kN/m") + ", P = " + U(P, "kN"));
  }
  if (c.kind == CheckKind::FactoredMoment) {
    // The numbers column stays empty because only the resulting moment is stored. The two
    // combinations are equal when L is a tenth of D: D = 100 and L = 5 give 140 against 132.5, so
    // 1.4 D governs.
    return Line("Factored moment",
                string("Mf, the larger of 1.4 D and 1.25 D + 1.5 L: ") + CombinationOf(c) +
                    " governs",
                "", U(c.values[0], "kNm"));
  }
  if (c.kind == CheckKind::FactoredShear) {
    return Line("Factored shear",
                string("Vf, the larger of 1.4 D and 1.25 D + 1.5 L: ") + CombinationOf(c) +
                    " governs",
                "", U(c.values[0], "kN"));
  }
  if (c.kind == CheckKind::ContinuousSupport) {
    auto [Mr0, Mr] = ValuesOf<2>(c);
    return Line("Moment resistance, continuous lateral support", "Lb = 0: Mr = Mr0", F(Mr0),
                U(Mr, "kNm"));
  }
  return DeflectionLine(c);
}

SheetCheck Unchecked(const Check& c) {
  // The switch has no default, so a compiler that checks enum switches can report a kind left out.
  // Such a kind would otherwise drop to the last row and be printed as an additional moment check.
  switch (c.kind) {
    case CheckKind::FlangeClass:
    case CheckKind::WebClass:
      return ElementLine(c);
    case CheckKind::Slenderness:
    case CheckKind::SlendernessY:
    case CheckKind::SlendernessX:
      return SlendernessLine(c);
    case CheckKind::EulerStress:
    case CheckKind::EulerStressX:
    case CheckKind::EulerStressY:
      return EulerLine(c);
    case CheckKind::TorsionalStress:
      return TorsionalLine(c);
    case CheckKind::LeastStress:
      return LeastStressLine(c);
    case CheckKind::ResistanceCr:
    case CheckKind::ResistanceCrx:
    case CheckKind::ResistanceCry:
    case CheckKind::ResistanceEffective:
      return ResistanceLine(c);
    case CheckKind::EffectiveFlange:
    case CheckKind::EffectiveWeb:
    case CheckKind::EffectiveArea:
      return EffectiveLine(c);
    case CheckKind::SquashLoad: {
      auto [phi, A, Fy, Cr0] = ValuesOf<4>(c);
      return Line("Cross-section axial resistance", "Cr0 = φ A Fy",
                  C(phi) + " × " + F(A) + " × " + C(Fy) + " × 0.001", U(Cr0, "kN"));
    }
    case CheckKind::AxialLoad:
    case CheckKind::Moment:
    case CheckKind::Shear:
      return DemandLine(c);
    case CheckKind::ShearReported:
    case CheckKind::WebShearSlenderness:
    case CheckKind::ShearStress:
    case CheckKind::WebShearResistance:
      return ShearLine(c);
    case CheckKind::MomentWithoutBuckling:
    case CheckKind::BucklingLength:
    case CheckKind::CriticalMoment:
    case CheckKind::UnbracedMoment:
    case CheckKind::MomentGradient:
      return FlexureLine(c);
    case CheckKind::Amplification:
      return AmplificationLine(c);
    case CheckKind::CrossSection:
    case CheckKind::OverallMember:
    case CheckKind::LateralTorsional:
      return InteractionLine(c);
    case CheckKind::FactoredLoads:
    case CheckKind::FactoredMoment:
    case CheckKind::FactoredShear:
    case CheckKind::ContinuousSupport:
    case CheckKind::DeflectionLive:
    case CheckKind::DeflectionTotal:
      return LoadsLine(c);
    case CheckKind::AdditionalMoment:
      break;
  }
  // Reached by AdditionalMoment, whose case only breaks out of the switch.
  auto [Mf, Mr, ratio] = ValuesOf<3>(c);
  return Line("Moment (additional check)", "Mf / Mr", F(Mf) + " / " + F(Mr), R(ratio), "≤ 1");
}

bool Any(CheckKind kind, std::initializer_list<CheckKind> kinds) {
  for (CheckKind k : kinds) {
    if (kind == k) return true;
  }
  return false;
}

// The clause of CSA S16-19 a check follows, where the check has one.
const char* Clause(DesignKind design, CheckKind kind, int shapeclass) {
  using K = CheckKind;
  // The design kind matters only for this pair: columns cite the table for axial compression, the
  // others the table for bending.
  if (Any(kind, {K::FlangeClass, K::WebClass})) {
    return design == DesignKind::Column ? "Table 1" : "Table 2";
  }
  if (Any(kind, {K::EffectiveFlange, K::EffectiveWeb, K::EffectiveArea, K::ResistanceEffective})) {
    return "13.3.4(a)";
  }
  if (Any(kind, {K::WebShearSlenderness, K::ShearStress, K::WebShearResistance, K::ShearReported,
                 K::Shear})) {
    return "13.4.1.1";
  }
  if (kind == K::MomentWithoutBuckling) return "13.5";
  if (Any(kind, {K::MomentGradient, K::CriticalMoment, K::UnbracedMoment, K::Moment,
                 K::AdditionalMoment})) {
    return "13.6";
  }
  if (Any(kind, {K::CrossSection, K::OverallMember, K::LateralTorsional})) {
    // The split at class 2 is the one InteractionLine makes for its 0.85. That function reads the
    // class from the check's form, this one from the final iteration, so the two must agree for
    // the clause to match the formula.
    return shapeclass <= 2 ? "13.8.2" : "13.8.3";
  }
  // An empty text, not a null pointer, means no clause; ReferenceOf relies on it when it builds a
  // string from the result.
  return "";
}

// Where this program's rule for a check differs from CSA S16-19: the row of
// the README's table that says how.
const char* ReadmeRow(DesignKind design, const Check& c) {
  using K = CheckKind;
  // A null result means the rule does not differ. The texts returned are titles a reader looks up
  // in the README, so they have to change along with its table.
  const K kind = c.kind;
  bool column = design == DesignKind::Column, beam = design == DesignKind::Beam;
  // ω2 differs only above 2.5, where the line holds the warning.
  if (kind == K::MomentGradient) return c.values[5] > 2.5 ? "ω2 above 2.5" : nullptr;
  if (column && kind == K::FlangeClass) return "Classification of columns; Class-3 flange limit";
  if (column && kind == K::WebClass) return "Classification of columns";
  if (beam && kind == K::FlangeClass) return "Class-3 flange limit";
  if (column && Any(kind, {K::EulerStress, K::LeastStress, K::ResistanceCr})) {
    return "Torsional buckling, deflection";
  }
  if (beam && Any(kind, {K::BucklingLength, K::CriticalMoment})) {
    return "Length for lateral-torsional buckling";
  }
  if (Any(kind, {K::ShearReported, K::WebShearResistance})) return "Shear";
  // Neither column nor beam leaves the beam-column, the design with separate slenderness checks
  // about each axis.
  if (!column && !beam && Any(kind, {K::SlendernessY, K::SlendernessX})) {
    return "Slenderness limit of beam-columns";
  }
  if (!column && !beam &&
      Any(kind, {K::Amplification, K::CrossSection, K::OverallMember, K::LateralTorsional})) {
    return "Beam-column moments and frames";
  }
  return nullptr;
}

}  // namespace

SheetCheck LineOf(const Check& c) {
  // The verdict is copied here, once for all kinds, so a new row builder needs no code for it.
  SheetCheck line = Unchecked(c);
  line.verdict = c.verdict;
  return line;
}

// Under this program's rules a check cites the clause that the standard's
// sheet cites for it, or says that the rule is the program's own and where
// the README says how it differs.
std::string ReferenceOf(const DesignResult& r, const Check& c) {
  const std::string clause = Clause(r.kind, c.kind, r.iteration.final.shapeclass);
  // Under this citation the clause is returned even if empty, so callers may get an empty text;
  // the other paths below always return some words.
  if (r.rules.citation == Citation::Clauses) return clause;
  const char* row = ReadmeRow(r.kind, c);
  if (!row) return clause.empty() ? "no clause of CSA S16-19 cited" : clause;
  const std::string from = clause.empty() ? "CSA S16-19, no clause cited" : clause;
  // A beam's BucklingLength has a README row but no clause, and so reads "program rule (differs
  // from CSA S16-19, no clause cited: see README, Length for lateral-torsional buckling)".
  return "program rule (differs from " + from + ": see README, " + row + ")";
}

}  // namespace quelt
