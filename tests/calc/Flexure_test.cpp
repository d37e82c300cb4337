#include "calc/Flexure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>

#include "TestCatalogue.h"
#include "calc/Constants.h"
#include "console/MemoryConsole.h"

namespace quelt {

namespace {

// Iy 10 (10^6 mm4), J 500 (10^3 mm4), Cw 100 (10^9 mm6).
Section TorsionSection() {
  Section s = OrdinarySection();
  s.Iy = 10;
  s.J = 500;
  s.Cw = 100;
  return s;
}

}  // namespace

TEST(ShearResistance, TheFactorIsMultipliedLeftToRight) {
  // 0.9 * 0.66 * 0.001 * 350, left to right, is one ulp above 0.2079: a web
  // of 1 mm by 1 mm shows the factor itself. At 345 MPa the same order.
  Section s = OrdinarySection();
  s.d = 1;
  s.w = 1;
  MemoryConsole con("");
  EXPECT_EQ(0.20790000000000006, ShearResistance(con, s, 350, ""));
  EXPECT_NE(0.2079, ShearResistance(con, s, 350, ""));
  EXPECT_EQ(((0.9 * 0.66) * 0.001) * 345, ShearResistance(con, s, 345, ""));
}

TEST(ShearResistance, UnstiffenedWeb) {
  // 0.9 * 0.66 * 350 * 500 * 10 / 1000 = 1039.5 kN.
  Section s = OrdinarySection();
  s.d = 500;
  s.w = 10;
  MemoryConsole con("");
  EXPECT_NEAR(1039.5, ShearResistance(con, s, 350, "FACTORED SHEAR RESISTANCE (Vr) CHECK:"), 1e-9);
  EXPECT_EQ(
      "FACTORED SHEAR RESISTANCE (Vr) CHECK:\n"
      "Assuming unstiffened webs Vr = 1039.500000 kN\n",
      con.output());
}

TEST(WebShearResistance, EachBranchAtAndBesideItsEdge) {
  // kv 5.34; at 350 MPa the web yields up to h/w = 439 sqrt(5.34 / 350)
  // = 54.225196 and buckles inelastically up to 621 sqrt(5.34 / 350) = 76.705800.
  // With d 500 and w 1: Vr = 0.9 * 500 * Fs / 1000 = 0.45 Fs kN.
  const double yieldlimit = 439 * std::sqrt(5.34 / 350);
  const double inelasticlimit = 621 * std::sqrt(5.34 / 350);
  struct Case {
    const char* name;
    double hw, Fs;
    const char* branch;
  };
  const Case cases[] = {
      // 0.66 * 350 = 231.
      {"yield", 40, 231, "h/w = 40.000000 <= 54.225196: Fs = 0.66 Fy\n"},
      {"at the yield edge", yieldlimit, 231, "h/w = 54.225196 <= 54.225196: Fs = 0.66 Fy\n"},
      // 290 sqrt(350 * 5.34) / 54.225196 = 290 * 43.231933 / 54.225196 = 231.207289,
      // that is 290 / 439 Fy: the branches meet within 0.2 %.
      {"beside the yield edge", std::nextafter(yieldlimit, 100.0), 231.207289,
       "h/w = 54.225196, above 54.225196 and at most 76.705800: "
       "Fs = 290 sqrt(Fy kv) / (h/w)\n"},
      // 290 Fy / 621 = 163.446055.
      {"at the inelastic edge", inelasticlimit, 163.446055,
       "h/w = 76.705800, above 54.225196 and at most 76.705800: "
       "Fs = 290 sqrt(Fy kv) / (h/w)\n"},
      // 180000 kv / (h/w)^2 = 180000 Fy / 621^2 = 163.364373.
      {"beside the inelastic edge", std::nextafter(inelasticlimit, 100.0), 163.364373,
       "h/w = 76.705800 > 76.705800: Fs = 180000 kv / (h/w)^2\n"},
      // 961200 / 10000 = 96.12.
      {"elastic", 100, 96.12, "h/w = 100.000000 > 76.705800: Fs = 180000 kv / (h/w)^2\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Section s = OrdinarySection();
    s.d = 500;
    s.w = 1;
    s.h = c.hw;
    MemoryConsole con("");
    double Vr = WebShearResistance(con, s, 350, "FACTORED SHEAR RESISTANCE (Vr) CHECK:");
    EXPECT_NEAR(0.45 * c.Fs, Vr, 5e-7);
    char lines[256];
    std::snprintf(lines, sizeof lines, "Fs = %.6f MPa\nAssuming unstiffened webs Vr = %.6f kN\n",
                  c.Fs, 0.45 * c.Fs);
    EXPECT_EQ(std::string("FACTORED SHEAR RESISTANCE (Vr) CHECK:\n") + c.branch + lines,
              con.output());
  }
}

TEST(WebShearResistance, CatalogueRowsAboveTheYieldEdge) {
  // Aw = d w. W610x82 (d 599, w 10, h 573.4; h/w 57.34) at 350 MPa:
  // Fs = 290 * 43.231933 / 57.34 = 218.647724, Vr = 0.9 * 5990 * Fs / 1000 = 1178.729877 kN
  // (0.66 Fy over the web gives 1245.3). W760x134 (d 749, w 11.9, h 718;
  // h/w 60.336134): Fs 207.790250, Vr 0.9 * 8913.1 * Fs / 1000 = 1666.849750 kN.
  // At 345 MPa W610x82 gives 290 sqrt(345 * 5.34) / 57.34 = 217.080336, 1170.280092 kN.
  struct Case {
    double d, w, h, Fy, Vr;
  };
  const Case cases[] = {
      {599, 10, 573.4, 350, 1178.729877},
      {749, 11.9, 718, 350, 1666.849750},
      {599, 10, 573.4, 345, 1170.280092},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.d);
    Section s = OrdinarySection();
    s.d = c.d;
    s.w = c.w;
    s.h = c.h;
    MemoryConsole con("");
    EXPECT_NEAR(c.Vr, WebShearResistance(con, s, c.Fy, ""), 5e-6);
  }
}

TEST(SectionMomentResistance, PlasticModulusUpToClass2ElasticForClass3) {
  // Mr0 = 0.9 * 350 * Z (10^3 mm3) / 1000 = 0.315 Z kNm.
  Section plastic = OrdinarySection();  // Zx 1000, Sx 1300
  plastic.Zx = 1000;
  Section elastic = OrdinarySection();  // Sx 1000, Zx 1450
  elastic.Sx = 1000;
  struct Case {
    Section s;
    int shapeclass;
    const char* output;
  };
  const Case cases[] = {
      {plastic, 1, "Mr0 (knM) calculation:\nMr0 = 315.000000 kNm\n"},
      {plastic, 2, "Mr0 (knM) calculation:\nMr0 = 315.000000 kNm\n"},
      {elastic, 3, "Mr0 (knM) calculation:\nMr0 = 315.000000 kNm\n"},
      // Ordinary row, class 3: 0.315 * 1300 = 409.5 kNm.
      {OrdinarySection(), 3, "Mr0 (knM) calculation:\nMr0 = 409.500000 kNm\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.output);
    MemoryConsole con("");
    std::optional<double> Mr0 =
        SectionMomentResistance(con, c.s, c.shapeclass, 350, "Mr0 (knM) calculation:");
    ASSERT_TRUE(Mr0.has_value());
    EXPECT_EQ(c.output, con.output());
  }
}

TEST(SectionMomentResistance, Class4PrintsTheHeadingAndGivesNothing) {
  for (int shapeclass : {4, 0}) {
    SCOPED_TRACE(shapeclass);
    MemoryConsole con("");
    EXPECT_FALSE(SectionMomentResistance(con, OrdinarySection(), shapeclass, 350,
                                         "0 UNSUPPORTED LENGTH Mr0 (knM) CALCULATION:"));
    EXPECT_EQ("0 UNSUPPORTED LENGTH Mr0 (knM) CALCULATION:\n", con.output());
  }
}

TEST(UnbracedMomentResistance, ElasticAndInelasticRanges) {
  // Mu = (w2 PI / Lb) 1e-6 sqrt(G E Iy J + (PI E / Lb)^2 Iy Cw), table units
  // scaled to mm; w2 1, Iy 10, J 500, Cw 100. Lb 5000:
  //   B = 77000 * 200000 * 1e7 * 5e5 = 7.7e22,
  //   C = (200000 * 3.141593 / 5000)^2 * 1e7 * 1e11 = 15791.37 * 1e18 = 1.579137e22,
  //   Mu = (3.141593 / 5000) * 1e-6 * sqrt(9.279137e22) = 191.396376 kNm.
  // Limit (0.67 * 315) / 0.9 = 234.5: below it Mr = 0.9 Mu = 172.256739.
  // Lb 3000: Mu 364.064889 > 234.5, Mr = (1 - 98 / 364.064889) * 362.25 = 264.738537.
  // Lb = 0.65 * 5000 = 3250: Mu 326.914406, Mr = (1 - 98 / 326.914406) * 362.25
  //   = 253.657355.
  struct Case {
    double Lb, Mr0;
    double Mu, Mr;
    const char* output;
  };
  const Case cases[] = {
      {5000, 315, 191.396376, 172.256739,
       "\nMu: 191.396376 kNm\n\nMr: 172.256739 kNm\n"},
      {3000, 315, 364.064889, 264.738537,
       "\nMu: 364.064889 kNm\n\nMr: 264.738537 kNm\n"},
      {0.65 * 5000, 315, 326.914406, 253.657355,
       "\nMu: 326.914406 kNm\n\nMr: 253.657355 kNm\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Lb);
    MemoryConsole con("");
    UnbracedMoment m = UnbracedMomentResistance(con, TorsionSection(), 1, c.Lb, c.Mr0, 0, kPI,
                                                "Mr (knM) calculation:");
    EXPECT_NEAR(c.Mu, m.Mu, 5e-7);
    EXPECT_NEAR(c.Mr, m.Mr, 5e-7);
    EXPECT_EQ(std::string("Mr (knM) calculation:\n") + c.output, con.output());
  }
}

TEST(UnbracedMomentResistance, InelasticValueIsCappedAtMr0) {
  // Zx 200: Mr0 = 0.315 * 200 = 63. With Mu 364.064889 (Lb 3000) the
  // inelastic formula gives (1 - 19.6 / 364.064889) * 72.45 = 68.549541 > 63.
  Section s = TorsionSection();
  s.Zx = 200;
  MemoryConsole con("");
  std::optional<double> Mr0 = SectionMomentResistance(con, s, 1, 350, "Mr0 (knM) calculation:");
  ASSERT_TRUE(Mr0.has_value());
  UnbracedMoment m =
      UnbracedMomentResistance(con, s, 1, 3000, *Mr0, 0, kPI, "Mr (knM) calculation:");
  EXPECT_EQ(*Mr0, m.Mr);
  EXPECT_EQ(
      "Mr0 (knM) calculation:\n"
      "Mr0 = 63.000000 kNm\n"
      "Mr (knM) calculation:\n"
      "\nMu: 364.064889 kNm\n"
      "\nMr: 63.000000 kNm\n",
      con.output());
}

TEST(UnbracedMomentResistance, MuEqualToTheLimitTakesTheElasticBranch) {
  // Lb 5000 gives Mu = 191.3963762326851. Mr0 = 257.09960986480087 is the
  // double for which (0.67 * Mr0) / 0.9 rounds to exactly that Mu (found by
  // stepping through the doubles next to Mu * 0.9 / 0.67). The elastic branch
  // gives 0.9 * Mu = 172.256739; the inelastic formula would give
  // (1 - 79.986 / 191.396376) * 295.664551 = 172.103246.
  const double Mr0 = 257.09960986480087;
  MemoryConsole con("");
  UnbracedMoment m = UnbracedMomentResistance(con, TorsionSection(), 1, 5000, Mr0, 0, kPI,
                                              "Mr (knM) calculation:");
  ASSERT_EQ((0.67 * Mr0) / 0.9, m.Mu);
  EXPECT_EQ(0.9 * m.Mu, m.Mr);
  EXPECT_EQ("Mr (knM) calculation:\n\nMu: 191.396376 kNm\n\nMr: 172.256739 kNm\n",
            con.output());
}

TEST(UnbracedMomentResistance, NegativeW2GivesANegativeElasticMr) {
  // Mu = -191.396376 is below any positive limit: Mr = 0.9 Mu = -172.256739.
  MemoryConsole con("");
  UnbracedMoment m = UnbracedMomentResistance(con, TorsionSection(), -1, 5000, 315, 0, kPI,
                                              "Mr (knM) calculation:");
  EXPECT_NEAR(-172.256739, m.Mr, 5e-7);
  EXPECT_EQ("Mr (knM) calculation:\n\nMu: -191.396376 kNm\n\nMr: -172.256739 kNm\n",
            con.output());
}

TEST(UnbracedMomentResistance, MrIsKeptWhenNeitherBranchApplies) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* name;
    double w2, Mr0;
  };
  const Case cases[] = {
      {"Mu not a number", nan, 315},
      {"Mr0 not a number", 1, nan},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryConsole con("");
    UnbracedMoment m = UnbracedMomentResistance(con, TorsionSection(), c.w2, 5000, c.Mr0,
                                                123.25, kPI, "Mr (knM) calculation:");
    EXPECT_EQ(123.25, m.Mr);
    const std::string tail = "\nMr: 123.250000 kNm\n";
    ASSERT_GE(con.output().size(), tail.size());
    EXPECT_EQ(tail, con.output().substr(con.output().size() - tail.size()));
  }
}

}  // namespace quelt

