#pragma once

#include <optional>

#include "calc/Check.h"
#include "catalogue/Sections.h"
#include "console/Console.h"

namespace quelt {

// A beam given by its specified (unfactored) loads: the statics of its span
// in closed form, the factored effects of the combinations of dead and live
// load, and its deflections under the specified loads.

enum class Span { Simple, Cantilever };  // both ends on supports; fixed at one end, free at the other

/// The deflection limits as span ratios: Δ live ≤ L/live, Δ total ≤ L/total
/// (a cantilever's on twice its length).
struct DeflectionLimits {
  int live = 360;
  int total = 240;
};

/// What a run brings to a beam given by its loads: whether the menu asks
/// the loads, and the limits of every beam whose row names none.
struct LoadSettings {
  bool asked = false;  // --loads
  DeflectionLimits limits;
};

struct BeamLoads {  // the specified loads of one beam
  Span span = Span::Simple;
  double wD = 0, wL = 0;         // uniform dead and live loads, kN/m
  double PD = 0, PL = 0;         // point loads, kN
  std::optional<double> a;       // mm from the left support; none: midspan (a cantilever's: its free end)
  std::optional<double> Lb;      // mm; none: the span; 0: continuous lateral support
  DeflectionLimits limits;
  bool selfweight = true;        // each section's own weight added to wD
};

/// The section's own weight, kN/m: mass × g / 1000.
double SelfWeight(const Section& s);

struct SpanLoads {  // one set of loads on the span: uniform kN/m, point kN
  double w = 0, P = 0;
};

struct Statics {  // the effects of one set of loads
  double M = 0;                  // the largest moment, kNm
  double V = 0;                  // the largest shear, kN
  double Ma = 0, Mb = 0, Mc = 0;  // at the quarter points of the span, kNm
};

/// The largest moment and shear of `loads` on a span of `L` mm, and the
/// moments at its quarter points (a cantilever's from its free end).
Statics StaticsOf(Span span, double L, double a, const SpanLoads& loads);

/// The moment of `loads` at `x` mm from the left support of a simple span
/// (a cantilever's: from its support), kNm.
double MomentAt(Span span, double L, double a, const SpanLoads& loads, double x);

/// The two combinations of dead and live load taken.
enum class Combination { D14, D125L15 };
/// "1.4 D" or "1.25 D + 1.5 L".
const char* CombinationName(Combination c);
/// The factored loads of `c` from the dead loads `D` and the live loads `Lv`.
SpanLoads Factored(Combination c, const SpanLoads& D, const SpanLoads& Lv);

struct Effect {  // one factored effect, the larger over the combinations
  double value = 0;
  Combination combination = Combination::D14;
};

struct FactoredEffects {  // of one row, its self-weight in the dead load
  SpanLoads D, Lv;  // the specified dead (self-weight included) and live loads
  Effect Mf, Vf, Mmax, Ma, Mb, Mc;
  SpanLoads loads;  // the factored loads of the combination that gives Mf
};

/// The factored effects of `loads` with `wself` kN/m of self-weight on a
/// span of `L` mm.
FactoredEffects FactoredEffectsOf(const BeamLoads& loads, double L, double wself);

/// The point loads' place from the left support, mm: `a`, or midspan.
double PointAt(const BeamLoads& loads, double L);

struct Deflection {  // under one set of specified loads
  double delta = 0;  // the largest deflection, mm
  double x = 0;      // where it is, mm from the left support (a cantilever's: its free end)
};

/// The largest deflection of `loads` (kN/m, kN) on a span of `L` mm with the
/// point load at `a`, for `I` mm⁴: where the slope of the exact elastic curve
/// is zero, found by bisection to 1e-9 of the span; a cantilever's at its
/// free end.
Deflection DeflectionOf(Span span, double L, double a, const SpanLoads& loads, double I);

/// The closed forms the bisection is checked against, mm: a uniform load
/// 5wL⁴/(384EI), a point load at b from the nearer support
/// P b (L² − b²)^(3/2) / (9√3 E I L); a cantilever's wL⁴/(8EI) + PL³/(3EI).
double UniformDeflection(double w, double L, double I);
double PointDeflection(double P, double L, double b, double I);
double CantileverDeflection(const SpanLoads& loads, double L, double I);

// The forms of a deflection check: live or total load, on a simple span or
// a cantilever.
constexpr int kSimpleSpan = 0, kCantilever = 1;

struct DeflectionCheck {
  double delta, limit;  // mm
  bool passes;
};

/// Prints and notes the factored loads, Mf and Vf of a row, as it is checked
/// under them.
void PrintFactoredEffects(Console& con, const BeamLoads& loads, double wself,
                          const FactoredEffects& f, CheckList* checks);

/// Prints and notes both deflection checks of section `s`: live, then
/// total. Returns them in that order.
struct DeflectionChecks {
  DeflectionCheck live, total;
};
DeflectionChecks CheckDeflections(Console& con, const Section& s, const BeamLoads& loads,
                                  double L, const FactoredEffects& f, CheckList* checks);

}  // namespace quelt
