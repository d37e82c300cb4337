#include "calc/EffectiveLength.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "TestCatalogue.h"
#include "TestText.h"
#include "console/MemoryConsole.h"
#include "design/DesignIteration.h"
#include "dialogue/Dialogue.h"

namespace quelt {

namespace {

// A refinement at the menu: the framing members asked, then the cases.
double RefineK(Console& con, Member member, const RefineInput& in, AdjoiningRows& rows, double K) {
  TypedAnswers typed(con, in.sections);
  AskedFraming asked(con, typed);
  return RefineK(con, member, in, asked, rows, K);
}

Section Row(double nominaldepth, double mass, double Ix, double Iy) {
  Section s = OrdinarySection();
  s.nominaldepth = nominaldepth;
  s.mass = mass;
  s.Ix = Ix;
  s.Iy = Iy;
  return s;
}

// Column: the selected row 7 has Iy 10; the upper beam W250x20 (row 5) and
// the lower beam W200x15 (row 6) have Ix 100. Every other row is W310x95
// with Ix 200.
SectionTable ColumnFrame() {
  SectionTable sections = TestCatalogue();
  sections[5] = Row(250, 20, 100, 70);
  sections[6] = Row(200, 15, 100, 70);
  sections[7] = Row(150, 10, 200, 10);
  return sections;
}

// Beam: the selected row 7 (W200x20) has Iy 5; the column W360x110 (row 5)
// has Ix 200.
SectionTable BeamFrame() {
  SectionTable sections = TestCatalogue();
  sections[5] = Row(360, 110, 200, 70);
  sections[7] = Row(200, 20, 200, 5);
  return sections;
}

// Beam-column: the selected row 7 is the ordinary row (Iy 70) under its own
// designation W310x97; the upper W410x60 (row 5) and the lower W410x54
// (row 6) have Ix 300.
SectionTable BeamColumnFrame() {
  SectionTable sections = TestCatalogue();
  sections[5] = Row(410, 60, 300, 70);
  sections[6] = Row(410, 54, 300, 70);
  sections[7] = Row(310, 97, 200, 70);
  return sections;
}

}  // namespace

TEST(EffectiveLengthFactor, ReferenceValues) {
  // (3 Ga Gb + 1.4 (Ga + Gb) + 0.64) / (3 Ga Gb + 2 (Ga + Gb) + 1.28).
  EXPECT_EQ(0.5, EffectiveLengthFactor(0, 0));  // 0.64 / 1.28
  // (300 + 28 + 0.64) / (300 + 40 + 1.28) = 328.64 / 341.28 = 0.962963.
  EXPECT_NEAR(0.962963, EffectiveLengthFactor(10, 10), 5e-7);
  // The fixed K of answer 2 in the column and beam-column designs.
  EXPECT_EQ(0.9812480497004696, EffectiveLengthFactor(10, 100000));
  EXPECT_EQ(0.9812480497004696, EffectiveLengthFactor(100000, 10));
  // Both ends very stiff relative to the member: K tends to 1.
  EXPECT_NEAR(1.0, EffectiveLengthFactor(1e9, 1e9), 1e-9);
}

TEST(GroundedEffectiveLengthFactor, IsTheFormulaWithGb10) {
  // 30 Ga in place of 3 Ga 10: Ga 0.2 gives 20.92 / 27.68 = 0.755780.
  EXPECT_NEAR(0.755780, GroundedEffectiveLengthFactor(0.2), 5e-7);
  EXPECT_NEAR(0.798122, GroundedEffectiveLengthFactor(0.4), 5e-7);  // 29.24 / 36.64
  EXPECT_EQ(0.9812480497004696, GroundedEffectiveLengthFactor(100000));
  for (double Ga : {0.0, 0.2, 1.5, 37.0}) {
    SCOPED_TRACE(Ga);
    EXPECT_NEAR(EffectiveLengthFactor(Ga, 10), GroundedEffectiveLengthFactor(Ga), 1e-15);
  }
}

TEST(AlignmentChartK, RootsOfTheChartEquationBesideTheClosedForm) {
  // Roots of (Ga Gb / 4)(pi/K)^2 + ((Ga + Gb) / 2)(1 - (pi/K) / tan(pi/K))
  // + 2 tan(pi / 2K) / (pi/K) - 1 = 0 on (0.5, 1), found by a separate
  // bisection to 1e-15; beside each symmetric case the closed form
  // (3 G^2 + 2.8 G + 0.64) / (3 G^2 + 4 G + 1.28) at Ga = Gb = G.
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    double Ga, Gb, chart, closed;
  };
  const Case cases[] = {
      {0, 0, 0.5, 0.5},  // both ends fixed
      {0.17, 0.17, 0.579652842067, 0.587628865979},  // the closed form 1.38 % above
      {0.4005, 0.4005, 0.659962741298, 0.666805497709},
      {0.5, 0.5, 0.686257995389, 0.692307692308},
      {1, 1, 0.774265068648, 0.777777777778},
      {3, 3, 0.893429836602, 0.894736842105},
      {10, 10, 0.962500976934, 0.962962962963},
      {0, 1, 0.626041557707, 0},
      {1, 10, 0.859921809481, 0},
      // One end fixed, the other pinned: tan(pi/K) = pi/K, pi / 4.493409457909 = 0.699156.
      {0, inf, 0.699155659643, 0},
      {inf, 0, 0.699155659643, 0},
      {1, inf, 0.874880717645, 0},
      {inf, inf, 1.0, 0},  // both ends pinned
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Ga << ", " << c.Gb);
    EXPECT_NEAR(c.chart, AlignmentChartK(c.Ga, c.Gb), 1e-9);
    EXPECT_NEAR(c.chart, AlignmentChartK(c.Gb, c.Ga), 1e-9);
    if (c.Ga == c.Gb && !std::isinf(c.Ga)) {
      EXPECT_NEAR(c.closed, EffectiveLengthFactor(c.Ga, c.Gb), 1e-12);
      // The closed form is on the safe side of the chart.
      EXPECT_GE(EffectiveLengthFactor(c.Ga, c.Gb), AlignmentChartK(c.Ga, c.Gb));
    }
  }
  // The closed form at very stiff members nears the chart's pinned limit.
  EXPECT_NEAR(1.0, EffectiveLengthFactor(1e9, 1e9), 1e-9);
  EXPECT_NEAR(0.999999594716, AlignmentChartK(1e6, 1e6), 1e-9);
}

