#include "calc/Classification.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "TestCatalogue.h"
#include "TestText.h"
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
  ClassLimits limits = ColumnBeamLimits(350);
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
  ClassLimits limits = BeamColumnLimits(OrdinarySection(), 0, 350);
  EXPECT_EQ(145 / std::sqrt(350.0), limits.flange[0]);
  EXPECT_EQ(170 / std::sqrt(350.0), limits.flange[1]);
  EXPECT_EQ(200 / std::sqrt(350.0), limits.flange[2]);
  // Cf = 0 leaves the fixed web limits of the column and beam designs.
  ClassLimits fixed = ColumnBeamLimits(350);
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
    ClassLimits limits = BeamColumnLimits(OrdinarySection(), c.Cf, 350);
    EXPECT_NEAR(c.web1, limits.web[0], 5e-7);
    EXPECT_NEAR(c.web2, limits.web[1], 5e-7);
    EXPECT_NEAR(c.web3, limits.web[2], 5e-7);
  }
}

TEST(ColumnBeamLimits, FollowFy) {
  // 145 / sqrt(345) = 7.806537580, 340 / sqrt(345) = 18.305 ..., 1900 / sqrt(345) = 102.292561391.
  ClassLimits at345 = ColumnBeamLimits(345);
  EXPECT_NEAR(7.806537580, at345.flange[0], 1e-9);
  EXPECT_NEAR(2 * 9.152492335, at345.flange[2], 1e-9);
  EXPECT_NEAR(102.292561391, at345.web[2], 1e-9);
}

TEST(BeamColumnLimits, FollowFy) {
  // Ordinary row at 345 MPa: P = ((0.9 * 12000) * 345) * 0.001 = 3726 kN;
  // class 1 under Cf 1200: 1100 / sqrt(345) * (1 - 468 / 3726)
  // = 59.222009226 * 0.874396135 = 51.783496.
  ClassLimits limits = BeamColumnLimits(OrdinarySection(), 1200, 345);
  EXPECT_NEAR(51.783496, limits.web[0], 5e-7);
  EXPECT_NEAR(10.767638041, limits.flange[2], 1e-9);
}

