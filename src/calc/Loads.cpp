#include "calc/Loads.h"

#include <algorithm>
#include <cmath>

#include "calc/Constants.h"

namespace quelt {

namespace {

constexpr double kg = 9.80665;  // standard gravity, m/s²

// The moment at `x` m from the left support of a simple span of `L` m with
// the point load at `a` m, kNm.
double SimpleMoment(double L, double a, const SpanLoads& p, double x) {
  double R1 = (p.w * L) / 2 + (p.P * (L - a)) / L;
  return R1 * x - (p.w * x * x) / 2 - p.P * std::max(0.0, x - a);
}

Statics SimpleStatics(double L, double a, const SpanLoads& p) {
  Statics st;
  double R1 = (p.w * L) / 2 + (p.P * (L - a)) / L;
  double R2 = (p.w * L) / 2 + (p.P * a) / L;
  st.V = std::max(R1, R2);
  // The largest moment is under the point load or where the shear is zero,
  // on whichever side of the load that is.
  st.M = std::max(0.0, SimpleMoment(L, a, p, a));
  if (p.w > 0) {
    for (double x : {R1 / p.w, (R1 - p.P) / p.w}) {
      if (x > 0 && x < L) st.M = std::max(st.M, SimpleMoment(L, a, p, x));
    }
  }
  st.Ma = SimpleMoment(L, a, p, L / 4);
  st.Mb = SimpleMoment(L, a, p, L / 2);
  st.Mc = SimpleMoment(L, a, p, (3 * L) / 4);
  return st;
}

// A cantilever's moment at `s` m from its free end, the point load there.
double CantileverMoment(const SpanLoads& p, double s) { return (p.w * s * s) / 2 + p.P * s; }

Statics CantileverStatics(double L, const SpanLoads& p) {
  Statics st;
  st.M = CantileverMoment(p, L);
  st.V = p.w * L + p.P;
  // From the support to the free end.
  st.Ma = CantileverMoment(p, (3 * L) / 4);
  st.Mb = CantileverMoment(p, L / 2);
  st.Mc = CantileverMoment(p, L / 4);
  return st;
}

// The slope and deflection of the exact elastic curve of a simple span
// (N/mm, N, mm), each times E I: downward deflections are positive, so the
// slope falls from the left support to the right one.
double SimpleSlopeEI(double L, double a, double w, double P, double x) {
  double b = L - a;
  double uniform = (w * (L * L * L - 6 * L * x * x + 4 * x * x * x)) / 24;
  double point = x <= a ? (P * b * (L * L - b * b - 3 * x * x)) / (6 * L)
                        : -(P * a * (L * L - a * a - 3 * (L - x) * (L - x))) / (6 * L);
  return uniform + point;
}

double SimpleDeflectionEI(double L, double a, double w, double P, double x) {
  double b = L - a;
  double uniform = (w * x * (L * L * L - 2 * L * x * x + x * x * x)) / 24;
  double point = x <= a ? (P * b * x * (L * L - b * b - x * x)) / (6 * L)
                        : (P * a * (L - x) * (L * L - a * a - (L - x) * (L - x))) / (6 * L);
  return uniform + point;
}

Effect Larger(double d14, double d125l15) {
  if (d125l15 > d14) return Effect{d125l15, Combination::D125L15};
  return Effect{d14, Combination::D14};
}

}  // namespace

double SelfWeight(const Section& s) { return s.mass * kg / 1000; }

double PointAt(const BeamLoads& loads, double L) { return loads.a ? *loads.a : L / 2; }

Statics StaticsOf(Span span, double L, double a, const SpanLoads& loads) {
  // Lengths in m, so that kN/m and kN give kNm.
  if (span == Span::Cantilever) return CantileverStatics(L / 1000, loads);
  return SimpleStatics(L / 1000, a / 1000, loads);
}

double MomentAt(Span span, double L, double a, const SpanLoads& loads, double x) {
  if (span == Span::Cantilever) return CantileverMoment(loads, (L - x) / 1000);
  return SimpleMoment(L / 1000, a / 1000, loads, x / 1000);
}

const char* CombinationName(Combination c) {
  return c == Combination::D14 ? "1.4 D" : "1.25 D + 1.5 L";
}

SpanLoads Factored(Combination c, const SpanLoads& D, const SpanLoads& Lv) {
  if (c == Combination::D14) return SpanLoads{1.4 * D.w, 1.4 * D.P};
  return SpanLoads{1.25 * D.w + 1.5 * Lv.w, 1.25 * D.P + 1.5 * Lv.P};
}

FactoredEffects FactoredEffectsOf(const BeamLoads& loads, double L, double wself) {
  FactoredEffects f;
  f.D = SpanLoads{loads.wD + wself, loads.PD};
  f.Lv = SpanLoads{loads.wL, loads.PL};
  double a = PointAt(loads, L);
  SpanLoads p1 = Factored(Combination::D14, f.D, f.Lv);
  SpanLoads p2 = Factored(Combination::D125L15, f.D, f.Lv);
  Statics s1 = StaticsOf(loads.span, L, a, p1);
  Statics s2 = StaticsOf(loads.span, L, a, p2);
  f.Mf = Larger(s1.M, s2.M);
  f.Vf = Larger(s1.V, s2.V);
  f.Mmax = f.Mf;
  f.Ma = Larger(s1.Ma, s2.Ma);
  f.Mb = Larger(s1.Mb, s2.Mb);
  f.Mc = Larger(s1.Mc, s2.Mc);
  f.loads = f.Mf.combination == Combination::D14 ? p1 : p2;
  return f;
}

double UniformDeflection(double w, double L, double I) {
  return (5 * w * L * L * L * L) / (384 * kE * I);
}

double PointDeflection(double P, double L, double b, double I) {
  return (P * b * std::pow(L * L - b * b, 1.5)) / (9 * std::sqrt(3.0) * kE * I * L);
}

double CantileverDeflection(const SpanLoads& loads, double L, double I) {
  double P = loads.P * 1000;
  return (loads.w * L * L * L * L) / (8 * kE * I) + (P * L * L * L) / (3 * kE * I);
}

Deflection DeflectionOf(Span span, double L, double a, const SpanLoads& loads, double I) {
  if (span == Span::Cantilever) return Deflection{CantileverDeflection(loads, L, I), L};
  // kN/m is N/mm; kN to N.
  double w = loads.w, P = loads.P * 1000;
  double lo = 0, hi = L;
  while (hi - lo > 1e-9 * L) {
    double mid = (lo + hi) / 2;
    if (SimpleSlopeEI(L, a, w, P, mid) > 0) {
      lo = mid;
    } else {
      hi = mid;
    }
  }
  double x = (lo + hi) / 2;
  return Deflection{SimpleDeflectionEI(L, a, w, P, x) / (kE * I), x};
}

void PrintFactoredEffects(Console& con, const BeamLoads& loads, double wself,
                          const FactoredEffects& f, CheckList* checks) {
  con.Line("\nLOADS:");
  if (loads.selfweight) con.Print("Self-weight = %lf kN/m, in wD\n", wself);
  con.Print("Specified: wD = %lf kN/m, wL = %lf kN/m, PD = %lf kN, PL = %lf kN\n", f.D.w,
            f.Lv.w, f.D.P, f.Lv.P);
  const char* mf = CombinationName(f.Mf.combination);
  con.Print("Factored: w = %lf kN/m, P = %lf kN (%s)\n", f.loads.w, f.loads.P, mf);
  con.Print("Mf = %lf kNm (%s)\n", f.Mf.value, mf);
  con.Print("Vf = %lf kN (%s)\n", f.Vf.value, CombinationName(f.Vf.combination));
  Note(checks, CheckKind::FactoredLoads, Verdict::None,
       {f.D.w, wself, f.Lv.w, f.D.P, f.Lv.P, f.loads.w, f.loads.P},
       static_cast<int>(f.Mf.combination));
  Note(checks, CheckKind::FactoredMoment, Verdict::None, {f.Mf.value},
       static_cast<int>(f.Mf.combination));
  Note(checks, CheckKind::FactoredShear, Verdict::None, {f.Vf.value},
       static_cast<int>(f.Vf.combination));
}

namespace {

// `dead` and `live` are the parts of the loads deflecting the beam: none of
// the dead load for the live load's check.
DeflectionCheck CheckOne(Console& con, CheckKind kind, const BeamLoads& loads, double L,
                         const SpanLoads& dead, const SpanLoads& live, double I, int N,
                         CheckList* checks) {
  bool cantilever = loads.span == Span::Cantilever;
  double a = PointAt(loads, L);
  SpanLoads p{dead.w + live.w, dead.P + live.P};
  Deflection d = DeflectionOf(loads.span, L, a, p, I);
  // A cantilever's limit is that of a span twice its length.
  double limit = cantilever ? (2 * L) / N : L / N;
  bool passes = d.delta <= limit;
  bool underlive = kind == CheckKind::DeflectionLive;
  if (underlive && cantilever) {
    con.Print(passes ? "Deflection under live load: %lf mm <= 2L/%d = %lf mm - OK\n"
                     : "Deflection under live load: %lf mm > 2L/%d = %lf mm - FAIL\n",
              d.delta, N, limit);
  } else if (underlive) {
    con.Print(passes ? "Deflection under live load: %lf mm <= L/%d = %lf mm - OK\n"
                     : "Deflection under live load: %lf mm > L/%d = %lf mm - FAIL\n",
              d.delta, N, limit);
  } else if (cantilever) {
    con.Print(passes ? "Deflection under total load: %lf mm <= 2L/%d = %lf mm - OK\n"
                     : "Deflection under total load: %lf mm > 2L/%d = %lf mm - FAIL\n",
              d.delta, N, limit);
  } else {
    con.Print(passes ? "Deflection under total load: %lf mm <= L/%d = %lf mm - OK\n"
                     : "Deflection under total load: %lf mm > L/%d = %lf mm - FAIL\n",
              d.delta, N, limit);
  }
  Note(checks, kind, VerdictOf(passes),
       {L, I, dead.w, live.w, dead.P, live.P, a, kE, d.x, d.delta, static_cast<double>(N), limit},
       cantilever ? kCantilever : kSimpleSpan);
  return DeflectionCheck{d.delta, limit, passes};
}

}  // namespace

DeflectionChecks CheckDeflections(Console& con, const Section& s, const BeamLoads& loads,
                                  double L, const FactoredEffects& f, CheckList* checks) {
  double I = s.Ix * 1000000;  // table units to mm⁴
  con.Line("\nDEFLECTION CHECK (specified loads):");
  DeflectionChecks c;
  c.live = CheckOne(con, CheckKind::DeflectionLive, loads, L, SpanLoads{}, f.Lv, I,
                    loads.limits.live, checks);
  c.total = CheckOne(con, CheckKind::DeflectionTotal, loads, L, f.D, f.Lv, I, loads.limits.total,
                     checks);
  return c;
}

}  // namespace quelt
