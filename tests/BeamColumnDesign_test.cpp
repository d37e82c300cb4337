#include "BeamColumnDesign.h"
#include "dialogue/Dialogue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "TestCatalogue.h"
#include "TestText.h"
#include "calc/Constants.h"
#include "calc/Flexure.h"
#include "console/MemoryConsole.h"

namespace quelt {

namespace {

// Flange ratio (400 / 2) / 15 = 13.33 > 10.690450: class 4 in a beam-column.
Section Class4(Section s) {
  s.b = 400;
  return s;
}

// Every row is the ordinary row except row 0, a heavier class-4 row, and two
// heavier rows of Ix 300 that serve as the members at the ends.
SectionTable TraceCatalogue() {
  SectionTable sections = TestCatalogue();
  sections[0] = Class4(Renamed(OrdinarySection(), 610, 200));
  sections[1] = Renamed(OrdinarySection(), 360, 120);
  sections[1].Ix = 300;
  sections[2] = Renamed(OrdinarySection(), 410, 130);
  sections[2].Ix = 300;
  return sections;
}

// Row 0 is `row`; every other row is class 4, so a run whose row 0 passes
// refines K from it once and ends on it after its second sweep.
SectionTable OnlyRow0CanPass(const Section& row) {
  SectionTable sections(TestCatalogue().size(), Class4(OrdinarySection()));
  sections[0] = row;
  return sections;
}

// The refinement after a first sweep that accepted the ordinary row
// (W310x95): one end answered 3 matches no case of end condition 4, so the
// second sweep keeps the K of the first.
const char* const kSameK = "310\n95\n3\n2\n310\n95\n";

// Cf 1200, Mf 150, then L, Lu 4000, end condition 4, w1 0.6, uniform moment
// 150 (w2 = 4 * 150 / sqrt(150^2 * 16) = 1), then the braced answer.
std::string TraceInput(const char* L, const char* braced) {
  return std::string("1200\n150\n") + L + "\n4000\n4\n0.6\n150\n150\n150\n150\n" + braced + "\n";
}

// The ordinary row's class block with Cf 1200 (web limit 58.797473 * (1 - 0.39
// * 1200 / 3780) = 51.517786) and its slenderness block, r_y = sqrt(70e6 /
// 12000) = 76.376262, r_x = sqrt(200e6 / 12000) = 129.099445.
std::string ClassAndSlenderness(const char* y, const char* x) {
  return std::string(
             "CLASS CHECK:\n"
             "CLASS 3 Flange\n10.000000<=10.690450\n"
             "CLASS 1 Web\n27.000000<=51.517786\n"
             "shapeclass: 3\n"
             "SLENDERNESS RATIO CHECK:\n"
             "Iy: 70.000000 x 10^6\nArea: 12000.000000\nslenderness ratio y: ") +
         y + " < 200 - OK\nIx: 200.000000 x 10^6\nArea: 12000.000000\nslenderness ratio x: " + x +
         " < 200 - OK\n";
}

struct SweepValues {  // what K changes in the ordinary row's braced block
  const char *y, *x, *Fex, *Crx, *overall, *Fey, *Cry, *ltb;
};

std::string BracedBlock(const SweepValues& v) {
  return ClassAndSlenderness(v.y, v.x) +
         "CROSS SECTIONAL STRENGTH CHECK:\n"
         "Cr0 = 3780.000000 kN\n"
         "Mr0 (knM) calculation:\n"
         "Mr0 = 409.500000 kNm\n"
         "U1 calculation:\n"
         "U1 = 1.000000\n"
         "0.683761 <= 1 - Cross Sectional Check OK\n\n"
         "OVERALL MEMBER STRENGTH CHECK:\n"
         "Mr0 (knM) calculation:\n"
         "Mr0 = 409.500000 kNm\n"
         "Crx calculation:\n"
         "Fe = " + v.Fex + " MPa\n"
         "Crx (factored axial compressive resistance) = " + v.Crx + " kN\n\n"
         "U1 = 0.673723\n" +
         v.overall + " <= 1 - Overall Member Strength Check OK\n\n"
         "LATERAL TORSIONAL BUCKLING CHECK:\n"
         "Mr0 (knM) calculation:\n"
         "Mr0 = 409.500000 kNm\n"
         "Cry calculation:\n"
         "Fe = " + v.Fey + " MPa\n"
         "Cry (factored axial compressive resistance) = " + v.Cry + " kN\n\n"
         "Mr (knM) calculation:\n"
         "\nMu: 762.668766 kNm\n"
         "\nMr: 392.259336 kNm\n"
         "U1 = 1.000000\n" +
         v.ltb + " <= 1 - Lateral Torsional Buckling Check OK\n\n"
         "ADDITIONAL CHECK:\n"
         "0.382400 <= 1 - Additional Check OK\n\n";
}

// Worked by hand for the ordinary row, L 6000, Cf 1200, Mf 150, w1 0.6, w2 1:
// Cr0 = 0.9 * 12000 * 350 / 1000 = 3780; Mr0 = 0.315 * Sx 1300 = 409.5 (class 3);
// Ce = 3.141593^2 * 200000 * 200e6 / 1000 / 6000^2 = 10966.229531 kN,
// w1 / (1 - 1200 / Ce) = 0.6 / 0.890574 = 0.673723, raised to 1 where bounded;
// cross-sectional 1200 / 3780 + 150 / 409.5 = 0.317460 + 0.366300 = 0.683761;
// Mu (Lb = L = 6000, K takes no part) = 762.668766 above the limit
// 0.67 * 409.5 / 0.9 = 304.85, so Mr = (1 - 0.311111 * 409.5 / 762.668766)
// * 409.5 * 1.15 = 392.259336; additional 150 / 392.259336 = 0.382400.
//
// K 0.65: y = 3900 / 76.376262 = 51.062986, x = 3900 / 129.099445 = 30.209270;
// Fe_x = 3.141593^2 * 200000 / 30.209270^2 = 2162.964404, Lambda_x = 0.402262,
// Crx = 3780 / (1 + 0.402262^2.68)^(1/1.34) = 3551.575191;
// Fe_y = 757.037542, Lambda_y = 0.679947, Cry = 3012.118441;
// overall 1200 / 3551.575191 + 150 * 0.673723 / 409.5 = 0.337878 + 0.246785
// = 0.584663; LTB 1200 / 3012.118441 + 150 / 392.259336 = 0.398391 + 0.382400
// = 0.780791.
const SweepValues kTraceK065{"51.062986", "30.209270", "2162.964404", "3551.575191",
                             "0.584663",  "757.037542", "3012.118441", "0.780791"};
// K 0.625: y = 3750 / 76.376262 = 49.099025, x = 3750 / 129.099445 = 29.047375;
// Fe_x = 2339.462300, Crx = 3572.915238; Fe_y = 818.811805, Cry = 3072.336772;
// overall 1200 / 3572.915238 + 0.246785 = 0.582645; LTB 1200 / 3072.336772
// + 0.382400 = 0.772982. Cross-sectional and additional ratios do not change.
const SweepValues kTraceK0625{"49.099025", "29.047375", "2339.462300", "3572.915238",
                              "0.582645",  "818.811805", "3072.336772", "0.772982"};

std::string FinalLine(const char* designation) {
  return std::string("\n\nFinal Section chosen is: ") + designation + "\n";
}

const char* kNotPassing = "\n\nWarning CHOSEN SECTION DOES NOT PASS ALL CHECKS!\n\n";

}  // namespace

TEST(BeamColumnDesign, WorkedTraceWithRefinementFromMembersOfIx300) {
  // Upper W360x120 and lower W410x130 (Ix 300), support answers 2 and 2,
  // own stiffness of row 202 (Iy 70): G = (2 * 1e6 * 70 / 3500) /
  // (2 * 1e6 * 300 / 4000) = 40000 / 150000 = 0.266667 at both ends;
  // K = (3 G^2 + 1.4 * 2G + 0.64) / (3 G^2 + 2 * 2G + 1.28) = 1.6 / 2.56 = 0.625.
  MemoryConsole con(TraceInput("6000", "1") + "360\n120\n2\n2\n410\n130\n");
  AskAndDesign(con, DesignKind::BeamColumn, TraceCatalogue());
  const std::string& out = con.output();

  const std::string inputs =
      "Enter Cf (kN - Max Compressive axial force the beam-column has to carry):"
      "Enter Mf (kNm - Max factored moment applied on the beam-column):"
      "Enter L (mm - Unsupported length of the beam-column to be designed):"
      "Enter Lu (mm - Unsupported length of the columns around the beam-column):"
      "\nThe following calculations are for sidesway prevented frames:\n"
      "If BOTH ends are PINNED and not connected to ground PRESS 1:\n"
      "If LEFT or LOWER end is pinned to the GROUND and RIGHT or UPPER END IS PINNED PRESS 2:\n"
      "If LEFT or LOWER end is pinned to the GROUND and RIGHT or UPPER END IS FIXED PRESS 3:\n"
      "If BOTH ends are FIXED and not connected to ground PRESS 4:\n"
      "K = 0.650000\n\n"
      "Enter w1:"
      "w2 for LATERALLY UNSUPPORTED LENGTH Mr (knM) CALCULATION:\n"
      "Enter maximum moment (Mmax) kNm - no negative-: "
      "Enter moment at 1/4 of unbraced segment (Ma) kNm: "
      "Enter moment at 2/4 of unbraced segment (Mb) kNm: "
      "Enter moment at 3/4 of unbraced segment (Mc) kNm: "
      "\nw2: 1.000000\n\n"
      "Is the frame braced?\nPRESS 1 FOR YES\nPRESS 2 FOR NO: "
      "Press any key to continue . . . \n"
      "CLASS CHECK:\n";
  EXPECT_EQ(inputs, out.substr(0, inputs.size()));

  // Rows 3 to 202 of the first sweep.
  EXPECT_EQ(200, Count(out, BracedBlock(kTraceK065)));
  const std::string refinement =
      "\n\nSection selected = W310.000000x95.000000\n\n"
      "\nEnter column or beam sections:\n"
      "Enter upper column or beam section W ? x ?:\n"
      "?1:?2:\nSection chosen: W360.000000x120.000000 \n\n"
      "Is one end not supported?\nPRESS 1 FOR YES\nPRESS 2 FOR NO: "
      "Are two ends not supported?\nPRESS 1 FOR YES\nPRESS 2 FOR NO: "
      "Enter lower column or beam section W ? x ?:\n"
      "?1:?2:\nSection chosen: W410.000000x130.000000 \n\n"
      "K = 0.625000\n\n"
      "Press any key to continue . . . \n"
      "CLASS CHECK:\n";
  EXPECT_EQ(1, Count(out, refinement));
  // Rows 3 to 202 of the second sweep and the final evaluation.
  EXPECT_EQ(201, Count(out, BracedBlock(kTraceK0625)));
  EXPECT_EQ(406, Count(out, "\n\nSection selected = "));
  EXPECT_TRUE(EndsWith(out, "\n\nSection selected = W310.000000x95.000000\n\n" +
                                FinalLine("W310.000000x95.000000") +
                                BracedBlock(kTraceK0625)));
  EXPECT_EQ("", con.rest());
}

TEST(BeamColumnDesign, FrameNotBracedRunsOnlyTheMemberChecks) {
  // Any whole number other than 1 means not braced. U1 is 1 in both checks:
  // overall 1200 / 3551.575191 + 150 / 409.5 = 0.337878 + 0.366300 = 0.704179;
  // LTB 0.780791 as in a braced frame, whose U1 there is bounded to 1 too.
  const std::string block =
      ClassAndSlenderness("51.062986", "30.209270") +
      "OVERALL MEMBER STRENGTH CHECK:\n"
      "Mr0 (knM) calculation:\n"
      "Mr0 = 409.500000 kNm\n"
      "Crx calculation:\n"
      "Fe = 2162.964404 MPa\n"
      "Crx (factored axial compressive resistance) = 3551.575191 kN\n\n"
      "U1 = 1.000000\n"
      "0.704179 <= 1 - Overall Member Strength Check OK\n\n"
      "LATERAL TORSIONAL BUCKLING CHECK:\n"
      "Mr0 (knM) calculation:\n"
      "Mr0 = 409.500000 kNm\n"
      "Cry calculation:\n"
      "Fe = 757.037542 MPa\n"
      "Cry (factored axial compressive resistance) = 3012.118441 kN\n\n"
      "Mr (knM) calculation:\n"
      "\nMu: 762.668766 kNm\n"
      "\nMr: 392.259336 kNm\n"
      "U1 = 1.000000\n"
      "0.780791 <= 1 - Lateral Torsional Buckling Check OK\n\n"
      "\n\nSection selected = W310.000000x95.000000\n\n";
  for (const char* braced : {"2", "0", "7", "-1"}) {
    SCOPED_TRACE(braced);
    MemoryConsole con(TraceInput("6000", braced) + kSameK);
    AskAndDesign(con, DesignKind::BeamColumn, OnlyRow0CanPass(OrdinarySection()));
    const std::string& out = con.output();
    EXPECT_NE(std::string::npos, out.find("Press any key to continue . . . \n" + block));
    // Row 0 is accepted, refined from with K kept, and the design ends on it.
    EXPECT_TRUE(EndsWith(out, FinalLine("W310.000000x95.000000") +
                                  block.substr(0, block.find("\n\nSection selected"))));
    EXPECT_EQ(std::string::npos, out.find("CROSS SECTIONAL STRENGTH CHECK:"));
    EXPECT_EQ(std::string::npos, out.find("U1 calculation:"));
    EXPECT_EQ(std::string::npos, out.find("ADDITIONAL CHECK:"));
    EXPECT_EQ(std::string::npos, out.find("Warning"));
  }
}

TEST(BeamColumnDesign, BracedAnswerThatIsAWordIsAskedAgain) {
  MemoryConsole con(TraceInput("6000", "yes\n1") + kSameK);
  AskAndDesign(con, DesignKind::BeamColumn, OnlyRow0CanPass(OrdinarySection()));
  const std::string& out = con.output();
  EXPECT_NE(std::string::npos,
            out.find("\nw2: 1.000000\n\n"
                     "Is the frame braced?\nPRESS 1 FOR YES\nPRESS 2 FOR NO: "
                     "Please enter a whole number.\n"
                     "Is the frame braced?\nPRESS 1 FOR YES\nPRESS 2 FOR NO: "
                     "Press any key to continue . . . \n"
                     "CLASS CHECK:\n"));
  EXPECT_NE(std::string::npos, out.find(BracedBlock(kTraceK065)));
}

TEST(BeamColumnDesign, ForceBeyondTheBucklingLoadFailsEveryAmplifiedCheck) {
  // L 20000: Ce = 3.141593^2 * 200000 * 200e6 / 1000 / 20000^2 = 986.960658 kN
  // < Cf 1200; w1 / (1 - 1200 / 986.960658) = 0.6 / -0.215855 = -2.779657.
  // The cross-sectional and LTB checks print their bound 1, the overall check
  // the value itself, and all three fail instead of the overall check passing
  // on the negative ratio 0.337877... - 1.016... = -0.262849.
  // Mu (Lb 20000) = 162.775061 is below the limit 304.85, so
  // Mr = 0.9 * 162.775061 = 146.497555 and 150 / Mr = 1.023908 fails too.
  MemoryConsole con(TraceInput("20000", "1"));
  AskAndDesign(con, DesignKind::BeamColumn, TestCatalogue());
  const std::string& out = con.output();
  // y = 0.65 * 20000 / 76.376262 = 170.209954, x = 13000 / 129.099445 = 100.697567.
  EXPECT_EQ(204, Count(out, "\nslenderness ratio y: 170.209954 < 200 - OK\n"));
  EXPECT_EQ(204, Count(out, "\nslenderness ratio x: 100.697567 < 200 - OK\n"));
  EXPECT_EQ(204, Count(out,
                       "U1 calculation:\nU1 = 1.000000\nCross Sectional Check FAIL\n\n"
                       "OVERALL MEMBER STRENGTH CHECK:\n"));
  EXPECT_EQ(204, Count(out,
                       "U1 = -2.779657\nOverall Member Strength Check FAIL\n\n"
                       "LATERAL TORSIONAL BUCKLING CHECK:\n"));
  EXPECT_EQ(204, Count(out,
                       "\nMu: 162.775061 kNm\n\nMr: 146.497555 kNm\n"
                       "U1 = 1.000000\nLateral Torsional Buckling Check FAIL\n\n"
                       "ADDITIONAL CHECK:\nAdditional Check FAIL\n\n"));
  EXPECT_EQ(std::string::npos, out.find("-0.262849"));
  EXPECT_EQ(std::string::npos, out.find("Check OK"));
  // No row passes: row 0 is reported right after the first sweep.
  EXPECT_EQ(203, Count(out, "\n\nSection selected = "));
  EXPECT_NE(std::string::npos, out.find("\n\nSection selected = W310.000000x95.000000\n\n" +
                                        FinalLine("W310.000000x95.000000") + "CLASS CHECK:\n"));
  EXPECT_TRUE(EndsWith(out, kNotPassing));
}

TEST(BeamColumnDesign, RatioOfExactly1Passes) {
  // Cf 0 and Mf equal to the Mr of the ordinary row (w2 1, Lb = L = 6000,
  // Mr0 409.5): the additional ratio Mf / Mr is exactly 1, and so is the LTB
  // ratio 0 / Cry + (Mf * 1) / Mr. The other two stay below 1:
  // Mf / 409.5 = 392.259336 / 409.5 = 0.957898 and 0.6 * Mf / 409.5 = 0.574739.
  MemoryConsole scratch("");
  const Section row = OrdinarySection();
  double Mr0 = *SectionMomentResistance(scratch, row, 3, 350, "");
  double Mr = UnbracedMomentResistance(scratch, row, 1.0, 6000, Mr0, 0, kPI, "").Mr;
  struct Case {
    double Mf;
    const char* ltb;
    const char* additional;
    bool passes;
    int count;  // row 0 in both sweeps and the final block; or every row's FAIL
  };
  const Case cases[] = {
      {Mr, "1.000000 <= 1 - Lateral Torsional Buckling Check OK\n\n",
       "1.000000 <= 1 - Additional Check OK\n\n", true, 3},
      {std::nextafter(Mr, 1e9), "Lateral Torsional Buckling Check FAIL\n\n",
       "Additional Check FAIL\n\n", false, 204},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.passes);
    MemoryConsole con("0\n" + Typed(c.Mf) + "6000\n4000\n4\n0.6\n150\n150\n150\n150\n1\n" + kSameK);
    AskAndDesign(con, DesignKind::BeamColumn, OnlyRow0CanPass(row));
    const std::string& out = con.output();
    EXPECT_EQ(c.count, Count(out, "U1 = 1.000000\n" + std::string(c.ltb)));
    EXPECT_EQ(c.count, Count(out, "ADDITIONAL CHECK:\n" + std::string(c.additional)));
    // Row 0 in each sweep the design runs and in the final block.
    const int row0 = c.passes ? 3 : 2;
    EXPECT_EQ(row0, Count(out, "0.957898 <= 1 - Cross Sectional Check OK\n\n"));
    EXPECT_EQ(row0,
              Count(out, "U1 = 0.600000\n0.574739 <= 1 - Overall Member Strength Check OK\n\n"));
    EXPECT_EQ(!c.passes, EndsWith(out, kNotPassing));
  }
}

