#include "BeamDesign.h"
#include "dialogue/Dialogue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

#include "TestCatalogue.h"
#include "TestText.h"
#include "calc/Constants.h"
#include "calc/Flexure.h"
#include "console/MemoryConsole.h"

namespace quelt {

namespace {

// Uniform moment: w2 = 4 * 150 / sqrt(150^2 * (1 + 4 + 7 + 4)) = 600 / 600 = 1.
const char* kUniformMoment = "150\n150\n150\n150\n";
// With answer 1 every refinement gives K = 1 again: column W310x95,
// support answers 1 and 1.
const char* kRefineSameK = "310\n95\n1\n1\n";

std::string FinalLine(const char* designation) {
  return std::string("\n\nFinal Section chosen is: ") + designation + "\n";
}

}  // namespace

TEST(BeamDesign, AsksMomentLengthsEndConditionAndMomentsThenPauses) {
  // No row resists 1e9 kNm, so the first sweep ends on row 0 and the design
  // reaches its final block without refinement answers.
  MemoryConsole con(std::string("1e9\n6000\n3500\n4\n") + kUniformMoment);
  AskAndDesign(con, DesignKind::Beam, TestCatalogue());
  const std::string expected =
      "Enter Mf (kNm - Max factored moment applied on the beam):"
      "Enter L (mm - Unsupported length of the beam to be designed):"
      "Enter Lu (mm - Unsupported length of the columns around the beam):"
      "\nPREELIMINARY (ASSUMPTION) K CALCULATION:\n"
      "The following calculations are for sidesway prevented frames:\n"
      "If BOTH ends are PINNED | PRESS 1:\n"
      "If LEFT end is PINNED and RIGHT end IS FIXED | PRESS 2:\n"
      "If LEFT end is FIXED and RIGHT end IS PINNED | PRESS 3:\n"
      "If BOTH ends are FIXED | PRESS 4:\n"
      "K = 0.650000\n\n"
      "w2 for LATERALLY UNSUPPORTED LENGTH Mr (knM) CALCULATION:\n"
      "Enter maximum moment (Mmax) kNm - no negative-: "
      "Enter moment at 1/4 of unbraced segment (Ma) kNm: "
      "Enter moment at 2/4 of unbraced segment (Mb) kNm: "
      "Enter moment at 3/4 of unbraced segment (Mc) kNm: "
      "\nw2: 1.000000\n\n"
      "Press any key to continue . . . \n"
      "CLASS CHECK:\n";
  EXPECT_EQ(expected, con.output().substr(0, expected.size()));
  EXPECT_EQ(1, Count(con.output(), "Press any key"));
  EXPECT_EQ("", con.rest());
}

TEST(BeamDesign, MomentResistanceEqualToTheMomentIsRejected) {
  // Row 7 (W250x60: Sx 1000, Iy 5) is lighter and weaker than the ordinary
  // rows, whose Mr is their Mr0 = 0.315 * 1300 = 409.5 kNm. Its Mr comes from
  // the moment calculations themselves so that Mf can equal it to the last bit.
  SectionTable sections = TestCatalogue();
  sections[7] = Renamed(OrdinarySection(), 250, 60);
  sections[7].Sx = 1000;
  sections[7].Iy = 5;
  MemoryConsole scratch("");
  double Mr0 = *SectionMomentResistance(scratch, sections[7], 3, 350, "");
  double Mr = UnbracedMomentResistance(scratch, sections[7], 1.0, 5000, Mr0, 0, kPI, "").Mr;
  ASSERT_LT(Mr, 409.5);
  struct Case {
    double Mf;
    const char* chosen;
  };
  const Case cases[] = {
      {Mr, "W310.000000x95.000000"},                     // equal: row 7 fails
      {std::nextafter(Mr, 0.0), "W250.000000x60.000000"},  // just below: it passes
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chosen);
    MemoryConsole con(Typed(c.Mf) + "5000\n3500\n1\n" + kUniformMoment + kRefineSameK);
    AskAndDesign(con, DesignKind::Beam, sections);
    EXPECT_NE(std::string::npos, con.output().find(FinalLine(c.chosen)));
    EXPECT_EQ(std::string::npos, con.output().find("DOES NOT PASS"));
  }
}

