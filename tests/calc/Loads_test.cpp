#include "calc/Loads.h"

#include <gtest/gtest.h>

#include <cmath>

namespace quelt {
namespace {

TEST(StaticsOf, SimpleSpanMomentShearAndQuarterPoints) {
  struct Case {
    const char* name;
    Span span;
    double L, a;
    SpanLoads loads;
    double M, V, Ma, Mb, Mc;
  };
  const Case cases[] = {
      // w L² / 8 = 10 × 7.5² / 8 = 70.3125; w L / 2 = 37.5; at L/4: w x (L − x) / 2
      // = 10 × 1.875 × 5.625 / 2 = 52.734375.
      {"uniform", Span::Simple, 7500, 3750, {10, 0}, 70.3125, 37.5, 52.734375, 70.3125, 52.734375},
      // P a b / L = 100 × 2 × 4 / 6 = 133.333; R1 = P b / L = 66.667; at 1.5 m:
      // 66.667 × 1.5 = 100; at 3 m: 66.667 × 3 − 100 × 1 = 100; at 4.5 m: 50.
      {"point off midspan", Span::Simple, 6000, 2000, {0, 100}, 400.0 / 3, 200.0 / 3, 100, 100, 50},
      // R1 = 20 × 6 / 2 + 10 × 5 / 6 = 68.333: the shear is zero right of the
      // load at (R1 − P) / w = 2.91667 m, M = (R1 − P)² / (2 w) + P a = 95.069.
      {"zero shear beyond the load", Span::Simple, 6000, 1000, {20, 10},
       (175.0 / 3) * (175.0 / 3) / 40 + 10, 60 + 50.0 / 6, 0, 0, 0},
      // w L² / 2 + P L = 4 × 9 / 2 + 10 × 3 = 48; w L + P = 22; 3/4 of L from the
      // free end: 4 × 2.25² / 2 + 10 × 2.25 = 32.625.
      {"cantilever", Span::Cantilever, 3000, 0, {4, 10}, 48, 22, 32.625, 19.5, 8.625},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Statics s = StaticsOf(c.span, c.L, c.a, c.loads);
    EXPECT_NEAR(c.M, s.M, 1e-9);
    EXPECT_NEAR(c.V, s.V, 1e-9);
    if (c.Ma != 0) {
      EXPECT_NEAR(c.Ma, s.Ma, 1e-9);
      EXPECT_NEAR(c.Mb, s.Mb, 1e-9);
      EXPECT_NEAR(c.Mc, s.Mc, 1e-9);
    }
  }
}

TEST(FactoredEffectsOf, EachEffectTheLargerCombinationWithSelfWeightInTheDeadLoad) {
  BeamLoads loads;
  loads.wD = 10;
  loads.wL = 15;
  // 1.25 (10 + 0.5) + 1.5 × 15 = 35.625 kN/m against 1.4 × 10.5 = 14.7.
  FactoredEffects f = FactoredEffectsOf(loads, 7500, 0.5);
  EXPECT_EQ(Combination::D125L15, f.Mf.combination);
  EXPECT_NEAR(35.625 * 7.5 * 7.5 / 8, f.Mf.value, 1e-9);
  EXPECT_NEAR(35.625 * 7.5 / 2, f.Vf.value, 1e-9);
  EXPECT_NEAR(35.625, f.loads.w, 1e-12);
  EXPECT_STREQ("1.25 D + 1.5 L", CombinationName(f.Mf.combination));

  // Dead load alone: 1.4 D governs every effect.
  BeamLoads dead;
  dead.wD = 10;
  dead.PD = 20;
  dead.a = 1000;
  FactoredEffects g = FactoredEffectsOf(dead, 6000, 0);
  EXPECT_EQ(Combination::D14, g.Mf.combination);
  EXPECT_EQ(Combination::D14, g.Vf.combination);
  EXPECT_EQ(Combination::D14, g.Mb.combination);
  EXPECT_NEAR(14, g.loads.w, 1e-12);
  EXPECT_NEAR(28, g.loads.P, 1e-12);
  EXPECT_STREQ("1.4 D", CombinationName(g.Vf.combination));
}

TEST(DeflectionOf, BisectionAgreesWithTheClosedForms) {
  const double I = 169e6;  // mm⁴
  // 5 w L⁴ / (384 E I) = 5 × 25 × 7500⁴ / (384 × 200000 × 169e6) = 30.4724 mm.
  Deflection u = DeflectionOf(Span::Simple, 7500, 3750, {25, 0}, I);
  EXPECT_NEAR(30.4724, u.delta, 5e-5);
  EXPECT_NEAR(UniformDeflection(25, 7500, I), u.delta, 1e-9);
  EXPECT_NEAR(3750, u.x, 1e-5);
  // Midspan: P L³ / (48 E I) = 50000 × 6000³ / (48 × 200000 × 169e6) = 6.6568 mm.
  Deflection m = DeflectionOf(Span::Simple, 6000, 3000, {0, 50}, I);
  EXPECT_NEAR(6.65680, m.delta, 5e-6);
  EXPECT_NEAR(PointDeflection(50000, 6000, 3000, I), m.delta, 1e-9);
  // Off midspan, the load 1500 mm from the right support: the largest
  // deflection is at x = sqrt((L² − b²) / 3) = 3354.10 mm from the left,
  // P b (L² − b²)^(3/2) / (9√3 E I L) = 50000 × 1500 × 33750000^1.5 /
  // (9√3 × 200000 × 169e6 × 6000) = 1.470526e19 / 3.161338e18 = 4.65158 mm.
  Deflection off = DeflectionOf(Span::Simple, 6000, 4500, {0, 50}, I);
  EXPECT_NEAR(3354.1020, off.x, 1e-3);
  EXPECT_NEAR(4.65158, off.delta, 5e-5);
  EXPECT_NEAR(PointDeflection(50000, 6000, 1500, I), off.delta, 1e-9);
  // A cantilever, at its free end: w L⁴ / (8 E I) + P L³ / (3 E I) =
  // 4 × 3000⁴ / (8 × 200000 × 169e6) + 10000 × 3000³ / (3 × 200000 × 169e6)
  // = 1.19822 + 2.66272 = 3.86095 mm.
  Deflection c = DeflectionOf(Span::Cantilever, 3000, 0, {4, 10}, I);
  EXPECT_NEAR(3.86095, c.delta, 5e-6);
}

TEST(DeflectionOf, UniformAndOffCentrePointTogetherPeakWhereTheSlopeIsZero) {
  // The sum of the two closed forms bounds the peak from above (their peaks
  // are at different places), and the peak is above each of them alone.
  const double I = 100e6;
  Deflection both = DeflectionOf(Span::Simple, 8000, 2000, {10, 40}, I);
  double uniform = UniformDeflection(10, 8000, I);
  double point = PointDeflection(40000, 8000, 2000, I);
  EXPECT_LT(both.delta, uniform + point);
  EXPECT_GT(both.delta, uniform);
  EXPECT_GT(both.x, 2000);
  EXPECT_LT(both.x, 4000);
  // No other point of the span deflects more: a fine scan by the bisection
  // of one load alone over its place.
  for (double x = 0; x <= 8000; x += 10) {
    // y(x) of each load, by its elastic curve's own closed form.
    double L = 8000, w = 10, P = 40000, a = 2000, b = L - a;
    double yu = w * x * (L * L * L - 2 * L * x * x + x * x * x) / (24 * 200000 * I);
    double yp = x <= a ? P * b * x * (L * L - b * b - x * x) / (6 * 200000 * I * L)
                       : P * a * (L - x) * (L * L - a * a - (L - x) * (L - x)) / (6 * 200000 * I * L);
    EXPECT_LE(yu + yp, both.delta + 1e-9) << x;
  }
}

TEST(SelfWeight, MassTimesStandardGravity) {
  Section s{};
  s.mass = 46.1;  // 46.1 × 9.80665 / 1000 = 0.452086565 kN/m
  EXPECT_NEAR(0.452086565, SelfWeight(s), 1e-12);
}

}  // namespace
}  // namespace quelt