TEST(BeamColumnDesign, Class3TakesTheFullMomentTermClasses1And2Take85Percent) {
  // Zx = Sx = 1300 so that all rows have Mr0 409.5 and Mr 392.259336; only
  // the factor on U1 differs. Class 1 (b 200: flange ratio 100 / 15 = 6.666667)
  // and class 2 (b 255: 127.5 / 15 = 8.5, above 7.750576, at most 9.086882):
  // cross 1200 / 3780 + 150 * 0.85 / 409.5 = 0.317460 + 0.311355 = 0.628816;
  // overall 1200 / 3551.575191 + 150 * (0.673723 * 0.85) / 409.5
  // = 0.337878 + 0.209767 = 0.547646;
  // LTB 1200 / 3012.118441 + 150 * 0.85 / 392.259336 = 0.398391 + 0.325040
  // = 0.723431; the additional ratio takes no factor: 0.382400.
  struct Case {
    const char* name;
    double b;
    const char* flange;
    const char *cross, *overall, *ltb;
  };
  const Case cases[] = {
      {"class 3", 300, "CLASS 3 Flange\n10.000000<=10.690450\n", "0.683761", "0.584663",
       "0.780791"},
      {"class 1", 200, "CLASS 1 Flange\n6.666667<=7.750576\n", "0.628816", "0.547646",
       "0.723431"},
      {"class 2", 255, "CLASS 2 Flange\n8.500000<=9.086882\n", "0.628816", "0.547646",
       "0.723431"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Section row = OrdinarySection();
    row.b = c.b;
    row.Zx = 1300;
    MemoryConsole con(TraceInput("6000", "1") + kSameK);
    AskAndDesign(con, DesignKind::BeamColumn, OnlyRow0CanPass(row));
    const std::string& out = con.output();
    // Row 0 in both sweeps and in the final block.
    EXPECT_EQ(3, Count(out, c.flange));
    EXPECT_EQ(3, Count(out, std::string(c.cross) + " <= 1 - Cross Sectional Check OK\n\n"));
    EXPECT_EQ(3,
              Count(out, std::string(c.overall) + " <= 1 - Overall Member Strength Check OK\n\n"));
    EXPECT_EQ(3,
              Count(out, std::string(c.ltb) + " <= 1 - Lateral Torsional Buckling Check OK\n\n"));
    EXPECT_EQ(3, Count(out, "0.382400 <= 1 - Additional Check OK\n\n"));
    EXPECT_EQ(std::string::npos, out.find("Warning"));
  }
}

TEST(BeamColumnDesign, ASlendernessFailAboutEitherAxisIsWarnedInTheFinalBlock) {
  // A 12000 with I 120 gives r = sqrt(120e6 / 12000) = 100 mm, with I 480
  // r = 200 mm; K 1 (answer 1) and L 20000 make K L / r exactly 200 (FAIL) and
  // 100 (OK). Cf 100, Mf 50, braced, w1 0.6, w2 1. The checks pass whichever
  // axis is the slender one: cross-sectional 100 / 3780 + 50 / 409.5
  // = 0.026455 + 0.122100 = 0.148555, and the overall and LTB ratios stay
  // below 0.5 (Crx or Cry 505.859 kN at KL/r 200, Mr at least 191.8 kNm).
  // The row is chosen; the verdict takes no part in the selection, but the
  // final block warns after its report.
  struct Case {
    const char* name;
    double Ix, Iy;
    const char* slenderness;
  };
  const Case cases[] = {
      {"weak axis", 480, 120,
       "Iy: 120.000000 x 10^6\nArea: 12000.000000\nslenderness ratio y: 200.000000 >= 200 - FAIL\n"
       "Ix: 480.000000 x 10^6\nArea: 12000.000000\nslenderness ratio x: 100.000000 < 200 - OK\n"},
      // Ix below Iy, as no W shape has it: only the strong axis fails.
      {"strong axis", 120, 480,
       "Iy: 480.000000 x 10^6\nArea: 12000.000000\nslenderness ratio y: 100.000000 < 200 - OK\n"
       "Ix: 120.000000 x 10^6\nArea: 12000.000000\nslenderness ratio x: 200.000000 >= 200 - FAIL\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Section row = OrdinarySection();
    row.Ix = c.Ix;
    row.Iy = c.Iy;
    // End condition 1 refines K to 1 whatever the framing answers.
    MemoryConsole con("100\n50\n20000\n4000\n1\n0.6\n150\n150\n150\n150\n1\n" +
                      std::string(kSameK));
    AskAndDesign(con, DesignKind::BeamColumn, OnlyRow0CanPass(row));
    const std::string& out = con.output();
    const std::string final = out.substr(out.find(FinalLine("W310.000000x95.000000")));
    EXPECT_EQ(1, Count(final, c.slenderness));
    EXPECT_EQ(1, Count(final, "0.148555 <= 1 - Cross Sectional Check OK\n\n"));
    EXPECT_EQ(4, Count(final, " Check OK\n\n"));
    EXPECT_TRUE(EndsWith(final, std::string("Additional Check OK\n\n") + kNotPassing));
  }
}

}  // namespace quelt

namespace quelt {

TEST(BeamColumnDesignS16, SlendernessDecidesAndTheMomentIsCheckedInEveryFrame) {
  // Row 7 (W250x60) is the ordinary row with Iy 12.288: r_y = sqrt(12.288e6 /
  // 12000) = 32 mm, so L 8000 and K 1 give KL/r = 250. Cf 10 and Mf 5 are small
  // enough for every interaction check. This program's rules choose it and
  // warn; the standard's rules refuse it for its slenderness and choose the
  // ordinary W310x95 (KL/r 8000 / 76.376262 = 104.744587).
  SectionTable sections = TestCatalogue();
  sections[7] = Renamed(OrdinarySection(), 250, 60);
  sections[7].Iy = 12.288;
  const std::string input = "10\n5\n8000\n3500\n1\n1.0\n5\n5\n5\n5\n";
  const std::string refine = "310\n95\n2\n2\n310\n95\n";
  MemoryConsole quelt(input + "1\n" + refine);
  AskAndDesign(quelt, DesignKind::BeamColumn, sections, QueltRules(350));
  EXPECT_TRUE(Contains(quelt.output(), "\nslenderness ratio y: 250.000000 >= 200 - FAIL\n"));
  EXPECT_TRUE(Contains(quelt.output(), "Final Section chosen is: W250.000000x60.000000\n"));
  EXPECT_TRUE(Contains(quelt.output(), "Warning CHOSEN SECTION DOES NOT PASS ALL CHECKS!"));

  MemoryConsole s16(input + "1\n" + refine);
  DesignResult r = AskAndDesign(s16, DesignKind::BeamColumn, sections, S16Rules(350));
  EXPECT_TRUE(Contains(s16.output(), "\nslenderness ratio y: 250.000000 > 200 - FAIL\n"));
  EXPECT_TRUE(Contains(s16.output(), "\nslenderness ratio y: 104.744587 <= 200 - OK\n"));
  EXPECT_TRUE(Contains(s16.output(), "Final Section chosen is: W310.000000x95.000000\n"));
  EXPECT_FALSE(Contains(s16.output(), "Warning"));
  EXPECT_FALSE(Warnings(r).fails);

  // Not braced: the standard's rules still check Mf <= Mr; this program's do not.
  MemoryConsole unbraced(input + "2\n" + refine);
  AskAndDesign(unbraced, DesignKind::BeamColumn, sections, S16Rules(350));
  EXPECT_EQ(Count(unbraced.output(), "LATERAL TORSIONAL BUCKLING CHECK:"),
            Count(unbraced.output(), "ADDITIONAL CHECK:"));
  EXPECT_FALSE(Contains(unbraced.output(), "CROSS SECTIONAL STRENGTH CHECK:"));
  MemoryConsole quiet(input + "2\n" + refine);
  AskAndDesign(quiet, DesignKind::BeamColumn, sections, QueltRules(350));
  EXPECT_FALSE(Contains(quiet.output(), "ADDITIONAL CHECK:"));
}

}  // namespace quelt