TEST(BeamDesign, SelectionGoesByMomentClassAndMassOnly) {
  // Mf 300 against the ordinary rows' Mr of 409.5 kNm (K 1, L 5000: Mu =
  // 1018.630980 is above 0.67 * 409.5 / 0.9, and the inelastic value is capped
  // at Mr0). Each case changes a few rows of the catalogue.
  struct Case {
    const char* name;
    std::function<void(SectionTable&)> change;
    const char* chosen;
    const char* printed;  // a line the changed rows must print
  };
  const Case cases[] = {
      {"a class-4 row is never accepted",
       [](SectionTable& t) {
         // Flange ratio 150 / 1 = 150 > 18.173764; its Mr is the 409.5 left by
         // row 39, well above Mf, and it weighs only 10.
         t[40] = Renamed(OrdinarySection(), 920, 10);
         t[40].t = 1;
         t[40].Sx = t[40].Zx = 1e6;
       },
       "W310.000000x95.000000", "CLASS 4 Flange\n150.000000>18.173764\n"},
      {"of two rows of equal mass the later wins",
       [](SectionTable& t) {
         t[10] = Renamed(OrdinarySection(), 200, 50);
         t[20] = Renamed(OrdinarySection(), 250, 50);
       },
       "W250.000000x50.000000", "Section selected = W200.000000x50.000000"},
      {"the shear resistance decides nothing",
       [](SectionTable& t) {
         // d 1, w 0.1, h 2.7: web ratio 27 still class 1, but
         // Vr = 1 * 0.2079 * 0.1 = 0.020790 kN.
         t[30] = Renamed(OrdinarySection(), 150, 50);
         t[30].d = 1;
         t[30].w = 0.1;
         t[30].h = 2.7;
       },
       "W150.000000x50.000000", "Assuming unstiffened webs Vr = 0.020790 kN\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SectionTable sections = TestCatalogue();
    c.change(sections);
    MemoryConsole con(std::string("300\n5000\n3500\n1\n") + kUniformMoment + kRefineSameK);
    AskAndDesign(con, DesignKind::Beam, sections);
    EXPECT_NE(std::string::npos, con.output().find(c.printed));
    EXPECT_NE(std::string::npos, con.output().find(FinalLine(c.chosen)));
    EXPECT_EQ(std::string::npos, con.output().find("Warning"));
  }
}

TEST(BeamDesign, NegativeMaximumMomentIsAskedAgain) {
  // Mmax -150 would make w2, Mu and Mr negative on every row; it is refused,
  // and with Mmax 150 like the others w2 = 600 / 600 = 1. Mu = 1018.630980 on
  // every ordinary row (K 1, L 5000, as in Class4FirstRowWorksFromMr0OfZero).
  MemoryConsole con("1e9\n5000\n3500\n1\n-150\n150\n150\n150\n150\n");
  AskAndDesign(con, DesignKind::Beam, TestCatalogue());
  const std::string& out = con.output();
  const char* mmax = "Enter maximum moment (Mmax) kNm - no negative-: ";
  EXPECT_NE(std::string::npos,
            out.find(std::string(mmax) + "Please enter a value greater than 0.\n" + mmax +
                     "Enter moment at 1/4"));
  EXPECT_NE(std::string::npos, out.find("\nw2: 1.000000\n\n"));
  EXPECT_EQ(204, Count(out, "\nMu: 1018.630980 kNm\n"));
  EXPECT_EQ(std::string::npos, out.find("Mu: -"));
}

TEST(BeamDesign, Class4FirstRowWorksFromMr0OfZero) {
  // Row 0 is class 4 (flange ratio 150): no Mr0 line, and its Mu and Mr use
  // the start value Mr0 = 0. K 1, L 5000, w2 1:
  // A = 1 * 3.141593 / 5000 * 1e-6; B = 77000 * 200000 * 70e6 * 900e3;
  // C = (200000 * 3.141593 / 5000)^2 * 70e6 * 1500e9; Mu = sqrt(C + B) * A
  // = 1018.630980 kNm. The limit 0.67 * 0 / 0.9 = 0 is below Mu, so
  // Mr = (1 - 0.3111 * 0 / Mu) * (0 * 1.15) = 0.
  SectionTable sections = TestCatalogue();
  sections[0].t = 1;
  MemoryConsole con(std::string("1e9\n5000\n3500\n1\n") + kUniformMoment);
  AskAndDesign(con, DesignKind::Beam, sections);
  const std::string& out = con.output();
  const std::string row0 =
      "Press any key to continue . . . \n"
      "CLASS CHECK:\n"
      "CLASS 4 Flange\n150.000000>18.173764\n"
      "CLASS 1 Web\n27.000000<=58.797473\n"
      "shapeclass: 4\n"
      "FACTORED SHEAR RESISTANCE (Vr) CHECK:\n"
      "Assuming unstiffened webs Vr = 644.490000 kN\n"  // 310 * 0.2079 * 10
      "0 UNSUPPORTED LENGTH Mr0 (knM) CALCULATION:\n"
      "LATERALLY UNSUPPORTED LENGTH Mr (knM) CALCULATION:\n"
      "\nMu: 1018.630980 kNm\n"
      "\nMr: 0.000000 kNm\n"
      "\n\nSection selected = W310.000000x95.000000\n\n"
      "CLASS CHECK:\n";
  EXPECT_NE(std::string::npos, out.find(row0));
  // No row resists 1e9 kNm: row 0 is reported, with both warnings. Its final
  // evaluation keeps the Mr0 of row 202, 409.5, and Mu is above the limit
  // 0.67 * 409.5 / 0.9 = 304.85, so Mr is capped at 409.5.
  const std::string ending =
      FinalLine("W310.000000x95.000000") +
      "\n\nWarning CLASS 4 CHOSEN!\n\n"
      "CLASS CHECK:\n"
      "CLASS 4 Flange\n150.000000>18.173764\n"
      "CLASS 1 Web\n27.000000<=58.797473\n"
      "shapeclass: 4\n"
      "FACTORED SHEAR RESISTANCE (Vr) CHECK:\n"
      "Assuming unstiffened webs Vr = 644.490000 kN\n"
      "0 UNSUPPORTED LENGTH Mr0 (knM) CALCULATION:\n"
      "LATERALLY UNSUPPORTED LENGTH Mr (knM) CALCULATION:\n"
      "\nMu: 1018.630980 kNm\n"
      "\nMr: 409.500000 kNm\n"
      "\n\nWarning CHOSEN SECTION DOES NOT PASS ALL CHECKS!\n\n";
  EXPECT_TRUE(EndsWith(out, ending));
}

TEST(BeamDesign, RefinementFromTheColumnGivesNewKAndConverges) {
  // Row 50 (W250x60, Iy 5) is the lightest row passing Mf 300. Answer 4,
  // column W310x95 (Ix 200), support answers 1 and 1, L 6000, Lu 3500:
  // ratio = (2 * 1e6 * 5 / 6000) / (2 * 1e6 * 200 / 3500) = 0.0145833;
  // K = (3 r^2 + 1.4 * 2r + 0.64) / (3 r^2 + 2 * 2r + 1.28) = 0.681471 / 1.338971
  // = 0.508951.
  SectionTable sections = TestCatalogue();
  sections[50] = Renamed(OrdinarySection(), 250, 60);
  sections[50].Iy = 5;
  MemoryConsole con(std::string("300\n6000\n3500\n4\n") + kUniformMoment + "310\n95\n1\n1\n");
  AskAndDesign(con, DesignKind::Beam, sections);
  const std::string& out = con.output();

  // First sweep, Lb = 0.65 * 6000 = 3900: Mu = 413.866205 is above the limit
  // 0.67 * 409.5 / 0.9 = 304.85, so Mr = (1 - 0.311111 * 409.5 / 413.866205)
  // * (409.5 * 1.15) = 325.960651 > 300.
  EXPECT_EQ(1, Count(out, "\nMu: 413.866205 kNm\n\nMr: 325.960651 kNm\n"));
  const std::string refinement =
      "\n\nSection selected = W250.000000x60.000000\n\n"
      "\n\nEnter column sections:\n\n"
      "Enter column section W ? x ?:\n"
      "?1:?2:\nSection chosen: W310.000000x95.000000 \n\n"
      "Is LEFT or RIGHT end not supported?\nPRESS 1 FOR NO\nPRESS 2 FOR YES: "
      "Is LOWER or UPPER end not supported?\nPRESS 1 FOR NO\nPRESS 2 FOR YES: "
      "K = 0.508951\n\n"
      "Press any key to continue . . . \n"
      "CLASS CHECK:\n";
  EXPECT_EQ(1, Count(out, refinement));
  EXPECT_EQ(406, Count(out, "\n\nSection selected = "));

  // Second sweep and final evaluation, Lb = 0.508951 * 6000 = 3053.7:
  // Mu = 639.844891; Mr = (1 - 0.311111 * 409.5 / 639.844891) * 470.925
  // = 377.158767.
  const std::string ending =
      "\n\nSection selected = W250.000000x60.000000\n\n" +
      FinalLine("W250.000000x60.000000") +
      "CLASS CHECK:\n"
      "CLASS 3 Flange\n10.000000<=18.173764\n"
      "CLASS 1 Web\n27.000000<=58.797473\n"
      "shapeclass: 3\n"
      "FACTORED SHEAR RESISTANCE (Vr) CHECK:\n"
      "Assuming unstiffened webs Vr = 644.490000 kN\n"
      "0 UNSUPPORTED LENGTH Mr0 (knM) CALCULATION:\n"
      "Mr0 = 409.500000 kNm\n"  // 1300 * 0.9 * 350 / 1000
      "LATERALLY UNSUPPORTED LENGTH Mr (knM) CALCULATION:\n"
      "\nMu: 639.844891 kNm\n"
      "\nMr: 377.158767 kNm\n";
  EXPECT_TRUE(EndsWith(out, ending));
  EXPECT_EQ(2, Count(out, "\nMu: 639.844891 kNm\n\nMr: 377.158767 kNm\n"));
  EXPECT_EQ("", con.rest());
}

TEST(BeamDesign, UnknownColumnIsAskedAgainAndNoCaseSweepsWithTheSameK) {
  // Row 50 passes, so the first sweep asks for the column; W999x999 is not in
  // the catalogue and is asked again; W250x60 is. The support answer 3 finds
  // no case, so K stays 0.65 and a second sweep keeps row 50.
  SectionTable sections = TestCatalogue();
  sections[50] = Renamed(OrdinarySection(), 250, 60);
  MemoryConsole con(std::string("300\n6000\n3500\n4\n") + kUniformMoment +
                    "999\n999\n250\n60\n3\n1\n");
  AskAndDesign(con, DesignKind::Beam, sections);
  const std::string& out = con.output();
  EXPECT_NE(std::string::npos,
            out.find("\n\nSection selected = W250.000000x60.000000\n\n"
                     "\n\nEnter column sections:\n\n"
                     "Enter column section W ? x ?:\n"
                     "?1:?2:W999.000000x999.000000 is not in Sections.txt. Please enter another "
                     "section.\n"
                     "?1:?2:\nSection chosen: W250.000000x60.000000 \n\n"
                     "Is LEFT or RIGHT end not supported?\nPRESS 1 FOR NO\nPRESS 2 FOR YES: "
                     "Is LOWER or UPPER end not supported?\nPRESS 1 FOR NO\nPRESS 2 FOR YES: "
                     "Press any key to continue . . . \nCLASS CHECK:\n"));
  EXPECT_EQ(2 * 203, Count(out, "\n\nSection selected = "));
  EXPECT_EQ(1, Count(out, "K = "));
  EXPECT_NE(std::string::npos, out.find(FinalLine("W250.000000x60.000000")));
}

}  // namespace quelt