namespace {

// The chart's equation halved to 1e-9 at every step, as the root was found
// before Newton's method gave where it lies.
double HalvedChartK(double Ga, double Gb) {
  auto f = [&](double K) {
    double x = 3.141592653589793 / K;
    double sway = 1 - x / std::tan(x);
    if (std::isinf(Ga) || std::isinf(Gb)) {
      double G = std::isinf(Ga) ? Gb : Ga;
      return (G / 4) * (x * x) + sway / 2;
    }
    return ((Ga * Gb) / 4) * (x * x) + ((Ga + Gb) / 2) * sway + (2 * std::tan(x / 2)) / x - 1;
  };
  double lo = 0.5, hi = 1.0;
  while (hi - lo > 1e-9) {
    double mid = (lo + hi) / 2;
    (f(mid) > 0 ? lo : hi) = mid;
  }
  return (lo + hi) / 2;
}

}  // namespace

// The same double as the halving of the equation itself, so that no printed
// digit moves: over end ratios from 1e-6 to 1e6, an infinite one, and the
// ground's 10.
TEST(AlignmentChartK, IsTheHalvingOfTheEquationToTheLastBit) {
  const double inf = std::numeric_limits<double>::infinity();
  std::vector<double> ratios = {0, 1e-6, 1e-3, 0.0157, 0.17, 0.4005, 1, 1.27, 10, 100, 1e6, inf};
  for (double G = 0.001; G < 50; G *= 1.0137) ratios.push_back(G);
  int compared = 0;
  for (double Ga : ratios) {
    for (double Gb : {0.0, 1e-6, 0.0157, 0.117402, 0.5, 1.0, 2.981982, 10.0, 1e3, inf}) {
      if ((Ga == 0 && Gb == 0) || (std::isinf(Ga) && std::isinf(Gb))) continue;
      SCOPED_TRACE(std::to_string(Ga) + ", " + std::to_string(Gb));
      ASSERT_EQ(HalvedChartK(Ga, Gb), AlignmentChartK(Ga, Gb));
      ++compared;
    }
  }
  EXPECT_GT(compared, 7000);
}