namespace quelt {

// Zx 1450 over Sx 1300 (10^3 mm3): 0.9 x 350 x 1450 x 10^-3 = 456.75 kNm. No
// class and no length gives an Mr above it.
TEST(MomentCeiling, TheGreaterModulusAndNoMrAboveIt) {
  Section s = OrdinarySection();
  EXPECT_NEAR(456.75, MomentCeiling(s, 350), 1e-9);
  std::swap(s.Zx, s.Sx);  // an Sx above Zx takes its place
  EXPECT_NEAR(456.75, MomentCeiling(s, 350), 1e-9);
  s = OrdinarySection();
  MemoryConsole con("");
  for (int shapeclass = 1; shapeclass <= 3; ++shapeclass) {
    for (double Lb : {10.0, 1000.0, 3000.0, 10000.0, 1e6}) {
      for (double w2 : {1.0, 1.75, 2.5}) {
        double Mr0 = *SectionMomentResistance(con, s, shapeclass, 350, "Mr0:");
        double Mr = UnbracedMomentResistance(con, s, w2, Lb, Mr0, 0, kPI, "Mr:").Mr;
        EXPECT_LE(Mr, MomentCeiling(s, 350)) << shapeclass << " " << Lb << " " << w2;
      }
    }
  }
}

}  // namespace quelt