namespace quelt {

TEST(BeamDesignS16, AsksVfAndNoEndConditionThenSweepsOnce) {
  // No row resists 1e9 kNm: one sweep ends on row 0, and the final block
  // follows without a refinement. Mu is taken over L itself.
  MemoryConsole con(std::string("1e9\n500\n6000\n") + kUniformMoment);
  DesignResult r = AskAndDesign(con, DesignKind::Beam, TestCatalogue(), S16Rules(345));
  const std::string expected =
      "Enter Mf (kNm - Max factored moment applied on the beam):"
      "Enter Vf (kN - Max factored shear force on the beam):"
      "Enter L (mm - Unsupported length of the beam to be designed):"
      "w2 for LATERALLY UNSUPPORTED LENGTH Mr (knM) CALCULATION:\n"
      "Enter maximum moment (Mmax) kNm - no negative-: "
      "Enter moment at 1/4 of unbraced segment (Ma) kNm: "
      "Enter moment at 2/4 of unbraced segment (Mb) kNm: "
      "Enter moment at 3/4 of unbraced segment (Mc) kNm: "
      "\nw2: 1.000000\n\n"
      "Press any key to continue . . . \n"
      "CLASS CHECK:\n";
  EXPECT_EQ(expected, con.output().substr(0, expected.size()));
  EXPECT_EQ(203, Count(con.output(), "\n\nSection selected = "));
  EXPECT_FALSE(Contains(con.output(), "K = "));
  EXPECT_TRUE(Contains(con.output(), FinalLine("W310.000000x95.000000")));
  EXPECT_EQ("", con.rest());
  EXPECT_FALSE(r.K.has_value());
  EXPECT_FALSE(NamedInputs(r).Lu.has_value());
  EXPECT_EQ(500, NamedInputs(r).Vf.value_or(0));
  EXPECT_EQ(1, r.iteration.sweeps);
  // A negative Vf is refused like a negative load.
  MemoryConsole refused(std::string("1e9\n-1\n500\n6000\n") + kUniformMoment);
  AskAndDesign(refused, DesignKind::Beam, TestCatalogue(), S16Rules(345));
  EXPECT_TRUE(Contains(refused.output(), "Enter Vf (kN - Max factored shear force on the beam):"
                                         "Please enter a value of 0 or more.\n"
                                         "Enter Vf (kN - Max factored shear force on the beam):"));
}

TEST(BeamDesignS16, ShearDecidesBesideTheMoment) {
  // The ordinary rows: h/w 27 <= 54.225196, Vr = 0.9 * 310 * 10 * 231 / 1000 =
  // 644.49 kN at 350 MPa. Row 7 (W250x60) has a 4.5 mm web: h/w 60, above
  // 54.225196 and at most 76.705800, Fs = 290 sqrt(350 * 5.34) / 60 =
  // 208.954341 MPa, Vr = 0.9 * 310 * 4.5 * Fs / 1000 = 262.342175 kN.
  SectionTable sections = TestCatalogue();
  sections[7] = Renamed(OrdinarySection(), 250, 60);
  sections[7].w = 4.5;
  struct Case {
    const char* Vf;
    const char* chosen;
    const char* verdict;
  };
  const Case cases[] = {
      // 250 / 262.342175 = 0.952954.
      {"250", "W250.000000x60.000000", "Vf/Vr = 0.952954 <= 1 - OK\n"},
      // 300 / 262.342175 = 1.143545.
      {"300", "W310.000000x95.000000", "Vf/Vr = 1.143545 > 1 - FAIL\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Vf);
    MemoryConsole con(std::string("100\n") + c.Vf + "\n5000\n" + kUniformMoment);
    AskAndDesign(con, DesignKind::Beam, sections, S16Rules(350));
    const std::string& out = con.output();
    EXPECT_TRUE(Contains(out, "h/w = 60.000000, above 54.225196 and at most 76.705800: "
                              "Fs = 290 sqrt(Fy kv) / (h/w)\n"
                              "Fs = 208.954341 MPa\n"
                              "Assuming unstiffened webs Vr = 262.342175 kN\n" +
                                  std::string(c.verdict)));
    EXPECT_TRUE(Contains(out, "Assuming unstiffened webs Vr = 644.490000 kN\n"));
    EXPECT_TRUE(Contains(out, FinalLine(c.chosen)));
  }
}

TEST(BeamDesignS16, W2AboveTheCapIsTakenAs2Point5) {
  // Moments 100, 0, 0, 0: w2 = 4; the standard takes 2.5, this program 4.
  MemoryConsole s16("1e9\n0\n6000\n100\n0\n0\n0\n");
  AskAndDesign(s16, DesignKind::Beam, TestCatalogue(), S16Rules(350));
  EXPECT_TRUE(Contains(s16.output(), "\nWARNING W2 > 2.5\n\nw2: 2.500000\n\nPress any key"));
  MemoryConsole quelt("1e9\n6000\n3500\n1\n100\n0\n0\n0\n");
  AskAndDesign(quelt, DesignKind::Beam, TestCatalogue(), QueltRules(350));
  EXPECT_TRUE(Contains(quelt.output(), "\nWARNING W2 > 2.5\n\nPress any key"));
}

}  // namespace quelt

namespace quelt {

namespace {

// A beam given by its loads asks no framing member under either rule set.
class NoFraming : public FramingSource {
 public:
  FramingAnswers Framing(Member, AdjoiningRows&) override {
    ADD_FAILURE() << "a beam given by its loads asks no framing members";
    return FramingAnswers{};
  }
};

// Row 100, 50 kg/m with Ix 150e6, is too flexible; row 101, 60 kg/m with the
// ordinary Ix 200e6, the lightest stiff enough row; every other row is the
// ordinary 95 kg/m.
SectionTable StiffnessCatalogue() {
  SectionTable t = TestCatalogue();
  t[100] = Renamed(OrdinarySection(), 310, 50);
  t[100].Ix = 150;
  t[101] = Renamed(OrdinarySection(), 310, 60);
  return t;
}

BeamInputs DeckBraced() {  // 7500 mm, wD 10, wL 15 kN/m, Lb 0
  BeamInputs in;
  in.L = 7500;
  BeamLoads loads;
  loads.wD = 10;
  loads.wL = 15;
  loads.Lb = 0;
  in.loads = loads;
  return in;
}

const Check* Find(const CheckList& checks, CheckKind kind) {
  for (const Check& c : checks) {
    if (c.kind == kind) return &c;
  }
  return nullptr;
}

}  // namespace

TEST(BeamDesignLoads, TheLightestStiffEnoughRowUnderItsOwnWeightIsChosen) {
  SectionTable sections = StiffnessCatalogue();
  NoFraming framing;
  for (const Rules& rules : {S16Rules(350), QueltRules(350)}) {
    SCOPED_TRACE(NamesOf(rules.set).option);
    MemoryConsole con("");
    DesignResult r = BeamDesign(con, DeckBraced(), sections, rules, framing);
    EXPECT_EQ(101, r.iteration.chosen);
    EXPECT_EQ(1, r.iteration.sweeps);
    EXPECT_STREQ("deflection (total)", r.iteration.final.governing);
    // Row 100: 5 × 25.490333 × 7500⁴ / (384 × 200000 × 150e6) = 35.005645
    // mm > 31.25.
    EXPECT_NE(std::string::npos,
              con.output().find("Deflection under total load: 35.005645 mm > L/240 = "
                                "31.250000 mm - FAIL\n"));
    // Row 101: self-weight 60 × 9.80665 / 1000 = 0.588399 kN/m;
    // Mf = (1.25 × 10.588399 + 1.5 × 15) × 7.5² / 8 = 251.265226 kNm;
    // Δ total = 5 × 25.588399 × 7500⁴ / (384 × 200000 × 200e6) = 26.355239 mm,
    // Δ live = 5 × 15 × 7500⁴ / (384 × 200000 × 200e6) = 15.449524 mm.
    const CheckList& checks = r.iteration.checks;
    ASSERT_NE(nullptr, Find(checks, CheckKind::FactoredMoment));
    EXPECT_NEAR(251.265226, Find(checks, CheckKind::FactoredMoment)->values[0], 1e-6);
    EXPECT_EQ(static_cast<int>(Combination::D125L15),
              Find(checks, CheckKind::FactoredMoment)->form);
    EXPECT_NEAR(26.355239, Find(checks, CheckKind::DeflectionTotal)->values[9], 1e-6);
    EXPECT_NEAR(15.449524, Find(checks, CheckKind::DeflectionLive)->values[9], 1e-6);
    EXPECT_EQ(Verdict::Ok, Find(checks, CheckKind::DeflectionTotal)->verdict);
  }
}

TEST(BeamDesignLoads, DeckBracingOnlyUnderTheStandardsRulesAndKOfEndCondition1) {
  SectionTable sections = StiffnessCatalogue();
  NoFraming framing;
  MemoryConsole s16("");
  DesignResult a = BeamDesign(s16, DeckBraced(), sections, S16Rules(350), framing);
  EXPECT_FALSE(a.K.has_value());
  EXPECT_NE(nullptr, Find(a.iteration.checks, CheckKind::ContinuousSupport));
  EXPECT_EQ(nullptr, Find(a.iteration.checks, CheckKind::CriticalMoment));
  // Under this program's rules the beam buckles over K L with K 1 of end
  // condition 1, and w2 from the quarter points of a uniform load:
  // 4 / √(1 + 4 × 0.75² + 7 + 4 × 0.75²) = 1.131371.
  MemoryConsole quelt("");
  DesignResult b = BeamDesign(quelt, DeckBraced(), sections, QueltRules(350), framing);
  ASSERT_TRUE(b.K.has_value());
  EXPECT_EQ(1, *b.K);
  EXPECT_EQ(nullptr, Find(b.iteration.checks, CheckKind::ContinuousSupport));
  ASSERT_NE(nullptr, Find(b.iteration.checks, CheckKind::MomentGradient));
  EXPECT_NEAR(1.131371, Find(b.iteration.checks, CheckKind::MomentGradient)->values[4], 1e-6);
  // The moments' dialogue gave no w2: none is worked out before the search.
  EXPECT_TRUE(InputChecks(b).empty());
}

}  // namespace quelt
