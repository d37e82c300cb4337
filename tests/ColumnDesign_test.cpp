#include "ColumnDesign.h"
#include "dialogue/Dialogue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <iterator>
#include <string>

#include "TestCatalogue.h"
#include "TestText.h"
#include "calc/Compression.h"
#include "calc/Constants.h"
#include "calc/Demand.h"
#include "console/MemoryConsole.h"

namespace quelt {

namespace {

// Answer 1 of the end-condition menu gives K = 1 again at every refinement:
// both beams W310x95, support answer 2.
const char* kRefineSameK = "310\n95\n2\n310\n95\n";

std::string FinalLine(const char* designation) {
  return std::string("\n\nFinal Section chosen is: ") + designation + "\n";
}

}  // namespace

TEST(ColumnDesign, AsksForceLengthsAndEndConditionThenSweepsWithoutPause) {
  // No row resists 1e9 kN, so the first sweep ends on row 0 and the design
  // reaches its final block without any refinement answers.
  MemoryConsole con("1e9\n3000\n4000\n4\n");
  AskAndDesign(con, DesignKind::Column, TestCatalogue());
  const std::string expected =
      "Enter Cf (kN - Max Compressive axial force the column has to carry):"
      "Enter L (mm - Length of the column to be designed):"
      "Enter Lu (mm - Unsupported length of the beams around column):"
      "\nPREELIMINARY (ASSUMPTION) K CALCULATION:\n"
      "The following calculations are for sidesway prevented frames:\n"
      "If BOTH ends are PINNED and not connected to ground PRESS 1:\n"
      "If LOWER end is pinned to the GROUND and UPPER END IS PINNED PRESS 2:\n"
      "If LOWER end is pinned to the GROUND and UPPER END IS FIXED PRESS 3:\n"
      "If BOTH ends are FIXED and not connected to ground PRESS 4:\n"
      "K = 0.650000\n\n"
      "CLASS CHECK:\n";
  EXPECT_EQ(expected, con.output().substr(0, expected.size()));
  EXPECT_EQ(std::string::npos, con.output().find("Press any key"));
  EXPECT_EQ("", con.rest());
}

TEST(ColumnDesign, EffectiveLengthOfTheMenuScalesTheSlenderness) {
  // Ordinary row, L = 3000: r = sqrt(70e6 / 12000) = 76.376262 mm.
  struct Case {
    const char* answer;
    const char* Kline;
    const char* slenderness;
    const char* Fe;
    const char* Cr;
  };
  const Case cases[] = {
      // 3000 * 1 / 76.376262 = 39.279220; Fe = 3.141593^2 * 200000 / 39.279220^2
      // = 1279.393445; Lambda = sqrt(350 / Fe) = 0.523036;
      // Cr = 0.9 * 12000 * 350 / 1000 / (1 + 0.523036^2.68)^(1/1.34) = 3349.129442
      {"1", "K = 1.000000\n\n", "\nslenderness ratio: 39.279220 < 200 - OK\n",
       "Fe = 1279.393445 MPa\n", "Cr (factored axial compressive resistance) = 3349.129442 kN\n"},
      // 0.65 * 39.279220 = 25.531493; Fe = 3028.150166; Lambda = 0.339974;
      // Cr = 3780 / (1 + 0.339974^2.68)^(1/1.34) = 3630.667007, greater than above
      {"4", "K = 0.650000\n\n", "\nslenderness ratio: 25.531493 < 200 - OK\n",
       "Fe = 3028.150166 MPa\n", "Cr (factored axial compressive resistance) = 3630.667007 kN\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    MemoryConsole con(std::string("1e9\n3000\n4000\n") + c.answer + "\n");
    AskAndDesign(con, DesignKind::Column, TestCatalogue());
    const std::string& out = con.output();
    EXPECT_NE(std::string::npos, out.find(c.Kline));
    // 203 rows of the sweep and the final evaluation of row 0.
    EXPECT_EQ(204, Count(out, c.slenderness));
    EXPECT_EQ(204, Count(out, c.Fe));
    EXPECT_EQ(204, Count(out, c.Cr));
  }
}

TEST(ColumnDesign, ResistanceEqualToTheForceIsNotEnough) {
  // Row 7 is lighter and weaker (A 6000) than the ordinary rows; its Cr is
  // taken from the resistance calculation itself so that Cf can equal it to
  // the last bit.
  SectionTable sections = TestCatalogue();
  sections[7] = Renamed(OrdinarySection(), 250, 60);
  sections[7].A = 6000;
  MemoryConsole scratch("");
  double Cr = CompressiveResistance(scratch, sections[7],
                                    SlendernessCheck(scratch, sections[7], 1.0, 3000), kColumnCr,
                                    350, kPI);
  struct Case {
    double Cf;
    const char* chosen;
  };
  const Case cases[] = {
      {Cr, "W310.000000x95.000000"},                     // equal: row 7 fails
      {std::nextafter(Cr, 0.0), "W250.000000x60.000000"},  // just below: row 7 passes
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chosen);
    MemoryConsole con(Typed(c.Cf) + "3000\n4000\n1\n" + kRefineSameK);
    AskAndDesign(con, DesignKind::Column, sections);
    EXPECT_NE(std::string::npos, con.output().find(FinalLine(c.chosen)));
    EXPECT_EQ(std::string::npos, con.output().find("DOES NOT PASS"));
  }
}

TEST(ColumnDesign, SlendernessRatioOfExactly200Fails) {
  // Row 3: A 8000, Iy 5: r = sqrt(5e6 / 8000) = sqrt(625) = 25 mm exactly, so
  // K L = 1 * 5000 gives exactly 200. Fe = 3.141593^2 * 200000 / 200^2 =
  // 49.348033 MPa; Lambda = sqrt(350 / Fe) = 2.663171;
  // Cr = 0.9 * 8000 * 350 / 1000 / (1 + 2.663171^2.68)^(1/1.34) = 337.239426 kN,
  // well above Cf = 100: only the slenderness rejects the row.
  SectionTable sections = TestCatalogue();
  sections[3] = Renamed(OrdinarySection(), 200, 40);
  sections[3].A = 8000;
  sections[3].Iy = 5;
  MemoryConsole con(std::string("100\n5000\n4000\n1\n") + kRefineSameK);
  AskAndDesign(con, DesignKind::Column, sections);
  const std::string row3 =
      "SLENDERNESS RATIO CHECK:\nIy: 5.000000 x 10^6\nArea: 8000.000000"
      "\nslenderness ratio: 200.000000 >= 200 - FAIL\n"
      "AXIAL COMPRESSIVE RESISTANCE CALCULATION:\nFe = 49.348033 MPa\n"
      "Cr (factored axial compressive resistance) = 337.239426 kN\n";
  EXPECT_EQ(2, Count(con.output(), row3));  // once in each of the two sweeps
  EXPECT_NE(std::string::npos, con.output().find(FinalLine("W310.000000x95.000000")));

  // A length 1 mm shorter gives 4999 / 25 = 199.96 and the light row is chosen.
  MemoryConsole shorter(std::string("100\n4999\n4000\n1\n") + kRefineSameK);
  AskAndDesign(shorter, DesignKind::Column, sections);
  EXPECT_NE(std::string::npos,
            shorter.output().find("\nslenderness ratio: 199.960000 < 200 - OK\n"));
  EXPECT_NE(std::string::npos, shorter.output().find(FinalLine("W200.000000x40.000000")));
}

TEST(ColumnDesign, Class4RowIsPassedOverWhateverItsResistance) {
  // Row 4: t = 1 gives the flange ratio 150 / 1 = 150 > 18.173764, class 4;
  // A 1e6 and Iy 10000 give r = sqrt(1e10 / 1e6) = 100 mm, a slenderness of
  // 3000 / 100 = 30, and a Cr near 0.9 * 1e6 * 350 / 1000 = 315000 kN; mass 10.
  SectionTable sections = TestCatalogue();
  sections[4] = Renamed(OrdinarySection(), 920, 10);
  sections[4].A = 1e6;
  sections[4].Iy = 10000;
  sections[4].t = 1;
  MemoryConsole con(std::string("1000\n3000\n4000\n1\n") + kRefineSameK);
  AskAndDesign(con, DesignKind::Column, sections);
  const std::string& out = con.output();
  EXPECT_NE(std::string::npos, out.find("CLASS 4 Flange\n150.000000>18.173764\n"));
  EXPECT_NE(std::string::npos, out.find("\nslenderness ratio: 30.000000 < 200 - OK\n"));
  EXPECT_EQ(0, Count(out, "Section selected = W920.000000x10.000000"));
  EXPECT_NE(std::string::npos, out.find(FinalLine("W310.000000x95.000000")));
  EXPECT_EQ(std::string::npos, out.find("Warning CLASS 4 CHOSEN!"));
}

TEST(ColumnDesign, NoForcePicksTheLightestRowOfClass3OrBetterBelow200) {
  // Rows 10 and 20 weigh 50 and pass; row 30 (30 kg/m) is class 4; row 40
  // (20 kg/m) has Iy 0.01: r = sqrt(1e4 / 12000) = 0.912871, 3000 / r = 3286.3,
  // far beyond 200. With Cf 0 every other row passes, and of the two 50 kg/m
  // rows the later one wins.
  SectionTable sections = TestCatalogue();
  sections[10] = Renamed(OrdinarySection(), 200, 50);
  sections[20] = Renamed(OrdinarySection(), 250, 50);
  sections[30] = Renamed(OrdinarySection(), 150, 30);
  sections[30].t = 1;
  sections[40] = Renamed(OrdinarySection(), 100, 20);
  sections[40].Iy = 0.01;
  MemoryConsole con(std::string("0\n3000\n4000\n1\n") + kRefineSameK);
  AskAndDesign(con, DesignKind::Column, sections);
  EXPECT_NE(std::string::npos, con.output().find(FinalLine("W250.000000x50.000000")));
  EXPECT_EQ(std::string::npos, con.output().find("DOES NOT PASS"));
}

TEST(ColumnDesign, RefinementGivesNewKAndTheSecondSweepConverges) {
  // Row 50 (W250x60, Iy 10) is the lightest passing row; the beams W460x100
  // and W410x80 both have Ix 100. Answer 4, support answer 2, Lu 7000:
  // Gup = Glow = (2 * 1e6 * 10 / 3500) / (2 * 1e6 * 100 / 7000) = 0.2;
  // K = (3*0.2*0.2 + 1.4*0.4 + 0.64) / (3*0.2*0.2 + 2*0.4 + 1.28) = 1.32 / 2.2 = 0.6.
  SectionTable sections = TestCatalogue();
  sections[50] = Renamed(OrdinarySection(), 250, 60);
  sections[50].Iy = 10;
  sections[150] = Renamed(OrdinarySection(), 460, 100);
  sections[150].Ix = 100;
  sections[151] = Renamed(OrdinarySection(), 410, 80);
  sections[151].Ix = 100;
  MemoryConsole con("1000\n3000\n7000\n4\n460\n100\n2\n410\n80\n");
  AskAndDesign(con, DesignKind::Column, sections);
  const std::string& out = con.output();

  // First sweep, K 0.65: r = sqrt(10e6 / 12000) = 28.867513,
  // 0.65 * 3000 / 28.867513 = 67.549981, Cr 2486.531088 kN > 1000.
  EXPECT_EQ(1, Count(out, "\nslenderness ratio: 67.549981 < 200 - OK\n"));
  const std::string refinement =
      "\n\nSection selected = W250.000000x60.000000\n\n"
      "\nEnter beam sections:\n"
      "Enter upper beam section W ? x ?:\n"
      "?1:?2:\nSection chosen: W460.000000x100.000000 \n\n"
      "Is one end not supported?\nPRESS 1 FOR YES\nPRESS 2 FOR NO: "
      "Enter lower beam section W ? x ?:\n"
      "?1:?2:\nSection chosen: W410.000000x80.000000 \n\n"
      "K = 0.600000\n\n"
      "Press any key to continue . . . \n"
      "CLASS CHECK:\n";
  EXPECT_EQ(1, Count(out, refinement));
  // The second sweep starts at row 0 with the new K:
  // 0.6 * 3000 / 76.376262 = 23.567532.
  std::size_t second = out.find(refinement);
  ASSERT_NE(std::string::npos, second);
  EXPECT_EQ(out.find("\nslenderness ratio: 23.567532 < 200 - OK\n"),
            out.find("\nslenderness ratio: ", second));
  EXPECT_EQ(406, Count(out, "\n\nSection selected = "));

  // The final line, then row 50 evaluated once more with K 0.6 and nothing after:
  // 0.6 * 3000 / 28.867513 = 62.353829; Fe = 3.141593^2 * 200000 / 62.353829^2
  // = 507.695812; Lambda = 0.830295; Cr = 3780 / (1 + 0.830295^2.68)^(1/1.34)
  // = 2652.460248.
  const std::string ending =
      "\n\nSection selected = W250.000000x60.000000\n\n"
      "\n\nFinal Section chosen is: W250.000000x60.000000\n"
      "CLASS CHECK:\n"
      "CLASS 3 Flange\n10.000000<=18.173764\n"
      "CLASS 1 Web\n27.000000<=58.797473\n"
      "shapeclass: 3\n"
      "SLENDERNESS RATIO CHECK:\n"
      "Iy: 10.000000 x 10^6\nArea: 12000.000000"
      "\nslenderness ratio: 62.353829 < 200 - OK\n"
      "AXIAL COMPRESSIVE RESISTANCE CALCULATION:\n"
      "Fe = 507.695812 MPa\n"
      "Cr (factored axial compressive resistance) = 2652.460248 kN\n";
  ASSERT_GE(out.size(), ending.size());
  EXPECT_EQ(ending, out.substr(out.size() - ending.size()));
  EXPECT_EQ("", con.rest());
}

TEST(ColumnDesign, NoPassingRowReportsRow0RightAfterTheFirstSweep) {
  // L = 1e6: 0.65 * 1e6 / 76.376262 = 8510.4, far beyond 200 on every row.
  SectionTable sections = TestCatalogue();
  sections[0] = Renamed(OrdinarySection(), 610, 140);
  MemoryConsole con("1000\n1000000\n4000\n4\n");
  AskAndDesign(con, DesignKind::Column, sections);
  const std::string& out = con.output();
  EXPECT_EQ(203, Count(out, "\n\nSection selected = W610.000000x140.000000\n\n"));
  EXPECT_EQ(203, Count(out, "\n\nSection selected = "));
  EXPECT_NE(std::string::npos,
            out.find("\n\nSection selected = W610.000000x140.000000\n\n" +
                     FinalLine("W610.000000x140.000000") + "CLASS CHECK:\n"));
  EXPECT_EQ(std::string::npos, out.find("Enter beam sections"));
  EXPECT_EQ(std::string::npos, out.find("Warning CLASS 4 CHOSEN!"));
  const std::string warning = "\n\nWarning CHOSEN SECTION DOES NOT PASS ALL CHECKS!\n\n";
  ASSERT_GE(out.size(), warning.size());
  EXPECT_EQ(warning, out.substr(out.size() - warning.size()));
}

TEST(ColumnDesign, InputEndingInsideTheDesignThrows) {
  const char* inputs[] = {
      "",
      "1000\n",                  // before L
      "1000\n3000\n4000\n",      // before the end-condition answer
      "1000\n3000\n4000\n4\n",   // every row passes: row 202 asks for the beams
      "1000\n3000\n4000\n4\n310\n95\n",  // before the support answer
  };
  for (const char* input : inputs) {
    SCOPED_TRACE(input);
    MemoryConsole con(input);
    EXPECT_THROW(AskAndDesign(con, DesignKind::Column, TestCatalogue()), InputEnded);
  }
}

}  // namespace quelt

