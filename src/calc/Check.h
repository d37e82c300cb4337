#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <initializer_list>
#include <vector>

namespace quelt {

// What a calculation found, as numbers: the chosen section's checks, each
// with the values its formula is worked out from, its result and its
// verdict. The report prints the same values as it works them out; the
// sheet writes them its own way.

/// Each kind of check a calculation makes, with the values it holds in
/// order (the result last but for the limits after it).
enum class CheckKind {
  FlangeClass,  // b, t, (b/2)/t, the limit of its class (class 3's for class 4), the class
  WebClass,     // h, w, h/w, the limit, the class
  Slenderness,  // K, L, Iy, A, K L / ry: a column's, about y
  SlendernessY,  // K, L, Iy, A, K L / ry
  SlendernessX,  // K, L, Ix, A, K L / rx
  EulerStress,   // π, E, K L / r, Fe
  EulerStressX,  // π, E, K L / rx, Fex
  EulerStressY,  // π, E, K L / ry, Fey
  TorsionalStress,  // π, E, Cw, K, L, G, J, A, Ix, Iy, Fez
  LeastStress,      // Fex, Fey, Fez, Fe
  ResistanceCr,     // φ, A, Fy, n, Fe, Cr
  ResistanceCrx,    // as ResistanceCr
  ResistanceCry,    // as ResistanceCr
  ResistanceEffective,  // φ, A_e, Fy, n, Fe, Cr
  EffectiveFlange,      // t, the flange limit, b/2, b_e
  EffectiveWeb,         // w, the web limit, h, h_e
  EffectiveArea,        // A, b/2, b_e, t, h, h_e, w, A_e
  SquashLoad,           // φ, A, Fy, Cr0
  AxialLoad,            // Cf, Cr, Cf/Cr
  Moment,               // Mf, Mr, Mf/Mr
  Shear,                // Vf, Vr, Vf/Vr
  ShearReported,        // φ, Fy, d, w, Vr
  WebShearSlenderness,  // h, w, h/w, the yield limit, the inelastic limit
  ShearStress,          // Fy, kv, h/w, Fs
  WebShearResistance,   // φ, d, w, Fs, Vr
  MomentWithoutBuckling,  // Zx or Sx, φ, Fy, Mr0
  BucklingLength,         // K, L, Lb
  CriticalMoment,         // ω2, π, Lb, E, Iy, G, J, Cw, Mu
  UnbracedMoment,         // Mr0, φ, Mu, Mr
  MomentGradient,         // Mmax, Ma, Mb, Mc, ω2, the formula's value, the cap
  Amplification,          // ω1, Cf, π, E, Ix, L, U1
  CrossSection,           // Cf, Cr0, U1, Mf, Mr0, ratio
  OverallMember,          // Cf, Crx, U1, Mf, Mr0, ratio
  LateralTorsional,       // Cf, Cr, U1, Mf, Mr, ratio
  AdditionalMoment,       // Mf, Mr, Mf/Mr
  // A beam given by its loads. The forms of the factored effects name the
  // combination that gives them (Combination); those of a deflection the
  // span (kSimpleSpan, kCantilever).
  FactoredLoads,      // wD with self-weight, self-weight, wL, PD, PL, w and P factored for Mf
  FactoredMoment,     // Mf
  FactoredShear,      // Vf
  ContinuousSupport,  // Mr0, Mr: no lateral-torsional buckling
  DeflectionLive,     // L, I, wD, wL, PD, PL (no dead load here), a, E, x, Δ, N, the limit
  DeflectionTotal,    // as DeflectionLive
};

/// What a check found: None for a value that is worked out, not checked.
enum class Verdict { None, Ok, Fail };

/// The verdict of a check that passes when `passes`.
inline Verdict VerdictOf(bool passes) { return passes ? Verdict::Ok : Verdict::Fail; }

struct Check {
  CheckKind kind;
  Verdict verdict = Verdict::None;
  // Which of the kind's forms the calculation took, where it has more than
  // one: the branch of a formula, the rule of a limit, the class of an
  // interaction. Each kind's writer says what its forms are.
  int form = 0;
  std::array<double, 12> values{};  // in the order the kind lists them
};

/// The first N values of `c`, to be bound to names:
/// `auto [K, L, I, A, ratio] = ValuesOf<5>(c);`
template <std::size_t N>
std::array<double, N> ValuesOf(const Check& c) {
  static_assert(N <= std::tuple_size<decltype(c.values)>::value, "a check holds 12 values");
  std::array<double, N> first{};
  std::copy_n(c.values.begin(), N, first.begin());
  return first;
}

/// The checks of one evaluation, in the order the report prints them.
using CheckList = std::vector<Check>;

/// Adds a check to `checks`, where the evaluation keeps them (the final
/// block's); nothing where it does not (a row of a sweep).
inline void Note(CheckList* checks, CheckKind kind, Verdict verdict,
                 std::initializer_list<double> values, int form = 0) {
  if (!checks) return;
  Check c{kind, verdict, form, {}};
  std::copy_n(values.begin(), std::min(values.size(), c.values.size()), c.values.begin());
  checks->push_back(c);
}

}  // namespace quelt
