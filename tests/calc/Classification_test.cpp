#include "calc/Classification.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "TestCatalogue.h"
#include "console/MemoryConsole.h"

namespace quelt {

namespace {

// A section whose flange ratio (b / 2) / t and web ratio h / w are exactly
// the given doubles: t = w = 1, and doubling a double is exact.
Section WithRatios(double flange, double web) {
  Section s = OrdinarySection();
  s.b = 2 * flange;
  s.t = 1;
  s.h = web;
  s.w = 1;
  return s;
}

double Above(double x) { return std::nextafter(x, std::numeric_limits<double>::infinity()); }

}  // namespace

TEST(ColumnBeamLimits, AreWholeNumbersOverTheRootOfFy) {
  ClassLimits limits = ColumnBeamLimits();
  EXPECT_EQ(145 / std::sqrt(350.0), limits.flange[0]);
  EXPECT_EQ(170 / std::sqrt(350.0), limits.flange[1]);
  // 340, not 200: the class-3 flange limit is exactly twice the class-2 one.
  EXPECT_EQ(340 / std::sqrt(350.0), limits.flange[2]);
  EXPECT_EQ(2 * limits.flange[1], limits.flange[2]);
  EXPECT_EQ(1100 / std::sqrt(350.0), limits.web[0]);
  EXPECT_EQ(1700 / std::sqrt(350.0), limits.web[1]);
  EXPECT_EQ(1900 / std::sqrt(350.0), limits.web[2]);
}

TEST(BeamColumnLimits, FlangeLimitsAndTheWebLimitsWithoutAxialLoad) {
  ClassLimits limits = BeamColumnLimits(OrdinarySection(), 0);
  EXPECT_EQ(145 / std::sqrt(350.0), limits.flange[0]);
  EXPECT_EQ(170 / std::sqrt(350.0), limits.flange[1]);
  EXPECT_EQ(200 / std::sqrt(350.0), limits.flange[2]);
  // Cf = 0 leaves the fixed web limits of the column and beam designs.
  ClassLimits fixed = ColumnBeamLimits();
  EXPECT_EQ(fixed.web[0], limits.web[0]);
  EXPECT_EQ(fixed.web[1], limits.web[1]);
  EXPECT_EQ(fixed.web[2], limits.web[2]);
}

TEST(BeamColumnLimits, WebLimitsFallAsCfNearsTheYieldResistance) {
  // Ordinary row, A = 12000: P = ((0.9 * 12000) * 350) * 0.001 = 3780 kN;
  // P / 0.65 = 5815.38, P / 0.61 = 6196.72, P / 0.39 = 9692.31.
  // limit = c * (1 - (k * Cf) / P), e.g. Cf 1200, class 1:
  // 58.797473 * (1 - 468 / 3780) = 58.797473 * 0.876190 = 51.517786.
  struct Case {
    double Cf, web1, web2, web3;
  };
  const Case cases[] = {
      {1200, 51.517786, 73.272003, 80.602597},
      // Above P / 0.65: 101.559272 * (1 - 3900 / 3780) < 0.
      {6000, 22.399037, 2.884725, -3.224104},
      // Between P / 0.61 and P / 0.39: only the class-1 limit stays positive.
      {8000, 10.266225, -26.443308, -38.151896},
      // A negative Cf raises the limits above the fixed ones.
      {-1200, 66.077160, 108.465642, 122.515947},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Cf);
    ClassLimits limits = BeamColumnLimits(OrdinarySection(), c.Cf);
    EXPECT_NEAR(c.web1, limits.web[0], 5e-7);
    EXPECT_NEAR(c.web2, limits.web[1], 5e-7);
    EXPECT_NEAR(c.web3, limits.web[2], 5e-7);
  }
}