namespace quelt {

TEST(ColumnDesignS16, TheFinalBlockKeepsTheChosenRowsChecksAsNumbers) {
  // The class-4 row of the test below, chosen under Cf 3200: its checks in
  // the order the report prints them, with the values worked out there by
  // hand, and the web's failure carried on the effective area.
  SectionTable sections = TestCatalogue();
  sections[7] = Renamed(OrdinarySection(), 250, 60);
  sections[7].w = 5;
  MemoryConsole con(Typed(3200) + "3000\n4000\n1\n" + kRefineSameK);
  DesignResult r = AskAndDesign(con, DesignKind::Column, sections, S16Rules(350));
  using K = CheckKind;
  struct Expected {
    CheckKind kind;
    Verdict verdict;
    int value;      // which value to compare
    double number;  // its hand-worked value
  };
  const Expected expected[] = {
      {K::FlangeClass, Verdict::Ok, 2, 10},             // (300 / 2) / 15
      {K::WebClass, Verdict::None, 2, 54},              // 270 / 5, class 4 carried
      {K::EffectiveFlange, Verdict::None, 3, 150},      // b_e, the full outstand
      {K::EffectiveWeb, Verdict::None, 3, 179.065032},  // 35.813006 * 5
      {K::EffectiveArea, Verdict::None, 7, 11545.325160},
      {K::SlendernessY, Verdict::Ok, 4, 39.279220},
      {K::SlendernessX, Verdict::Ok, 0, 1},  // K
      {K::EulerStressX, Verdict::None, 3, 3655.409037},
      {K::EulerStressY, Verdict::None, 3, 1279.393163},
      {K::TorsionalStress, Verdict::None, 10, 1475.136346},
      {K::LeastStress, Verdict::None, 3, 1279.393163},
      {K::ResistanceEffective, Verdict::None, 5, 3222.232261},
      {K::AxialLoad, Verdict::Ok, 2, 3200 / 3222.232261},
  };
  const CheckList& checks = r.iteration.checks;
  ASSERT_EQ(std::size(expected), checks.size());
  for (std::size_t i = 0; i < checks.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(expected[i].kind, checks[i].kind);
    EXPECT_EQ(expected[i].verdict, checks[i].verdict);
    EXPECT_NEAR(expected[i].number, checks[i].values[expected[i].value], 5e-7);
  }
  EXPECT_EQ(kCarriedOnEffectiveArea, checks[1].form);
  EXPECT_EQ(1, checks[10].form);  // Fey governs
  EXPECT_EQ(kAtMostOne, checks[12].form);
}

TEST(ColumnDesignS16, AClass4ColumnCarriesItsEffectiveAreaAndMayBeChosen) {
  // Row 7 (W250x60) is the ordinary row with a web 5 mm thick: h/w 270 / 5 = 54
  // > 670 / sqrt(350) = 35.813006, class 4; h_e = 35.813006 * 5 = 179.065032,
  // A_e = 12000 - (270 - 179.065032) * 5 = 11545.325160 mm2. L 3000, K 1, pi
  // to full precision: KL/ry = 39.279220, Fey = 1279.393163 < Fez 1475.136346
  // < Fex 3655.409037; Lambda = sqrt(350 / 1279.393163) = 0.523036, so Cr =
  // 0.9 * 11545.325160 * 0.35 / 1.128534 = 3222.232261 kN on A_e and
  // 3349.129331 kN on the gross area (the ordinary rows, class 3 within the
  // limits: flange 10 <= 10.690450, web 27 <= 35.813006).
  SectionTable sections = TestCatalogue();
  sections[7] = Renamed(OrdinarySection(), 250, 60);
  sections[7].w = 5;
  struct Case {
    double Cf;
    const char* chosen;
    bool effectivearea;
  };
  const Case cases[] = {
      {3200, "W250.000000x60.000000", true},   // 3222.232261 >= 3200
      {3300, "W310.000000x95.000000", false},  // 3222.232261 < 3300 <= 3349.129331
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Cf);
    MemoryConsole con(Typed(c.Cf) + "3000\n4000\n1\n" + kRefineSameK);
    DesignResult r = AskAndDesign(con, DesignKind::Column, sections, S16Rules(350));
    const std::string& out = con.output();
    EXPECT_TRUE(Contains(out, "CLASS 4 Web\n54.000000>35.813006\nshapeclass: 4\n"
                              "EFFECTIVE AREA CALCULATION:\n"
                              "b_e = 150.000000 mm (each flange outstand; b/2 = 150.000000 mm)\n"
                              "h_e = 179.065032 mm (web; h = 270.000000 mm)\n"
                              "A_e = 11545.325160 mm2\n"));
    EXPECT_TRUE(Contains(out, "Cr (factored axial compressive resistance) = 3222.232261 kN\n"));
    EXPECT_TRUE(Contains(out, "Cr (factored axial compressive resistance) = 3349.129331 kN\n"));
    EXPECT_TRUE(Contains(out, FinalLine(c.chosen))) << c.chosen;
    // Chosen or not, the final block warns of neither class 4 nor a failure.
    EXPECT_FALSE(Contains(out, "Warning"));
    EXPECT_EQ(c.effectivearea, r.iteration.final.effectivearea);
    EXPECT_FALSE(Warnings(r).class4);
    EXPECT_FALSE(Warnings(r).fails);
  }
  // This program's own rules take the same row as class 1 at its gross area.
  MemoryConsole quelt(Typed(3300) + "3000\n4000\n1\n" + kRefineSameK);
  AskAndDesign(quelt, DesignKind::Column, sections, QueltRules(350));
  EXPECT_TRUE(Contains(quelt.output(), FinalLine("W250.000000x60.000000")));
}