// Hand values at 345 MPa, the whole numbers over sqrt(345) = 18.574175621:
// 145: 7.806538, 170: 9.152492, 200: 10.767638, 670: 36.071587,
// 1100: 59.222009, 1700: 91.524923, 1900: 102.292561.
TEST(AxialLimits, WithinTheLimitIsClass3BeyondItClass4) {
  const ClassLimits limits = AxialLimits(345);
  EXPECT_NEAR(10.767638041, limits.flange[2], 1e-9);
  EXPECT_NEAR(36.071587438, limits.web[2], 1e-9);
  struct Case {
    const char* name;
    double flange, web;
    int flangeclass, webclass;
    const char* output;
  };
  const Case cases[] = {
      // A stocky flange, class 1 in bending, is only within the limit here.
      {"stocky", 5, 20, 3, 3,
       "CLASS CHECK:\nCLASS 3 Flange\n5.000000<=10.767638\nCLASS 3 Web\n"
       "20.000000<=36.071587\nshapeclass: 3\n"},
      {"flange at its limit", limits.flange[2], 20, 3, 3,
       "CLASS CHECK:\nCLASS 3 Flange\n10.767638<=10.767638\nCLASS 3 Web\n"
       "20.000000<=36.071587\nshapeclass: 3\n"},
      {"flange beside its limit", Above(limits.flange[2]), 20, 4, 3,
       "CLASS CHECK:\nCLASS 4 Flange\n10.767638>10.767638\nCLASS 3 Web\n"
       "20.000000<=36.071587\nshapeclass: 4\n"},
      {"web at its limit", 5, limits.web[2], 3, 3,
       "CLASS CHECK:\nCLASS 3 Flange\n5.000000<=10.767638\nCLASS 3 Web\n"
       "36.071587<=36.071587\nshapeclass: 3\n"},
      {"web beside its limit", 5, Above(limits.web[2]), 3, 4,
       "CLASS CHECK:\nCLASS 3 Flange\n5.000000<=10.767638\nCLASS 4 Web\n"
       "36.071587>36.071587\nshapeclass: 4\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryConsole con("");
    ShapeClass sc = ClassCheck(con, WithRatios(c.flange, c.web), limits);
    EXPECT_EQ(c.flangeclass, sc.flangeclass);
    EXPECT_EQ(c.webclass, sc.webclass);
    EXPECT_EQ(c.output, con.output());
  }
}

TEST(FlexuralLimits, EachClassAtAndBesideItsLimit) {
  const ClassLimits limits = FlexuralLimits(345);
  struct Case {
    double flange, web;
    int flangeclass, webclass;
    const char* flangelines;
    const char* weblines;
  };
  const Case cases[] = {
      {limits.flange[0], limits.web[0], 1, 1, "CLASS 1 Flange\n7.806538<=7.806538\n",
       "CLASS 1 Web\n59.222009<=59.222009\n"},
      {Above(limits.flange[0]), Above(limits.web[0]), 2, 2,
       "CLASS 2 Flange\n7.806538<=9.152492\n", "CLASS 2 Web\n59.222009<=91.524923\n"},
      {limits.flange[1], limits.web[1], 2, 2, "CLASS 2 Flange\n9.152492<=9.152492\n",
       "CLASS 2 Web\n91.524923<=91.524923\n"},
      {Above(limits.flange[1]), Above(limits.web[1]), 3, 3,
       "CLASS 3 Flange\n9.152492<=10.767638\n", "CLASS 3 Web\n91.524923<=102.292561\n"},
      // Class 3 ends at 200 / sqrt(Fy) for a flange in bending, not at 340.
      {limits.flange[2], limits.web[2], 3, 3, "CLASS 3 Flange\n10.767638<=10.767638\n",
       "CLASS 3 Web\n102.292561<=102.292561\n"},
      {Above(limits.flange[2]), Above(limits.web[2]), 4, 4,
       "CLASS 4 Flange\n10.767638>10.767638\n", "CLASS 4 Web\n102.292561>102.292561\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flangelines);
    MemoryConsole con("");
    ShapeClass sc = ClassCheck(con, WithRatios(c.flange, c.web), limits);
    EXPECT_EQ(c.flangeclass, sc.flangeclass);
    EXPECT_EQ(c.webclass, sc.webclass);
    EXPECT_TRUE(Contains(con.output(), c.flangelines)) << con.output();
    EXPECT_TRUE(Contains(con.output(), c.weblines)) << con.output();
  }
  // Without axial load the beam-column's limits are these.
  ClassLimits beamcolumn = BeamColumnLimits(OrdinarySection(), 0, 345);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(limits.flange[i], beamcolumn.flange[i]);
    EXPECT_EQ(limits.web[i], beamcolumn.web[i]);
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
      {"column and beam", ColumnBeamLimits(350),
       "CLASS CHECK:\n"
       "CLASS 3 Flange\n"
       "10.000000<=18.173764\n"
       "CLASS 1 Web\n"
       "27.000000<=58.797473\n"
       "shapeclass: 3\n"},
      {"beam-column, Cf 1200", BeamColumnLimits(s, 1200, 350),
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
  const ClassLimits limits = ColumnBeamLimits(350);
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
  const ClassLimits limits = ColumnBeamLimits(350);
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
    ShapeClass sc = ClassCheck(con, WithRatios(c.flange, c.web), ColumnBeamLimits(350));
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
  EXPECT_EQ(3, ClassCheck(column, s, ColumnBeamLimits(350)).flangeclass);
  EXPECT_NE(std::string::npos,
            column.output().find("CLASS CHECK:\nCLASS 3 Flange\n12.000000<=18.173764\n"));

  // 200 / sqrt(350) = 10.690450 is the class-3 flange limit of a beam-column.
  MemoryConsole beamcolumn("");
  ShapeClass sc = ClassCheck(beamcolumn, s, BeamColumnLimits(s, 1200, 350));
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
  ShapeClass sc = ClassCheck(con, s, ColumnBeamLimits(350));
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
    ShapeClass sc = ClassCheck(con, s, BeamColumnLimits(s, c.Cf, 350));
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
  ShapeClass sc = ClassCheck(con, s, ColumnBeamLimits(350));
  EXPECT_EQ(4, sc.flangeclass);
  EXPECT_EQ(4, sc.webclass);
  EXPECT_EQ(4, sc.shapeclass);
}

namespace {

// The class block worked out beside the program: each element's class by
// its limits in turn, and printf's digits.
std::string ExpectedBlock(const Section& s, const ClassLimits& limits) {
  std::string text = "CLASS CHECK:\n";
  int worst = 0;
  auto element = [&](double ratio, const double (&limit)[3], const char* name) {
    int k = 1;
    while (k <= 3 && !(ratio <= limit[k - 1])) ++k;
    char line[1024];
    std::snprintf(line, sizeof line, "CLASS %d %s\n%lf%s%lf\n", k, name, ratio,
                  k <= 3 ? "<=" : ">", limit[k <= 3 ? k - 1 : 2]);
    text += line;
    if (k > worst) worst = k;
  };
  element((s.b / 2) / s.t, limits.flange, "Flange");
  element(s.h / s.w, limits.web, "Web");
  return text + "shapeclass: " + std::to_string(worst) + "\n";
}

// Every row of the bundled catalogue, with its index, under the limits of
// each design, the beam-column's under three axial loads: the blocks of one
// row differ only by their limits, more of them than a row keeps.
struct RowCase {
  std::size_t row;
  Section s;
  ClassLimits limits;
};
std::vector<RowCase> RowsUnderEveryLimit(const SectionTable& rows) {
  std::vector<RowCase> cases;
  for (std::size_t j = 0; j < rows.size(); ++j) {
    const Section& s = rows[j];
    const ClassLimits each[] = {ColumnBeamLimits(350),          FlexuralLimits(350),
                                AxialLimits(350),               ColumnBeamLimits(345),
                                BeamColumnLimits(s, 0, 350),    BeamColumnLimits(s, 1500, 350),
                                BeamColumnLimits(s, 6000, 350)};
    for (const ClassLimits& limits : each) {
      cases.push_back({j, s, limits});
    }
  }
  return cases;
}

}  // namespace

TEST(ClassCheck, ABlockWrittenAgainIsTheBlockPrintedAnew) {
  // Rows and limits in one order, then in the reverse, then in the first
  // again, into one table of kept blocks: a block is kept at the first,
  // found again or met by another of its row at the later ones. Each must
  // give what printf gives.
  const std::string path = ProjectFile("Sections.txt");
  SectionTable rows;
  if (ReadSections(rows, path.c_str())) GTEST_SKIP() << "no catalogue at " << path;
  std::vector<RowCase> cases = RowsUnderEveryLimit(rows);
  ASSERT_EQ(203u * 7, cases.size());
  ClassBlocks blocks;
  for (int pass = 0; pass < 3; ++pass) {
    SCOPED_TRACE(pass);
    for (std::size_t i = 0; i < cases.size(); ++i) {
      const RowCase& c = cases[pass == 1 ? cases.size() - 1 - i : i];
      MemoryConsole con("");
      ShapeClass kept = ClassCheck(con, c.s, c.limits, blocks.Row(c.row));
      ASSERT_EQ(ExpectedBlock(c.s, c.limits), con.output()) << "case " << i;
      MemoryConsole plain("");
      EXPECT_EQ(ClassCheck(plain, c.s, c.limits).shapeclass, kept.shapeclass) << "case " << i;
    }
  }
}

TEST(ClassCheck, ARowIndexKeepsTheBlocksOfThatRowAlone) {
  // Two sections given under one row index, as two catalogues of one batch
  // would be: the second is no row the first was kept for, and prints its
  // own block. A row far past the others adds rows to the table without
  // moving those kept before it.
  ClassBlocks blocks;
  KeptRow& first = blocks.Kept(3);
  const ClassLimits limits = ColumnBeamLimits(350);
  const Section a = WithRatios(7, 30), b = WithRatios(9.5, 45);
  for (const Section* s : {&a, &b, &a}) {
    MemoryConsole con("");
    ClassCheck(con, *s, limits, blocks.Row(3));
    EXPECT_EQ(ExpectedBlock(*s, limits), con.output());
  }
  blocks.Kept(100000);
  EXPECT_EQ(&first, &blocks.Kept(3));
  MemoryConsole con("");
  ClassCheck(con, b, limits, blocks.Row(3));
  EXPECT_EQ(ExpectedBlock(b, limits), con.output());
}

namespace {

// A console whose report nobody reads, as a batch's without reports.
class Unread : public MemoryConsole {
 public:
  Unread() : MemoryConsole("") { DiscardReport(); }
};

}  // namespace

TEST(ClassCheck, AReportNobodyReadsTakesTheClassesKeptAndKeepsNoText) {
  // Under one row index: a class-1 row and a class-4 row in turn on a
  // console that prints nothing, each its own classes; then the class-4
  // row, known but with no text kept, printed in full where it is read.
  ClassBlocks blocks;
  const ClassLimits limits = ColumnBeamLimits(350);  // flange class 1 up to 145/sqrt(350) = 7.75
  const Section stocky = WithRatios(5, 20), slender = WithRatios(20, 20);
  for (int round = 0; round < 2; ++round) {
    Unread unread;
    EXPECT_EQ(1, ClassCheck(unread, stocky, limits, blocks.Row(0)).shapeclass);
    EXPECT_EQ(4, ClassCheck(unread, slender, limits, blocks.Row(0)).shapeclass);
    EXPECT_EQ(4, ClassCheck(unread, slender, limits, blocks.Row(0)).flangeclass);
    EXPECT_EQ("", unread.output());
  }
  for (int round = 0; round < 2; ++round) {
    MemoryConsole con("");
    EXPECT_EQ(4, ClassCheck(con, slender, limits, blocks.Row(0)).shapeclass);
    EXPECT_EQ(ExpectedBlock(slender, limits), con.output());
  }
}

TEST(ClassCheck, ALongBlockAndBlocksOfOtherWorkersAreTheirOwn) {
  // A flange ratio of 10^300 prints 301 digits before the point: longer
  // than a kept block. Twice, so that its second is printed anew too.
  Section huge = WithRatios(1e300, 27);
  ClassBlocks blocks;
  for (int i = 0; i < 2; ++i) {
    MemoryConsole con("");
    EXPECT_EQ(4, ClassCheck(con, huge, ColumnBeamLimits(350), blocks.Row(0)).shapeclass);
    EXPECT_EQ(ExpectedBlock(huge, ColumnBeamLimits(350)), con.output());
  }
  // Two workers of a batch, on threads, sharing one table of rows, each
  // with the blocks it keeps and under limits of its own that differ only
  // in the flange's: the same rows by the same indexes, round after round.
  std::vector<Section> rows;
  for (double flange = 4; flange < 12; flange += 0.5) {
    rows.push_back(WithRatios(flange, 30 + flange));
  }
  auto check = [&rows](double flangelimit, std::string* failure) {
    ClassLimits limits = ColumnBeamLimits(350);
    limits.flange[0] = flangelimit;
    ClassBlocks mine;
    for (int round = 0; round < 2000; ++round) {
      for (std::size_t j = 0; j < rows.size(); ++j) {
        MemoryConsole con("");
        ClassCheck(con, rows[j], limits, mine.Row(j));
        if (con.output() != ExpectedBlock(rows[j], limits)) *failure = con.output();
      }
    }
  };
  std::string failures[2];
  std::thread first(check, 6.0, &failures[0]);
  std::thread second(check, 9.0, &failures[1]);
  first.join();
  second.join();
  EXPECT_EQ("", failures[0]);
  EXPECT_EQ("", failures[1]);
}

}  // namespace quelt

namespace quelt {

// Under 350 MPa: flange limits 145, 170, 340 over 18.708287 = 7.750576,
// 9.086882, 18.173764; web 1100, 1700, 1900 over it = 58.797473, 90.868822,
// 101.559860. A ratio at a limit takes its class; one that is no number is
// class 4. ClassOf gives what ClassCheck prints and returns.
TEST(ClassOf, TheClassesOfTheBlockWithoutItsText) {
  const ClassLimits limits = ColumnBeamLimits(350);
  struct Case {
    double flange, web;
    int flangeclass, webclass, shapeclass;
  };
  const Case cases[] = {
      {5, 20, 1, 1, 1},
      {limits.flange[0], limits.web[1], 1, 2, 2},
      {std::nextafter(limits.flange[0], 100.0), 20, 2, 1, 2},
      {limits.flange[2], limits.web[2], 3, 3, 3},
      {std::nextafter(limits.flange[2], 100.0), 20, 4, 1, 4},
      {5, std::nan(""), 1, 4, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flange);
    Section s = WithRatios(c.flange, c.web);
    ShapeClass got = ClassOf(s, limits);
    EXPECT_EQ(c.flangeclass, got.flangeclass);
    EXPECT_EQ(c.webclass, got.webclass);
    EXPECT_EQ(c.shapeclass, got.shapeclass);
    MemoryConsole con("");
    EXPECT_EQ(c.shapeclass, ClassCheck(con, s, limits).shapeclass);
  }
}

}  // namespace quelt