TEST(ClassCheck, PrintsTheBlockOfTheOrdinaryRow) {
  // Flange (300 / 2) / 15 = 10, web 270 / 10 = 27. In the beam-column under
  // Cf 1200 the web limit is 58.797473 * (1 - (0.39 * 1200) / 3780) = 51.517786.
  const Section s = OrdinarySection();
  struct Case {
    const char* name;
    ClassLimits limits;
    const char* output;
  };
  const Case cases[] = {
      {"column and beam", ColumnBeamLimits(),
       "CLASS CHECK:\n"
       "CLASS 3 Flange\n"
       "10.000000<=18.173764\n"
       "CLASS 1 Web\n"
       "27.000000<=58.797473\n"
       "shapeclass: 3\n"},
      {"beam-column, Cf 1200", BeamColumnLimits(s, 1200),
       "CLASS CHECK:\n"
       "CLASS 3 Flange\n"
       "10.000000<=10.690450\n"
       "CLASS 1 Web\n"
       "27.000000<=51.517786\n"
       "shapeclass: 3\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryConsole con("");
    ShapeClass shape = ClassCheck(con, s, c.limits);
    EXPECT_EQ(c.output, con.output());
    EXPECT_EQ(3, shape.flangeclass);
    EXPECT_EQ(1, shape.webclass);
    EXPECT_EQ(3, shape.shapeclass);
  }
}

TEST(ClassCheck, ARatioAtALimitTakesTheLowerClass) {
  const ClassLimits limits = ColumnBeamLimits();
  struct Case {
    const char* name;
    double flange;
    int flangeclass;
    const char* lines;
  };
  const Case cases[] = {
      {"at class-1 limit", limits.flange[0], 1, "CLASS 1 Flange\n7.750576<=7.750576\n"},
      {"above class-1 limit", Above(limits.flange[0]), 2,
       "CLASS 2 Flange\n7.750576<=9.086882\n"},
      {"at class-2 limit", limits.flange[1], 2, "CLASS 2 Flange\n9.086882<=9.086882\n"},
      {"above class-2 limit", Above(limits.flange[1]), 3,
       "CLASS 3 Flange\n9.086882<=18.173764\n"},
      {"at class-3 limit", limits.flange[2], 3, "CLASS 3 Flange\n18.173764<=18.173764\n"},
      // Printed like the limit, yet above it: class 4.
      {"above class-3 limit", Above(limits.flange[2]), 4,
       "CLASS 4 Flange\n18.173764>18.173764\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryConsole con("");
    ShapeClass sc = ClassCheck(con, WithRatios(c.flange, 27), limits);
    EXPECT_EQ(c.flangeclass, sc.flangeclass);
    EXPECT_NE(std::string::npos, con.output().find(c.lines)) << con.output();
  }
}

TEST(ClassCheck, WebRatioAtALimitTakesTheLowerClass) {
  const ClassLimits limits = ColumnBeamLimits();
  struct Case {
    double web;
    int webclass;
    const char* lines;
  };
  const Case cases[] = {
      {limits.web[0], 1, "CLASS 1 Web\n58.797473<=58.797473\n"},
      {Above(limits.web[0]), 2, "CLASS 2 Web\n58.797473<=90.868822\n"},
      {limits.web[1], 2, "CLASS 2 Web\n90.868822<=90.868822\n"},
      {Above(limits.web[1]), 3, "CLASS 3 Web\n90.868822<=101.559272\n"},
      {limits.web[2], 3, "CLASS 3 Web\n101.559272<=101.559272\n"},
      {Above(limits.web[2]), 4, "CLASS 4 Web\n101.559272>101.559272\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines);
    MemoryConsole con("");
    ShapeClass sc = ClassCheck(con, WithRatios(5, c.web), limits);
    EXPECT_EQ(c.webclass, sc.webclass);
    EXPECT_NE(std::string::npos, con.output().find(c.lines)) << con.output();
  }
}

TEST(ClassCheck, ShapeClassIsTheLargerOfTheTwo) {
  struct Case {
    double flange, web;
    int flangeclass, webclass, shapeclass;
  };
  const Case cases[] = {
      {7, 95, 1, 3, 3},   // flange 1, web 3
      {20, 60, 4, 2, 4},  // flange 4, web 2
      {8, 27, 2, 1, 2},   // flange 2, web 1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flange);
    MemoryConsole con("");
    ShapeClass sc = ClassCheck(con, WithRatios(c.flange, c.web), ColumnBeamLimits());
    EXPECT_EQ(c.flangeclass, sc.flangeclass);
    EXPECT_EQ(c.webclass, sc.webclass);
    EXPECT_EQ(c.shapeclass, sc.shapeclass);
    EXPECT_NE(std::string::npos,
              con.output().find("shapeclass: " + std::to_string(c.shapeclass) + "\n"));
  }
}

TEST(ClassCheck, FlangeRatio12IsClass3InAColumnAndClass4InABeamColumn) {
  Section s = OrdinarySection();
  s.b = 240;  // (240 / 2) / 10 = 12
  s.t = 10;

  MemoryConsole column("");
  EXPECT_EQ(3, ClassCheck(column, s, ColumnBeamLimits()).flangeclass);
  EXPECT_NE(std::string::npos,
            column.output().find("CLASS CHECK:\nCLASS 3 Flange\n12.000000<=18.173764\n"));

  // 200 / sqrt(350) = 10.690450 is the class-3 flange limit of a beam-column.
  MemoryConsole beamcolumn("");
  ShapeClass sc = ClassCheck(beamcolumn, s, BeamColumnLimits(s, 1200));
  EXPECT_EQ(4, sc.flangeclass);
  EXPECT_EQ(4, sc.shapeclass);
  EXPECT_NE(std::string::npos,
            beamcolumn.output().find("CLASS CHECK:\nCLASS 4 Flange\n12.000000>10.690450\n"));
}

TEST(ClassCheck, ColumnFlangeAboveTheClass3LimitIsClass4) {
  Section s = OrdinarySection();
  s.b = 400;  // (400 / 2) / 10 = 20
  s.t = 10;
  MemoryConsole con("");
  ShapeClass sc = ClassCheck(con, s, ColumnBeamLimits());
  EXPECT_EQ(4, sc.flangeclass);
  EXPECT_EQ(4, sc.shapeclass);
  EXPECT_EQ(
      "CLASS CHECK:\n"
      "CLASS 4 Flange\n"
      "20.000000>18.173764\n"
      "CLASS 1 Web\n"
      "27.000000<=58.797473\n"
      "shapeclass: 4\n",
      con.output());
}

TEST(ClassCheck, BeamColumnWebUnderHeavyAxialLoad) {
  // Limits of the ordinary row from BeamColumnLimits.WebLimitsFallAsCfNearsTheYieldResistance.
  struct Case {
    double Cf, web;
    int webclass;
    const char* lines;
  };
  const Case cases[] = {
      // Cf 6000 > P / 0.65: web 27 fails 22.399037 and 2.884725, and the
      // class-4 line prints the negative class-3 limit.
      {6000, 27, 4, "CLASS 4 Web\n27.000000>-3.224104\n"},
      // Cf 8000, between P / 0.61 and P / 0.39: at most 10.266225 is class 1,
      // anything larger class 4.
      {8000, 10, 1, "CLASS 1 Web\n10.000000<=10.266225\n"},
      {8000, 11, 4, "CLASS 4 Web\n11.000000>-38.151896\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines);
    Section s = OrdinarySection();
    s.h = c.web * s.w;
    MemoryConsole con("");
    ShapeClass sc = ClassCheck(con, s, BeamColumnLimits(s, c.Cf));
    EXPECT_EQ(c.webclass, sc.webclass);
    EXPECT_NE(std::string::npos, con.output().find(c.lines)) << con.output();
  }
}

TEST(ClassCheck, ZeroThicknessIsClass4) {
  // An infinite ratio and zero over zero both fail every test.
  Section s = OrdinarySection();
  s.t = 0;
  s.h = 0;
  s.w = 0;
  MemoryConsole con("");
  ShapeClass sc = ClassCheck(con, s, ColumnBeamLimits());
  EXPECT_EQ(4, sc.flangeclass);
  EXPECT_EQ(4, sc.webclass);
  EXPECT_EQ(4, sc.shapeclass);
}

}  // namespace quelt