TEST(GroundedAlignmentChartK, IsTheChartWithGb10) {
  EXPECT_EQ(AlignmentChartK(1, 10), GroundedAlignmentChartK(1));
  EXPECT_NEAR(0.859921809481, GroundedAlignmentChartK(1), 1e-9);
  EXPECT_EQ(AlignmentChartK(0.2, 10), kAlignmentChartK.grounded(0.2));
  EXPECT_EQ(GroundedEffectiveLengthFactor(0.2), kClosedFormK.grounded(0.2));
  EXPECT_EQ(EffectiveLengthFactor(0.2, 0.4), kClosedFormK.K(0.2, 0.4));
  EXPECT_EQ(AlignmentChartK(0.2, 0.4), kAlignmentChartK.K(0.2, 0.4));
}

TEST(StiffnessRatio, IsOwnTermOverAdjoiningTerm) {
  // (2 * 1e6 * 10 / 3500) / (2 * 1e6 * 100 / 7000) = 5714.29 / 28571.43 = 0.2.
  EXPECT_DOUBLE_EQ(0.2, StiffnessRatio(2e6 * 10 / 3500, 2e6 * 100 / 7000));
}

TEST(RefineK, OwnLengthAndTheChartOfTheStandardsRules) {
  // The column row 7 (Iy 10) over its own L 6000, beams Ix 100 over Lu 7000:
  // G = (2e6 * 10 / 6000) / (2e6 * 100 / 7000) = 0.116667 at each end, or
  // 0.233333 with support answer 1 (the beams counted with 1). Roots of the
  // chart's equation, by a separate bisection: 0.725755 for (0.116667, 10),
  // 0.556351 for (0.116667, 0.116667), 0.604891 for (0.233333, 0.233333).
  // Over 3500 mm this program's own rules would give G 0.2: the closed form
  // 0.755780 (answer 3) and 0.600000 (answer 4).
  const SectionTable sections = ColumnFrame();
  struct Case {
    int select;
    const char* answers;
    double K;
    const char* line;
  };
  const Case cases[] = {
      {3, "250\n20\n2\n200\n15\n", 0.7257548955, "K = 0.725755\n\n"},
      {4, "250\n20\n2\n250\n20\n", 0.5563511108, "K = 0.556351\n\n"},
      {4, "250\n20\n1\n250\n20\n", 0.6048906385, "K = 0.604891\n\n"},
      // The fixed K of answers 1 and 2 are as under this program's rules.
      {2, "250\n20\n2\n200\n15\n", 0.9812480497004696, "K = 0.981248\n\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    AdjoiningRows rows;
    MemoryConsole con(c.answers);
    RefineInput in{sections, 7, 6000, 7000, c.select, StiffnessLength::MemberLength,
                   kAlignmentChartK};
    double K = RefineK(con, Member::Column, in, rows, 0.8);
    EXPECT_NEAR(c.K, K, 1e-9);
    EXPECT_TRUE(EndsWith(con.output(), c.line)) << con.output();
    // The beam-column takes the same own length and chart.
    MemoryConsole beamcolumn(std::string(c.answers).insert(std::strlen("250\n20\n2\n"), "2\n"));
    EXPECT_EQ(K, RefineK(beamcolumn, Member::BeamColumn, in, rows, 0.8));
  }
}

TEST(RefineK, ColumnDialogue) {
  // Answer 3, support 2: Gup = (2e6 * 10 / 3500) / (2e6 * 100 / 7000) = 0.2,
  // K = (30 * 0.2 + 1.4 * 10.2 + 0.64) / (30 * 0.2 + 2 * 10.2 + 1.28) = 0.755780.
  const SectionTable sections = ColumnFrame();
  AdjoiningRows rows;
  MemoryConsole con("250\n20\n2\n200\n15\n");
  double K = RefineK(con, Member::Column, RefineInput{sections, 7, 6000, 7000, 3}, rows, 0.8);
  EXPECT_EQ(
      "\nEnter beam sections:\n"
      "Enter upper beam section W ? x ?:\n"
      "?1:?2:"
      "\nSection chosen: W250.000000x20.000000 \n\n"
      "Is one end not supported?\nPRESS 1 FOR YES\nPRESS 2 FOR NO: "
      "Enter lower beam section W ? x ?:\n"
      "?1:?2:"
      "\nSection chosen: W200.000000x15.000000 \n\n"
      "K = 0.755780\n\n",
      con.output());
  EXPECT_NEAR(0.755780, K, 5e-7);
  EXPECT_EQ(5, rows.input3);
  EXPECT_EQ(6, rows.input6);
}

TEST(RefineK, ColumnCases) {
  // Iy 10 over 3500 mm against beams of Ix 100 over Lu 7000 mm.
  // Support 2 (both ends supported): G = 0.2; support 1: c_adj 1, G = 0.4.
  //   answer 3: grounded formula, 0.755780 and 29.24 / 36.64 = 0.798122;
  //   answer 4: (0.12 + 0.56 + 0.64) / (0.12 + 0.8 + 1.28) = 0.600000 and
  //             (0.48 + 1.12 + 0.64) / (0.48 + 1.6 + 1.28) = 0.666667.
  // Lower beam W310x95 (Ix 200): Glow = 0.1, answer 4 support 2:
  //   (0.06 + 0.42 + 0.64) / (0.06 + 0.6 + 1.28) = 1.12 / 1.94 = 0.577320;
  //   answer 3 does not use the lower beam.
  struct Case {
    int select;
    const char* input;
    const char* line;
  };
  const Case cases[] = {
      {3, "250\n20\n2\n200\n15\n", "K = 0.755780\n\n"},
      {3, "250\n20\n1\n200\n15\n", "K = 0.798122\n\n"},
      {4, "250\n20\n2\n200\n15\n", "K = 0.600000\n\n"},
      {4, "250\n20\n1\n200\n15\n", "K = 0.666667\n\n"},
      {4, "250\n20\n2\n310\n95\n", "K = 0.577320\n\n"},
      {3, "250\n20\n2\n310\n95\n", "K = 0.755780\n\n"},
      // Answers 1 and 2 keep their fixed K; all questions are still asked.
      {1, "250\n20\n2\n200\n15\n", "K = 1.000000\n\n"},
      {2, "250\n20\n1\n200\n15\n", "K = 0.981248\n\n"},
  };
  const SectionTable sections = ColumnFrame();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.select) + " " + c.input);
    AdjoiningRows rows;
    MemoryConsole con(c.input);
    RefineK(con, Member::Column, RefineInput{sections, 7, 6000, 7000, c.select}, rows, 0.8);
    EXPECT_EQ("", con.rest());
    const std::string& out = con.output();
    ASSERT_GE(out.size(), std::string(c.line).size());
    EXPECT_EQ(c.line, out.substr(out.size() - std::string(c.line).size()));
  }
}

