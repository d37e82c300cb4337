#include "calc/Compression.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "TestCatalogue.h"
#include "TestText.h"
#include "calc/Constants.h"
#include "console/MemoryConsole.h"

namespace quelt {

namespace {

// I = 1 (10^6 mm4) over A = 100 mm2: r = sqrt(1000000 / 100) = 100 mm exactly,
// so K L / r is exactly L / 100 for K = 1.
Section UnitRadiusSection() {
  Section s = OrdinarySection();
  s.Iy = 1;
  s.Ix = 4;  // r = 200 mm about the strong axis
  s.A = 100;
  return s;
}

// Catalogue rows by their designations, in file units.
Section W150x22_5() {
  //        depth mass  A     Ix    Sx   Zx   Iy    J   Cw    d    b    t    w     h
  return Section{150, 22.5, 2860, 12.1, 159, 177, 3.88, 42, 20.5, 152, 152, 6.6, 5.84, 138.8};
}
Section W250x73() {
  return Section{250, 73, 9290, 113, 895, 990, 38.9, 579, 556, 254, 254, 14.2, 8.64, 225.6};
}
Section W310x21() {
  return Section{310, 21, 2680, 36.9, 244, 285, 0.982, 29.3, 21.6, 302, 101, 5.72, 5.08, 290.56};
}

}  // namespace

TEST(SlendernessCheck, ColumnBlockOfTheOrdinaryRow) {
  // r = sqrt(70e6 / 12000) = 76.376262 mm; 6000 * 0.65 / 76.376262 = 51.062986.
  MemoryConsole con("");
  double ratio = SlendernessCheck(con, OrdinarySection(), 0.65, 6000);
  EXPECT_NEAR(51.062986, ratio, 5e-7);
  EXPECT_EQ(
      "SLENDERNESS RATIO CHECK:\n"
      "Iy: 70.000000 x 10^6\n"
      "Area: 12000.000000\n"
      "slenderness ratio: 51.062986 < 200 - OK\n",
      con.output());
}

TEST(SlendernessCheck, ARatioOfExactly200Fails) {
  struct Case {
    double L;
    const char* verdict;
  };
  const Case cases[] = {
      {20000, "\nslenderness ratio: 200.000000 >= 200 - FAIL\n"},
      // One ulp shorter: below 200, although it prints as 200.000000.
      {std::nextafter(20000.0, 0.0), "\nslenderness ratio: 200.000000 < 200 - OK\n"},
      {19900, "\nslenderness ratio: 199.000000 < 200 - OK\n"},
      {30000, "\nslenderness ratio: 300.000000 >= 200 - FAIL\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.verdict);
    MemoryConsole con("");
    SlendernessCheck(con, UnitRadiusSection(), 1, c.L);
    EXPECT_EQ(std::string("SLENDERNESS RATIO CHECK:\nIy: 1.000000 x 10^6\nArea: 100.000000") +
                  c.verdict,
              con.output());
  }
}

TEST(SlendernessCheck, BeamColumnPrintsWeakAxisThenStrongAxisUnderOneHeading) {
  // r_y = 76.376262 mm, r_x = sqrt(200e6 / 12000) = 129.099445 mm;
  // 3900 / 76.376262 = 51.062986 and 3900 / 129.099445 = 30.209270.
  MemoryConsole con("");
  Slenderness r = SlendernessCheck(con, OrdinarySection(), 0.65, 6000, BothAxes{});
  EXPECT_NEAR(51.062986, r.slendernessratioy, 5e-7);
  EXPECT_NEAR(30.209270, r.slendernessratiox, 5e-7);
  EXPECT_EQ(
      "SLENDERNESS RATIO CHECK:\n"
      "Iy: 70.000000 x 10^6\n"
      "Area: 12000.000000\n"
      "slenderness ratio y: 51.062986 < 200 - OK\n"
      "Ix: 200.000000 x 10^6\n"
      "Area: 12000.000000\n"
      "slenderness ratio x: 30.209270 < 200 - OK\n",
      con.output());
}

TEST(SlendernessCheck, BeamColumnGivesEachAxisItsOwnVerdict) {
  // L 20000 over r = 100 mm (I 1) and r = 200 mm (I 4): 200 exactly (FAIL)
  // and 100 (OK), about whichever axis has which inertia.
  Section strongslender = UnitRadiusSection();  // Ix below Iy
  strongslender.Ix = 1;
  strongslender.Iy = 4;
  struct Case {
    Section s;
    double y, x;
    const char* output;
  };
  const Case cases[] = {
      {UnitRadiusSection(), 200, 100,
       "SLENDERNESS RATIO CHECK:\n"
       "Iy: 1.000000 x 10^6\n"
       "Area: 100.000000\n"
       "slenderness ratio y: 200.000000 >= 200 - FAIL\n"
       "Ix: 4.000000 x 10^6\n"
       "Area: 100.000000\n"
       "slenderness ratio x: 100.000000 < 200 - OK\n"},
      {strongslender, 100, 200,
       "SLENDERNESS RATIO CHECK:\n"
       "Iy: 4.000000 x 10^6\n"
       "Area: 100.000000\n"
       "slenderness ratio y: 100.000000 < 200 - OK\n"
       "Ix: 1.000000 x 10^6\n"
       "Area: 100.000000\n"
       "slenderness ratio x: 200.000000 >= 200 - FAIL\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.output);
    MemoryConsole con("");
    Slenderness r = SlendernessCheck(con, c.s, 1, 20000, BothAxes{});
    EXPECT_EQ(c.y, r.slendernessratioy);
    EXPECT_EQ(c.x, r.slendernessratiox);
    EXPECT_EQ(c.output, con.output());
  }
}

TEST(SlendernessCheck, DegenerateInputs) {
  Section noinertia = OrdinarySection();
  noinertia.Iy = 0;
  Section nothing = OrdinarySection();
  nothing.Iy = 0;
  nothing.A = 0;
  struct Case {
    const char* name;
    Section s;
    double K, L;
    bool ok;
  };
  const Case cases[] = {
      {"K zero", OrdinarySection(), 0, 6000, true},       // ratio 0
      {"negative L", OrdinarySection(), 0.65, -6000, true},  // negative ratio: OK
      {"Iy zero", noinertia, 0.65, 6000, false},          // infinite ratio
      {"Iy and A zero", nothing, 0.65, 6000, false},      // 0 / 0: not a number
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryConsole con("");
    SlendernessCheck(con, c.s, c.K, c.L);
    EXPECT_EQ(c.ok, Contains(con.output(), " < 200 - OK\n")) << con.output();
    EXPECT_EQ(!c.ok, Contains(con.output(), " >= 200 - FAIL\n")) << con.output();
  }
}

TEST(SlendernessCheck, AtMost200AboutBothAxes) {
  // r_y = 100 mm and r_x = 200 mm: the ratios are L / 100 and L / 200.
  struct Case {
    double L;
    bool within;
    const char* output;
  };
  const Case cases[] = {
      // Exactly 200 is within the limit.
      {20000, true,
       "SLENDERNESS RATIO CHECK:\nIy: 1.000000 x 10^6\nArea: 100.000000\n"
       "slenderness ratio y: 200.000000 <= 200 - OK\nIx: 4.000000 x 10^6\nArea: 100.000000\n"
       "slenderness ratio x: 100.000000 <= 200 - OK\n"},
      // One ulp longer fails, though it prints as 200.000000.
      {std::nextafter(20000.0, 30000.0), false,
       "SLENDERNESS RATIO CHECK:\nIy: 1.000000 x 10^6\nArea: 100.000000\n"
       "slenderness ratio y: 200.000000 > 200 - FAIL\nIx: 4.000000 x 10^6\nArea: 100.000000\n"
       "slenderness ratio x: 100.000000 <= 200 - OK\n"},
      {50000, false,
       "SLENDERNESS RATIO CHECK:\nIy: 1.000000 x 10^6\nArea: 100.000000\n"
       "slenderness ratio y: 500.000000 > 200 - FAIL\nIx: 4.000000 x 10^6\nArea: 100.000000\n"
       "slenderness ratio x: 250.000000 > 200 - FAIL\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.L);
    MemoryConsole con("");
    Slenderness r = SlendernessCheck(con, UnitRadiusSection(), 1, c.L, BothAxes{}, AtMost200{});
    EXPECT_EQ(c.output, con.output());
    EXPECT_EQ(c.within, WithinSlendernessLimit(r));
  }
  // A ratio that is not a number is not within the limit.
  Section nothing = UnitRadiusSection();
  nothing.Iy = 0;
  nothing.A = 0;
  MemoryConsole con("");
  EXPECT_FALSE(WithinSlendernessLimit(SlendernessCheck(con, nothing, 1, 5000, BothAxes{}, AtMost200{})));
  EXPECT_TRUE(Contains(con.output(), "> 200 - FAIL\n")) << con.output();
}

TEST(WithinSlendernessLimit, EachAxisCounts) {
  struct Case {
    double y, x;
    bool within;
  };
  const Case cases[] = {
      {150, 201, false},  // the strong axis alone beyond 200
      {201, 150, false},
      {200, 200, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "y " << c.y << ", x " << c.x);
    EXPECT_EQ(c.within, WithinSlendernessLimit(Slenderness{c.y, c.x}));
  }
}

TEST(EffectiveArea, FlangeOutstandsAndWebCutToTheirLimits) {
  // b_e = 200 t / sqrt(Fy), at most b / 2; h_e = 670 w / sqrt(Fy), at most h;
  // A_e = A - 4 (b / 2 - b_e) t - (h - h_e) w.
  struct Case {
    const char* name;
    Section s;
    double Fy, Ae;
    const char* output;
  };
  Section both = OrdinarySection();
  both.A = 6000;
  both.b = 200;
  both.t = 8;
  both.w = 5;
  both.h = 300;
  const Case cases[] = {
      // 200 * 6.6 / sqrt(350) = 70.556968 < 76: 2860 - 4 * 5.443032 * 6.6 = 2716.303952.
      {"W150x22.5, flange", W150x22_5(), 350, 2716.303952,
       "EFFECTIVE AREA CALCULATION:\n"
       "b_e = 70.556968 mm (each flange outstand; b/2 = 76.000000 mm)\n"
       "h_e = 138.800000 mm (web; h = 138.800000 mm)\n"
       "A_e = 2716.303952 mm2\n"},
      // 670 * 5.08 / sqrt(345) = 183.243664 < 290.56: 2680 - 107.316336 * 5.08 = 2134.833014.
      {"W310x21, web", W310x21(), 345, 2134.833014,
       "EFFECTIVE AREA CALCULATION:\n"
       "b_e = 50.500000 mm (each flange outstand; b/2 = 50.500000 mm)\n"
       "h_e = 183.243664 mm (web; h = 290.560000 mm)\n"
       "A_e = 2134.833014 mm2\n"},
      // b_e = 1600 / 18.574176 = 86.141104, h_e = 3350 / 18.574176 = 180.357937:
      // 6000 - 32 * 13.858896 - 5 * 119.642063 = 4958.305024.
      {"both", both, 345, 4958.305024,
       "EFFECTIVE AREA CALCULATION:\n"
       "b_e = 86.141104 mm (each flange outstand; b/2 = 100.000000 mm)\n"
       "h_e = 180.357937 mm (web; h = 300.000000 mm)\n"
       "A_e = 4958.305024 mm2\n"},
      // Within both limits nothing is cut.
      {"ordinary row", OrdinarySection(), 345, 12000,
       "EFFECTIVE AREA CALCULATION:\n"
       "b_e = 150.000000 mm (each flange outstand; b/2 = 150.000000 mm)\n"
       "h_e = 270.000000 mm (web; h = 270.000000 mm)\n"
       "A_e = 12000.000000 mm2\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryConsole con("");
    EXPECT_NEAR(c.Ae, EffectiveArea(con, c.s, AxialLimits(c.Fy)), 5e-7);
    EXPECT_EQ(c.output, con.output());
  }
}

TEST(TorsionalBucklingStress, DoublySymmetricSection) {
  // W250x73 over 1100 mm, pi to full precision: r0^2 = (113e6 + 38.9e6) / 9290
  // = 16351.0 mm2; (pi^2 200000 556e9 / 1100^2 + 77000 579e3) / (9290 r0^2)
  // = (9.070394e11 + 4.4583e10) / 1.518982e8 = 6264.699152 MPa.
  EXPECT_NEAR(6264.699152, TorsionalBucklingStress(W250x73(), 1100, kNearestPI), 5e-7);
  // W150x22.5 over 4000 mm: (2.528747e9 + 3.234e9) / (2860 * 5587.063) = 360.643688.
  EXPECT_NEAR(360.643688, TorsionalBucklingStress(W150x22_5(), 4000, kNearestPI), 5e-7);
}

TEST(LeastCompressiveResistance, FeIsTheLeastOfTheThreeStresses) {
  // Fex and Fey = pi^2 E / (KL/r)^2 about each axis, Fez over K L; Lambda =
  // sqrt(Fy / Fe) and Cr = phi A Fy / (1 + Lambda^2.68)^(1 / 1.34), with the
  // area passed in (the effective area of a class-4 section).
  Section crossed = UnitRadiusSection();  // Iy 1 and Ix 4 swapped: Fex is the least
  crossed.Ix = 1;
  crossed.Iy = 4;
  Section ixbelowtorsion = OrdinarySection();
  ixbelowtorsion.Ix = 70;
  ixbelowtorsion.Iy = 200;
  struct Case {
    const char* name;
    Section s;
    double A, K, L, Cr;
    const char* output;
  };
  const Case cases[] = {
      // W250x73 at 1100 mm: Fez 6264.699152 < Fey 6830.905198; Lambda 0.236365,
      // 2926.35 / 1.015594 = 2881.417517 kN.
      {"torsion", W250x73(), 9290, 1, 1100, 2881.417517,
       "AXIAL COMPRESSIVE RESISTANCE CALCULATION:\n"
       "Fex = 19842.989393 MPa\n"
       "Fey = 6830.905198 MPa\n"
       "Fez = 6264.699152 MPa\n"
       "Fe = 6264.699152 MPa (Fez governs)\n"
       "Cr (factored axial compressive resistance) = 2881.417517 kN\n"},
      // W150x22.5 at 4000 mm on A_e 2716.303952: Fey governs; Lambda 1.446093,
      // 855.635745 / 2.648026 = 323.122166 kN (340.215753 on the gross area).
      {"weak axis, effective area", W150x22_5(), 2716.303952, 1, 4000, 323.122166,
       "AXIAL COMPRESSIVE RESISTANCE CALCULATION:\n"
       "Fex = 521.950233 MPa\n"
       "Fey = 167.369166 MPa\n"
       "Fez = 360.643688 MPa\n"
       "Fe = 167.369166 MPa (Fey governs)\n"
       "Cr (factored axial compressive resistance) = 323.122166 kN\n"},
      // r_x 100, r_y 200 mm over 5000 mm: Fex = pi^2 200000 / 50^2 = 789.568352,
      // Fey = pi^2 200000 / 25^2 = 3158.273408, Fez = (1.184353e11 + 6.93e10) / 5e6
      // = 37547.050563; Lambda 0.665793, 31.5 / 1.241437 = 25.373816 kN.
      {"strong axis", crossed, 100, 1, 5000, 25.373816,
       "AXIAL COMPRESSIVE RESISTANCE CALCULATION:\n"
       "Fex = 789.568352 MPa\n"
       "Fey = 3158.273408 MPa\n"
       "Fez = 37547.050563 MPa\n"
       "Fe = 789.568352 MPa (Fex governs)\n"
       "Cr (factored axial compressive resistance) = 25.373816 kN\n"},
      // Fez between the two: Ix 70 and Iy 200 on A 12000 over 4000 mm give
      // r_x 76.376262, r_y 129.099445, Fex = pi^2 200000 / 52.372294^2 =
      // 719.658654 and Fey = pi^2 200000 / 30.983867^2 = 2056.167584; r0^2 =
      // 270e6 / 12000 = 22500, Fez = (pi^2 200000 1500e9 / 4000^2 + 77000
      // 900e3) / (12000 22500) = (1.850551e11 + 6.93e10) / 2.7e8 = 942.055861.
      // Lambda = sqrt(350 / 719.658654) = 0.697382, 3780 / 1.272140 =
      // 2971.370368 kN.
      {"strong axis below torsion", ixbelowtorsion, 12000, 1, 4000, 2971.370368,
       "AXIAL COMPRESSIVE RESISTANCE CALCULATION:\n"
       "Fex = 719.658654 MPa\n"
       "Fey = 2056.167584 MPa\n"
       "Fez = 942.055861 MPa\n"
       "Fe = 719.658654 MPa (Fex governs)\n"
       "Cr (factored axial compressive resistance) = 2971.370368 kN\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryConsole scratch("");
    Slenderness r = SlendernessCheck(scratch, c.s, c.K, c.L, BothAxes{}, AtMost200{});
    MemoryConsole con("");
    EXPECT_NEAR(c.Cr, LeastCompressiveResistance(con, c.s, c.A, c.K, c.L, r, 350, kNearestPI,
                                                  kColumnCr),
                5e-7);
    EXPECT_EQ(c.output, con.output());
  }
}

TEST(CompressiveResistance, OrdinaryRowAboutBothAxes) {
  // Ordinary row, L 6000: r_y = 76.376262, r_x = 129.099445 mm.
  // K 0.625: 3750 / 76.376262 = 49.099025 and 3750 / 129.099445 = 29.047375.
  // Fe = (3.141593^2 * 200000) / s^2, Lambda = sqrt(350 / Fe),
  // C = (0.0009000000000000001 * 12000 * 350) / (1 + Lambda^2.68)^(1 / 1.34).
  // K 0.65, x: s 30.209270, Fe 2162.964404, Lambda 0.402262,
  //   3780 / 1.064316 = 3551.575191 kN.
  struct Case {
    double K, slendernessratioy, slendernessratiox;
    const char* block;
  };
  const Case cases[] = {
      {0.65, 51.062986, 30.209270,
       "Crx calculation:\n"
       "Fe = 2162.964404 MPa\n"
       "Crx (factored axial compressive resistance) = 3551.575191 kN\n\n"
       "Cry calculation:\n"
       "Fe = 757.037542 MPa\n"
       "Cry (factored axial compressive resistance) = 3012.118441 kN\n\n"},
      {0.625, 49.099025, 29.047375,
       "Crx calculation:\n"
       "Fe = 2339.462300 MPa\n"
       "Crx (factored axial compressive resistance) = 3572.915238 kN\n\n"
       "Cry calculation:\n"
       "Fe = 818.811805 MPa\n"
       "Cry (factored axial compressive resistance) = 3072.336772 kN\n\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.K);
    const Section s = OrdinarySection();
    MemoryConsole slenderness("");
    Slenderness r = SlendernessCheck(slenderness, s, c.K, 6000, BothAxes{});
    EXPECT_NEAR(c.slendernessratioy, r.slendernessratioy, 5e-7);
    EXPECT_NEAR(c.slendernessratiox, r.slendernessratiox, 5e-7);
    MemoryConsole con("");
    double Crx = CompressiveResistance(con, s, r.slendernessratiox, kBeamColumnCrx, 350, kPI);
    double Cry = CompressiveResistance(con, s, r.slendernessratioy, kBeamColumnCry, 350, kPI);
    EXPECT_EQ(c.block, con.output());
    // The same K and L serve both axes; Ix > Iy, so Crx is at least Cry.
    EXPECT_GT(Crx, Cry);
  }
}

TEST(CompressiveResistance, ColumnBlockEndsWithOneNewlineAndMatchesTheBeamColumn) {
  const Section s = OrdinarySection();
  MemoryConsole slenderness("");
  double ratio = SlendernessCheck(slenderness, s, 0.65, 6000);

  MemoryConsole column("");
  double Cr = CompressiveResistance(column, s, ratio, kColumnCr, 350, kPI);
  EXPECT_EQ(
      "AXIAL COMPRESSIVE RESISTANCE CALCULATION:\n"
      "Fe = 757.037542 MPa\n"
      "Cr (factored axial compressive resistance) = 3012.118441 kN\n",
      column.output());

  MemoryConsole beamcolumn("");
  EXPECT_EQ(Cr, CompressiveResistance(beamcolumn, s, ratio, kBeamColumnCry, 350, kPI));
}

TEST(CompressiveResistance, ZeroSlendernessGivesTheSquashLoad) {
  // phi times the N-to-kN factor is the double product 0.9 * 0.001, one ulp
  // above the double nearest 0.0009.
  EXPECT_EQ(0.0009000000000000001, 0.9 * 0.001);
  EXPECT_NE(0.0009, 0.9 * 0.001);

  // K or L zero: ratio 0, Fe infinite, Lambda 0. For A = 12000 the factor
  // gives 3780.0000000000005 kN; 0.0009 would give 3779.9999999999995.
  const Section s = OrdinarySection();
  struct Case {
    double K, L;
  };
  const Case cases[] = {{0, 6000}, {0.65, 0}, {0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "K " << c.K << " L " << c.L);
    MemoryConsole con("");
    double ratio = SlendernessCheck(con, s, c.K, c.L);
    EXPECT_EQ(0, ratio);
    double Cr = CompressiveResistance(con, s, ratio, kColumnCr, 350, kPI);
    EXPECT_EQ((0.0009000000000000001 * 12000) * 350, Cr);
    EXPECT_EQ(3780.0000000000005, Cr);
    EXPECT_TRUE(Contains(con.output(), "\nslenderness ratio: 0.000000 < 200 - OK\n"));
    EXPECT_TRUE(Contains(con.output(), "Fe = inf MPa\n")) << con.output();
  }
}

TEST(CompressiveResistance, DegenerateRatios) {
  const Section s = OrdinarySection();
  MemoryConsole con("");
  // An infinite ratio (Iy zero): Fe 0, Lambda infinite, resistance 0.
  EXPECT_EQ(0, CompressiveResistance(con, s, std::numeric_limits<double>::infinity(), kColumnCr, 350, kPI));
  EXPECT_TRUE(Contains(con.output(), "Fe = 0.000000 MPa\n"));
  // The ratio enters only squared.
  EXPECT_EQ(CompressiveResistance(con, s, 51.062986, kColumnCr, 350, kPI),
            CompressiveResistance(con, s, -51.062986, kColumnCr, 350, kPI));
}

TEST(Cr0, IsPhiAFyInKilonewtons) {
  // ((0.9 * 12000) * 350) * 0.001 = 3780 kN.
  MemoryConsole con("");
  double value = Cr0(con, OrdinarySection(), 350);
  EXPECT_EQ(3780.0, value);
  EXPECT_EQ("Cr0 = 3780.000000 kN\n", con.output());
  // Formed in its own order, it differs in the last bit from the
  // zero-slenderness resistance of the same row (3780.0000000000005).
  MemoryConsole other("");
  EXPECT_NE(value, CompressiveResistance(other, OrdinarySection(), 0, kBeamColumnCry, 350, kPI));

  // A multiplication by 0.001, not a division by 1000: for A = 9480,
  // ((0.9 * 9480) * 350) * 0.001 is 2986.2000000000003, / 1000 gives 2986.2.
  Section other9480 = OrdinarySection();
  other9480.A = 9480;
  MemoryConsole last("");
  EXPECT_EQ(2986.2000000000003, Cr0(last, other9480, 350));

  Section noarea = OrdinarySection();
  noarea.A = 0;
  MemoryConsole zero("");
  EXPECT_EQ(0, Cr0(zero, noarea, 350));
  EXPECT_EQ("Cr0 = 0.000000 kN\n", zero.output());
}

}  // namespace quelt

namespace quelt {

// W250x73: 0.9 x 9290 x 350 x 0.001 = 2926.35 kN, the Cr0 the report prints;
// no slenderness gives a Cr above it.
TEST(SquashLoad, IsCr0AndNoCrIsAboveIt) {
  Section s = W250x73();
  MemoryConsole con("");
  EXPECT_NEAR(2926.35, SquashLoad(s, 350), 1e-9);
  EXPECT_EQ(Cr0(con, s, 350), SquashLoad(s, 350));
  for (double ratio : {1e-3, 1.0, 20.0, 80.0, 199.0, 1e4}) {
    EXPECT_LE(CompressiveResistance(con, s, ratio, kColumnCr, 350, kPI), SquashLoad(s, 350))
        << ratio;
  }
}

}  // namespace quelt
