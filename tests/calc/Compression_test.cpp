#include "calc/Compression.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "TestCatalogue.h"
#include "TestText.h"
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
    double Crx = CompressiveResistance(con, s, r.slendernessratiox, kBeamColumnCrx);
    double Cry = CompressiveResistance(con, s, r.slendernessratioy, kBeamColumnCry);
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
  double Cr = CompressiveResistance(column, s, ratio, kColumnCr);
  EXPECT_EQ(
      "AXIAL COMPRESSIVE RESISTANCE CALCULATION:\n"
      "Fe = 757.037542 MPa\n"
      "Cr (factored axial compressive resistance) = 3012.118441 kN\n",
      column.output());

  MemoryConsole beamcolumn("");
  EXPECT_EQ(Cr, CompressiveResistance(beamcolumn, s, ratio, kBeamColumnCry));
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
    double Cr = CompressiveResistance(con, s, ratio, kColumnCr);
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
  EXPECT_EQ(0, CompressiveResistance(con, s, std::numeric_limits<double>::infinity(), kColumnCr));
  EXPECT_TRUE(Contains(con.output(), "Fe = 0.000000 MPa\n"));
  // The ratio enters only squared.
  EXPECT_EQ(CompressiveResistance(con, s, 51.062986, kColumnCr),
            CompressiveResistance(con, s, -51.062986, kColumnCr));
}

TEST(Cr0, IsPhiAFyInKilonewtons) {
  // ((0.9 * 12000) * 350) * 0.001 = 3780 kN.
  MemoryConsole con("");
  double value = Cr0(con, OrdinarySection());
  EXPECT_EQ(3780.0, value);
  EXPECT_EQ("Cr0 = 3780.000000 kN\n", con.output());
  // Formed in its own order, it differs in the last bit from the
  // zero-slenderness resistance of the same row (3780.0000000000005).
  MemoryConsole other("");
  EXPECT_NE(value, CompressiveResistance(other, OrdinarySection(), 0, kBeamColumnCry));

  // A multiplication by 0.001, not a division by 1000: for A = 9480,
  // ((0.9 * 9480) * 350) * 0.001 is 2986.2000000000003, / 1000 gives 2986.2.
  Section other9480 = OrdinarySection();
  other9480.A = 9480;
  MemoryConsole last("");
  EXPECT_EQ(2986.2000000000003, Cr0(last, other9480));

  Section noarea = OrdinarySection();
  noarea.A = 0;
  MemoryConsole zero("");
  EXPECT_EQ(0, Cr0(zero, noarea));
  EXPECT_EQ("Cr0 = 0.000000 kN\n", zero.output());
}

}  // namespace quelt