TEST(RefineK, DesignationsNotInTheCatalogueAreAskedAgain) {
  // Each design, a slip at each member, then the member meant. K comes from
  // the members finally named:
  //   column, answer 4, support 2, beams W250x20 and W200x15 (Ix 100 both):
  //     both ratios 0.2, K = 0.600000 (with the lower row left at its start,
  //     W310x95 of Ix 200, it would have been 0.577320);
  //   beam, answer 2, supports (1, 1), column W360x110 (Ix 200): 0.706421;
  //   beam-column, answer 4, supports (2, 2), W410x60 and W410x54 (Ix 300):
  //     G 0.266667 at both ends, K = 1.6 / 2.56 = 0.625.
  const char* miss999 =
      "W999.000000x1.000000 is not in Sections.txt. Please enter another section.\n";
  const char* miss888 =
      "W888.000000x1.000000 is not in Sections.txt. Please enter another section.\n";
  struct Lengths {
    double L, Lu;
  };
  struct Case {
    Member member;
    SectionTable sections;
    Lengths lengths;
    int select;
    const char* input;
    double K;
    int input3, input6;
  };
  const Case cases[] = {
      {Member::Column,
       ColumnFrame(),
       {6000, 7000},
       4,
       "999\n1\n250\n20\n2\n888\n1\n200\n15\n",
       0.6,
       5,
       6},
      {Member::Beam,
       BeamFrame(),
       {6000, 3500},
       2,
       "999\n1\n888\n1\n360\n110\n1\n1\n",
       0.706421,
       5,
       0},
      {Member::BeamColumn,
       BeamColumnFrame(),
       {6000, 4000},
       4,
       "410\n60\n2\n2\n888\n1\n410\n54\n",
       0.625,
       5,
       6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    AdjoiningRows rows;
    MemoryConsole con(c.input);
    double K = RefineK(con, c.member,
                       RefineInput{c.sections, 7, c.lengths.L, c.lengths.Lu, c.select}, rows, 0.8);
    EXPECT_NEAR(c.K, K, 5e-7);
    EXPECT_EQ(c.input3, rows.input3);
    EXPECT_EQ(c.input6, rows.input6);
    EXPECT_EQ("", con.rest());
    const std::string& out = con.output();
    EXPECT_EQ(Contains(c.input, "999\n"),
              Contains(out, std::string("?1:?2:") + miss999 + "?1:?2:"));
    EXPECT_EQ(Contains(c.input, "888\n"),
              Contains(out, std::string("?1:?2:") + miss888 + "?1:?2:"));
  }
}

TEST(RefineK, ColumnNoCaseKeepsK) {
  struct Case {
    int select;
    const char* input;
  };
  const Case cases[] = {
      {3, "250\n20\n3\n200\n15\n"},
      {4, "250\n20\n0\n200\n15\n"},
  };
  const SectionTable sections = ColumnFrame();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    AdjoiningRows rows;
    MemoryConsole con(c.input);
    double K =
        RefineK(con, Member::Column, RefineInput{sections, 7, 6000, 7000, c.select}, rows, 0.8);
    EXPECT_EQ(0.8, K);
    EXPECT_FALSE(Contains(con.output(), "K = "));
  }
}

