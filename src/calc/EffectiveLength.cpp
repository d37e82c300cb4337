#include "calc/EffectiveLength.h"

#include <cmath>
#include <optional>
#include <string>

#include "calc/Constants.h"

namespace quelt {

double EffectiveLengthFactor(double Ga, double Gb) {
  return (3 * Ga * Gb + 1.4 * (Ga + Gb) + 0.64) / (3 * Ga * Gb + 2 * (Ga + Gb) + 1.28);
}

double GroundedEffectiveLengthFactor(double Ga) {
  return (30 * Ga + 1.4 * (Ga + 10) + 0.64) / (30 * Ga + 2 * (Ga + 10) + 1.28);
}

namespace {

// The left side of the chart's equation at K, with x = pi / K:
// (Ga Gb / 4) x^2 + ((Ga + Gb) / 2) (1 - x / tan x) + 2 tan(x / 2) / x - 1.
// With one ratio infinite the equation is divided by it first, which leaves
// (G / 4) x^2 + (1 - x / tan x) / 2 with G the other ratio.
double ChartEquation(double Ga, double Gb, double K) {
  double x = kNearestPI / K;
  double sway = 1 - x / std::tan(x);
  if (std::isinf(Ga) || std::isinf(Gb)) {
    double G = std::isinf(Ga) ? Gb : Ga;
    return (G / 4) * (x * x) + sway / 2;
  }
  return ((Ga * Gb) / 4) * (x * x) + ((Ga + Gb) / 2) * sway + (2 * std::tan(x / 2)) / x - 1;
}

// The chart's equation and its slope in K at once, from the one tangent of
// x / 2: tan x = 2h / (1 - h^2), 1 / sin^2 x = (1 + h^2)^2 / (4 h^2) and
// 1 / cos^2 (x / 2) = 1 + h^2, with dx/dK = -x / K.
struct ChartValue {
  double f, slope;
};

ChartValue ChartEquationAndSlope(double Ga, double Gb, double K) {
  double x = kNearestPI / K;
  double h = std::tan(x / 2);
  double hh = h * h;
  double tanx = (2 * h) / (1 - hh);
  double sway = 1 - x / tanx;
  double dsway = x * ((1 + hh) * (1 + hh)) / (4 * hh) - 1 / tanx;
  double f = 0;
  double dfdx = 0;
  if (std::isinf(Ga) || std::isinf(Gb)) {
    double G = std::isinf(Ga) ? Gb : Ga;
    f = (G / 4) * (x * x) + sway / 2;
    dfdx = (G / 2) * x + dsway / 2;
  } else {
    f = ((Ga * Gb) / 4) * (x * x) + ((Ga + Gb) / 2) * sway + (2 * h) / x - 1;
    dfdx = ((Ga * Gb) / 2) * x + ((Ga + Gb) / 2) * dsway + (x * (1 + hh) - 2 * h) / (x * x);
  }
  return ChartValue{f, dfdx * (-x / K)};
}

// The closed form's K, where one ratio is infinite its limit, as the start.
double ClosedFormStart(double Ga, double Gb) {
  if (std::isinf(Ga) || std::isinf(Gb)) {
    double G = std::isinf(Ga) ? Gb : Ga;
    return (3 * G + 1.4) / (3 * G + 2);
  }
  return EffectiveLengthFactor(Ga, Gb);
}

// The root by Newton's method from the closed form, to the last digits a
// double holds; NaN where it does not settle inside (0.5, 1).
double NewtonRoot(double Ga, double Gb) {
  double K = ClosedFormStart(Ga, Gb);
  for (int i = 0; i < 12; ++i) {
    if (!(K > 0.5 && K < 1)) break;
    ChartValue v = ChartEquationAndSlope(Ga, Gb, K);
    double step = v.f / v.slope;
    K -= step;
    // Convergence is quadratic: after a step this small the root is good
    // to far below the 1e-13 that the halving asks of it.
    if (std::fabs(step) < 1e-10) return K;
  }
  return std::nan("");
}

}  // namespace

double AlignmentChartK(double Ga, double Gb) {
  // Two fixed ends and two pinned ends are the ends of the interval.
  if (Ga == 0 && Gb == 0) return 0.5;
  if (std::isinf(Ga) && std::isinf(Gb)) return 1.0;
  // The left side falls from +infinity near K = 0.5 to -infinity near K = 1:
  // halve the bracket until it is narrower than 1e-9, 29 halvings, and take
  // the middle of the last one. The root from Newton's method names that
  // last bracket at once, one of the 2^29 of width 2^-30 from 0.5, where it
  // lies well inside one. Where it lies within 1e-13 of a bracket's end, or
  // where Newton's method did not settle, only the equation itself can tell
  // each halving which side, as it always did.
  constexpr double kWidth = 1.0 / (1 << 30);
  double root = NewtonRoot(Ga, Gb);
  double cell = std::floor((root - 0.5) / kWidth);
  double lo = 0.5 + cell * kWidth;
  if (root - lo > 1e-13 && lo + kWidth - root > 1e-13) return lo + kWidth / 2;
  lo = 0.5;
  double hi = 1.0;
  while (hi - lo > 1e-9) {
    double mid = (lo + hi) / 2;
    if (ChartEquation(Ga, Gb, mid) > 0) {
      lo = mid;
    } else {
      hi = mid;
    }
  }
  return (lo + hi) / 2;
}

double GroundedAlignmentChartK(double Ga) { return AlignmentChartK(Ga, 10); }

const KFormula kClosedFormK{EffectiveLengthFactor, GroundedEffectiveLengthFactor};
const KFormula kAlignmentChartK{AlignmentChartK, GroundedAlignmentChartK};

double StiffnessRatio(double own, double adjoining) { return own / adjoining; }

namespace {

// K of a member pinned to the ground at one end and pinned at the other:
// the closed form's K of the grounded end (G 10) and a pinned end taken as
// G 100000. Both rule sets keep it, as no framing member refines it.
constexpr double kPinnedOnGroundK = 0.9812480497004696;

// Own term of the member being designed over the term of the member framing
// into that end. A member with an end that is not supported counts with 1.
double EndRatio(const RefineInput& in, double ownlength, int adjrow, int cown, int cadj) {
  double own = ((cown * 1000000) * in.sections[in.sectionselect].Iy) / ownlength;
  double adjoining = ((cadj * 1000000) * in.sections[adjrow].Ix) / in.Lu;
  return StiffnessRatio(own, adjoining);
}

// Cases of the column and beam-column designs, first match wins. This
// program takes the own stiffness over 3500 mm, whatever the member's length.
std::optional<FramedK> ColumnCases(const RefineInput& in, const AdjoiningRows& rows, int select2,
                                   int select3, bool beamcolumn) {
  double ownlength = in.stiffnesslength == StiffnessLength::MemberLength ? in.L : 3500;
  auto Gup = [&](int cadj, int cown = 2) {
    return EndRatio(in, ownlength, rows.input3, cown, cadj);
  };
  auto Glow = [&](int cadj, int cown = 2) {
    return EndRatio(in, ownlength, rows.input6, cown, cadj);
  };
  auto grounded = [&](double G) { return FramedK{10, G, in.Kformula.grounded(G), true}; };
  auto framed = [&](double Gl, double Gu) { return FramedK{Gl, Gu, in.Kformula.K(Gl, Gu)}; };
  const double none = std::nan("");
  int select = in.select;
  if (select == 1) return FramedK{none, none, 1.0};
  if (select == 2) return FramedK{none, none, kPinnedOnGroundK};
  if (select == 3 && select2 == 2) return grounded(Gup(2));
  if (select == 4 && select2 == 2) return framed(Glow(2), Gup(2));
  if (select == 3 && select2 == 1) return grounded(Gup(1));
  if (select == 4 && select2 == 1) return framed(Glow(1), Gup(1));
  if (beamcolumn && select == 4 && select3 == 1) return framed(Glow(1, 1), Gup(1, 1));
  return std::nullopt;
}

// Cases of the beam design: one column at both ends; a pinned end that is
// not on the ground takes G = 100000. Answers read 1 as NO and 2 as YES.
std::optional<double> BeamCases(const RefineInput& in, const AdjoiningRows& rows,
                                int select2, int select3) {
  if (in.select == 1) return 1.0;
  bool known = (select2 == 1 || select2 == 2) && (select3 == 1 || select3 == 2);
  if (!known || in.select < 2 || in.select > 4) return std::nullopt;
  int cown = select2 == 1 ? 2 : 1;
  int cadj = select3 == 1 ? 2 : 1;
  double ratio = EndRatio(in, in.L, rows.input3, cown, cadj);
  double Gu = in.select == 3 ? 100000 : ratio;
  double Gl = in.select == 2 ? 100000 : ratio;
  return in.Kformula.K(Gu, Gl);
}

}  // namespace

std::optional<FramedK> ColumnK(const RefineInput& in, const FramingAnswers& answers,
                               bool beamcolumn) {
  return ColumnCases(in, answers.rows, answers.select2, answers.select3, beamcolumn);
}

double PreliminaryKOf(Member member, int select) {
  static const double kColumn[4] = {1.0, kPinnedOnGroundK, 0.8, 0.65};
  static const double kBeam[4] = {1.0, 0.8, 0.8, 0.65};
  if (select < 1 || select > 4) return std::nan("");  // no end condition
  return (member == Member::Beam ? kBeam : kColumn)[select - 1];
}

std::optional<double> RefinedK(Member member, const RefineInput& in, const FramingAnswers& a) {
  if (member == Member::Beam) return BeamCases(in, a.rows, a.select2, a.select3);
  if (auto framed = ColumnK(in, a, member == Member::BeamColumn)) return framed->K;
  return std::nullopt;
}

}  // namespace quelt