TEST(ColumnDesignS16, ACrEqualToCfAndAKLOverROf200Pass) {
  // The light row 7 (A 6000) of ResistanceEqualToTheForceIsNotEnough: under
  // the standard's rules Cr >= Cf passes, so Cf equal to its Cr chooses it.
  SectionTable sections = TestCatalogue();
  sections[7] = Renamed(OrdinarySection(), 250, 60);
  sections[7].A = 6000;
  MemoryConsole scratch("");
  Slenderness sl = SlendernessCheck(scratch, sections[7], 1.0, 3000, BothAxes{}, AtMost200{});
  double Cr = LeastCompressiveResistance(scratch, sections[7], 6000, 1.0, 3000, sl, 350,
                                         kNearestPI, kColumnCr);
  MemoryConsole equal(Typed(Cr) + "3000\n4000\n1\n" + kRefineSameK);
  AskAndDesign(equal, DesignKind::Column, sections, S16Rules(350));
  EXPECT_TRUE(Contains(equal.output(), FinalLine("W250.000000x60.000000")));
  EXPECT_TRUE(Contains(equal.output(), "Cf/Cr = 1.000000 <= 1 - OK\n"));

  // Row 3 of SlendernessRatioOfExactly200Fails: r = 25 mm, K L 5000, KL/r 200
  // exactly, which the standard allows; about x r = sqrt(200e6 / 8000) =
  // 158.113883, 5000 / r = 31.622777.
  SectionTable slender = TestCatalogue();
  slender[3] = Renamed(OrdinarySection(), 200, 40);
  slender[3].A = 8000;
  slender[3].Iy = 5;
  MemoryConsole at200(std::string("100\n5000\n4000\n1\n") + kRefineSameK);
  AskAndDesign(at200, DesignKind::Column, slender, S16Rules(350));
  EXPECT_TRUE(Contains(at200.output(), "\nslenderness ratio y: 200.000000 <= 200 - OK\n"
                                       "Ix: 200.000000 x 10^6\nArea: 8000.000000"
                                       "\nslenderness ratio x: 31.622777 <= 200 - OK\n"));
  EXPECT_TRUE(Contains(at200.output(), FinalLine("W200.000000x40.000000")));
  // One millimetre longer is beyond the limit.
  MemoryConsole beyond(std::string("100\n5001\n4000\n1\n") + kRefineSameK);
  AskAndDesign(beyond, DesignKind::Column, slender, S16Rules(350));
  EXPECT_TRUE(Contains(beyond.output(), "\nslenderness ratio y: 200.040000 > 200 - FAIL\n"));
  EXPECT_TRUE(Contains(beyond.output(), FinalLine("W310.000000x95.000000")));
}

}  // namespace quelt

namespace quelt {

// Support answers that match no case: every row takes the end condition's
// K, said once after the framing members, and no row prints a K of its own.
TEST(ColumnDesignS16, SupportAnswersOfNoCaseGiveEveryRowTheEndConditionsK) {
  MemoryConsole con("100\n3500\n7000\n4\n310\n95\n3\n310\n95\n");
  DesignResult r = AskAndDesign(con, DesignKind::Column, TestCatalogue(), S16Rules(350));
  const std::string& out = con.output();
  EXPECT_TRUE(Contains(out, "Section chosen: W310.000000x95.000000 \n\n"
                            "No case applies to these support answers: K = 0.650000 for every "
                            "section.\nPress any key to continue . . . \nCLASS CHECK:\n"));
  EXPECT_EQ(1, Count(out, "K = "));
  EXPECT_EQ(0.65, *r.K);
  EXPECT_EQ(1, r.iteration.sweeps);
  EXPECT_EQ("", con.rest());
}

}  // namespace quelt