TEST(RefineK, BeamDialogueAsksEverythingForAnswer1) {
  const SectionTable sections = BeamFrame();
  AdjoiningRows rows;
  MemoryConsole con("360\n110\n1\n1\n");
  double K = RefineK(con, Member::Beam, RefineInput{sections, 7, 6000, 3500, 1}, rows, 0.8);
  EXPECT_EQ(
      "\n\nEnter column sections:\n\n"
      "Enter column section W ? x ?:\n"
      "?1:?2:"
      "\nSection chosen: W360.000000x110.000000 \n\n"
      "Is LEFT or RIGHT end not supported?\nPRESS 1 FOR NO\nPRESS 2 FOR YES: "
      "Is LOWER or UPPER end not supported?\nPRESS 1 FOR NO\nPRESS 2 FOR YES: "
      "K = 1.000000\n\n",
      con.output());
  EXPECT_EQ(1.0, K);
  EXPECT_EQ(5, rows.input3);
}

TEST(RefineK, BeamCases) {
  // Beam Iy 5 over L 6000 against the column Ix 200 over Lu 3500; 1 is NO
  // (coefficient 2), 2 is YES (coefficient 1); c_own from the first answer,
  // c_adj from the second.
  //   (1, 1) and (2, 2): (2e6 * 5 / 6000) / (2e6 * 200 / 3500) = 0.0145833;
  //   (1, 2): 0.0291667; (2, 1): 0.00729167.
  // Answers 2 and 3: one end pinned, G = 100000:
  //   (300000 r + 1.4 (100000 + r) + 0.64) / (300000 r + 2 (100000 + r) + 1.28)
  //   r 0.0145833: 144375.66 / 204376.31 = 0.706421;
  //   r 0.0291667: 0.712574; r 0.00729167: 0.703244.
  // Answer 4, both ends r: 0.681471 / 1.338971 = 0.508951; r 0.0291667:
  //   0.517588; r 0.00729167: 0.504516.
  struct Case {
    int select;
    const char* answers;
    const char* line;
  };
  const Case cases[] = {
      {2, "1\n1\n", "K = 0.706421\n\n"}, {3, "1\n1\n", "K = 0.706421\n\n"},
      {4, "1\n1\n", "K = 0.508951\n\n"}, {2, "2\n2\n", "K = 0.706421\n\n"},
      {3, "2\n2\n", "K = 0.706421\n\n"}, {4, "2\n2\n", "K = 0.508951\n\n"},
      {2, "1\n2\n", "K = 0.712574\n\n"}, {4, "1\n2\n", "K = 0.517588\n\n"},
      {3, "2\n1\n", "K = 0.703244\n\n"}, {4, "2\n1\n", "K = 0.504516\n\n"},
      // Answer 1 needs no support answer.
      {1, "3\n3\n", "K = 1.000000\n\n"},
  };
  const SectionTable sections = BeamFrame();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.select) + " " + c.answers);
    AdjoiningRows rows;
    MemoryConsole con(std::string("360\n110\n") + c.answers);
    RefineK(con, Member::Beam, RefineInput{sections, 7, 6000, 3500, c.select}, rows, 0.8);
    const std::string& out = con.output();
    ASSERT_GE(out.size(), std::string(c.line).size());
    EXPECT_EQ(c.line, out.substr(out.size() - std::string(c.line).size()));
  }
}

TEST(RefineK, BeamSupportAnswers11And22GiveTheSameK) {
  const SectionTable sections = BeamFrame();
  for (int select : {2, 3, 4}) {
    SCOPED_TRACE(select);
    AdjoiningRows rows;
    MemoryConsole yes("360\n110\n1\n1\n");
    MemoryConsole no("360\n110\n2\n2\n");
    const RefineInput in{sections, 7, 6000, 3500, select};
    EXPECT_EQ(RefineK(yes, Member::Beam, in, rows, 0.8), RefineK(no, Member::Beam, in, rows, 0.8));
  }
}

TEST(RefineK, BeamSupportAnswerOutsideItsCodesFindsNoCase) {
  const char* inputs[] = {"360\n110\n3\n1\n", "360\n110\n1\n3\n"};
  const SectionTable sections = BeamFrame();
  for (const char* input : inputs) {
    SCOPED_TRACE(input);
    AdjoiningRows rows;
    MemoryConsole con(input);
    double K = RefineK(con, Member::Beam, RefineInput{sections, 7, 6000, 3500, 2}, rows, 0.8);
    EXPECT_EQ(0.8, K);
    EXPECT_FALSE(Contains(con.output(), "K = "));
  }
}

TEST(RefineK, BeamColumnDialogue) {
  // Both members Ix 300 over Lu 4000 against Iy 70 over 3500, answer 4,
  // supports 2 and 2: G = (2e6 * 70 / 3500) / (2e6 * 300 / 4000) = 0.266667,
  // K = (0.213333 + 0.746667 + 0.64) / (0.213333 + 1.066667 + 1.28) = 1.6 / 2.56.
  const SectionTable sections = BeamColumnFrame();
  AdjoiningRows rows;
  MemoryConsole con("410\n60\n2\n2\n410\n54\n");
  double K = RefineK(con, Member::BeamColumn, RefineInput{sections, 7, 6000, 4000, 4}, rows, 0.65);
  EXPECT_EQ(
      "\nEnter column or beam sections:\n"
      "Enter upper column or beam section W ? x ?:\n"
      "?1:?2:"
      "\nSection chosen: W410.000000x60.000000 \n\n"
      "Is one end not supported?\nPRESS 1 FOR YES\nPRESS 2 FOR NO: "
      "Are two ends not supported?\nPRESS 1 FOR YES\nPRESS 2 FOR NO: "
      "Enter lower column or beam section W ? x ?:\n"
      "?1:?2:"
      "\nSection chosen: W410.000000x54.000000 \n\n"
      "K = 0.625000\n\n",
      con.output());
  EXPECT_NEAR(0.625, K, 1e-12);
  EXPECT_EQ(5, rows.input3);
  EXPECT_EQ(6, rows.input6);
}

TEST(RefineK, BeamColumnCases) {
  // The members of BeamColumnDialogue: G = 0.266667 with both coefficients 2.
  //   answer 4, case 4 (select2 2): K 0.625 whatever select3 is;
  //   answer 4, case 6 (select2 1): c_adj 1, G = 0.533333,
  //     (0.853333 + 1.493333 + 0.64) / (0.853333 + 2.133333 + 1.28) = 0.700000;
  //   answer 4, case 7 (select2 neither, select3 1): both coefficients 1, the
  //     ratio of case 4 and the same K;
  //   answer 3, case 3: (8 + 14.373333 + 0.64) / (8 + 20.533333 + 1.28) = 0.771914.
  // Case 7 belongs to answer 4 alone, and needs select3 1.
  struct Case {
    int select;
    const char* supports;
    bool applies;
    double K;
  };
  const Case cases[] = {
      {4, "2\n2\n", true, 0.625},  {4, "2\n1\n", true, 0.625},
      {4, "1\n2\n", true, 0.7},    {4, "3\n1\n", true, 0.625},
      {4, "3\n2\n", false, 0.65},  {4, "3\n3\n", false, 0.65},
      {3, "2\n2\n", true, 0.7719141323792487},
      {3, "3\n1\n", false, 0.65},
  };
  const SectionTable sections = BeamColumnFrame();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.select) + " " + c.supports);
    AdjoiningRows rows;
    MemoryConsole con(std::string("410\n60\n") + c.supports + "410\n54\n");
    double K = RefineK(con, Member::BeamColumn, RefineInput{sections, 7, 6000, 4000, c.select},
                       rows, 0.65);
    EXPECT_NEAR(c.K, K, 1e-12);
    EXPECT_EQ(c.applies, Contains(con.output(), "K = "));
  }

  // Case 7 halves both stiffness terms, so its K is the very double of case 4.
  AdjoiningRows rows;
  MemoryConsole case4("410\n60\n2\n2\n410\n54\n");
  MemoryConsole case7("410\n60\n3\n1\n410\n54\n");
  const RefineInput in{sections, 7, 6000, 4000, 4};
  EXPECT_EQ(RefineK(case4, Member::BeamColumn, in, rows, 0.65),
            RefineK(case7, Member::BeamColumn, in, rows, 0.65));
}

}  // namespace quelt
