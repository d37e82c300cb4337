#include "sheet/SheetBuild.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "BeamColumnDesign.h"
#include "BeamDesign.h"
#include "ColumnDesign.h"
#include "TestCatalogue.h"
#include "TestText.h"
#include "console/MemoryConsole.h"
#include "dialogue/Dialogue.h"
#include "sheet/Html.h"
#include "sheet/SheetWriter.h"

namespace quelt {

namespace {

// The clauses of CSA S16-19 the standard's rules follow.
const std::set<std::string> kClauses{"",     "Table 1", "Table 2", "13.3.4(a)", "13.4.1.1",
                                     "13.5", "13.6",    "13.8.2",  "13.8.3"};

SheetData Sheet(const std::string& answers, const SectionTable& sections, const Rules& rules,
                DesignKind kind) {
  MemoryConsole con(answers);
  DesignResult r = AskAndDesign(con, kind, sections, rules);
  return BuildSheet(r, sections, std::nullopt);
}

const SheetCheck& Line(const SheetData& d, const std::string& name) {
  for (const SheetCheck& c : d.checks) {
    if (c.name == name) return c;
  }
  static const SheetCheck none{};
  ADD_FAILURE() << "no line " << name;
  return none;
}


// The framing of the column's refinement: the same beam above and below,
// both ends supported.
const char* const kRefineSameK = "310\n95\n2\n310\n95\n";

std::string Part(const SheetData& d) {
  std::ostringstream out;
  WriteSheetDesign(out, d, "member-1");
  return out.str();
}

// Rows 0 to 4 of a catalogue for hand-made searches: 120, 60, 80, 40 and 50
// kg/m.
SectionTable FiveRows() {
  SectionTable sections = TestCatalogue();
  sections[0] = Renamed(OrdinarySection(), 360, 120);
  sections[1] = Renamed(OrdinarySection(), 310, 60);
  sections[2] = Renamed(OrdinarySection(), 310, 80);
  sections[3] = Renamed(OrdinarySection(), 250, 40);
  sections[4] = Renamed(OrdinarySection(), 250, 50);
  return sections;
}

// A column design of FiveRows that ended on row 2 with `final`.
DesignResult HandMadeColumn(const SectionTable& sections, RowCheck final) {
  DesignResult r;
  r.kind = DesignKind::Column;
  r.rules = QueltRules(350);
  r.K = 0.72;
  r.iteration.chosen = 2;
  r.iteration.final = final;
  r.chosen = sections[2];
  return r;
}

}  // namespace

TEST(BuildSheet, TellsTheSweepsARestartTheRefinementsAfterItAndWhyEachLighterRowWasRefused) {
  // Sweep 1 ends on W310x80 and K is refined; sweep 2 ends on W310x60, which
  // fails under its own K: a restart with the same K, with no refinement
  // between; the restart's sweep ends on W310x80 again, whose refinement is
  // the second one taken; sweep 4 holds.
  SectionTable sections = FiveRows();
  DesignResult r = HandMadeColumn(sections, RowCheck{2, true, false, "Cf/Cr", 0.9});
  r.iteration.history = {{0.65, 2, false}, {0.7, 1, true}, {0.7, 2, false}, {0.72, 2, false}};
  r.iteration.lastsweep = {RowCheck{1, true, false, "Cf/Cr", 0.5},
                           RowCheck{1, true, false, "Cf/Cr", 0.95},
                           RowCheck{1, true, false, "Cf/Cr", 0.9}, RowCheck{4, false},
                           RowCheck{2, false, false, "Cf/Cr", 1.2}};
  r.iteration.excluded = {false, true, false, false, false};
  r.framings = {FramingAnswers{AdjoiningRows{0, 3}, 2, 0},
                FramingAnswers{AdjoiningRows{1, 4}, 1, 0}};
  SheetData d = BuildSheet(r, sections, std::nullopt);
  std::string part = Part(d);
  const char* const sweeps[] = {
      "<th scope=\"row\">1</th><td class=\"num\">0.650</td><td>W310x80</td><td>K refined "
      "from upper beam: W360x120; one end not supported (1 yes, 2 no): 2; lower beam: "
      "W250x40</td>",
      "<th scope=\"row\">2</th><td class=\"num\">0.700</td><td>W310x60</td><td>the "
      "selection did not pass: searched again</td>",
      "<th scope=\"row\">3 (restart)</th><td class=\"num\">0.700</td><td>W310x80</td><td>K "
      "refined from upper beam: W310x60; one end not supported (1 yes, 2 no): 1; lower beam: "
      "W250x50</td>",
      "<th scope=\"row\">4</th><td class=\"num\">0.720</td><td>W310x80</td><td>the "
      "selection held: final block</td>",
  };
  for (const char* sweep : sweeps) EXPECT_TRUE(Contains(part, sweep)) << sweep;
  EXPECT_EQ(1, Count(part, "(restart)"));
  // The lighter rows by mass: 40 (class 4), 50 (fails), 60 (excluded).
  const char* const lighter[] = {
      "<th scope=\"row\">W250x40</th><td class=\"num\">40</td><td>4</td><td>class "
      "4</td><td class=\"num\">\xE2\x80\x94</td><td class=\"fail\">class 4</td>",
      "<th scope=\"row\">W250x50</th><td class=\"num\">50</td><td>2</td><td>Cf/Cr</td>"
      "<td class=\"num\">1.200</td><td class=\"fail\">fails Cf/Cr</td>",
      "<th scope=\"row\">W310x60</th><td class=\"num\">60</td><td>1</td><td>Cf/Cr</td>"
      "<td class=\"num\">0.950</td><td class=\"fail\">excluded: did not pass under the K "
      "refined from it</td>",
  };
  std::size_t at = 0;
  for (const char* row : lighter) {
    SCOPED_TRACE(row);
    std::size_t found = part.find(row);
    ASSERT_NE(std::string::npos, found);
    EXPECT_LE(at, found);
    at = found;
  }
  EXPECT_FALSE(Contains(part, "<th scope=\"row\">W360x120</th><td class=\"num\">120"));
}

TEST(BuildSheet, WritesEachRefinementsQuestionsWithTheAnswersTypedForIt) {
  // Two members of their own, W460x100 and W410x80, so that the sheet shows
  // which end each was typed for; the support answers differ likewise. The
  // refinement's answers are typed twice in case the search refines again.
  SectionTable sections = TestCatalogue();
  sections[150] = Renamed(OrdinarySection(), 460, 100);
  sections[151] = Renamed(OrdinarySection(), 410, 80);
  struct Case {
    DesignKind kind;
    std::string answers;
    std::vector<std::pair<std::string, std::string>> refinement;
  };
  const std::string beam = "460\n100\n1\n2\n";
  const std::string beamcolumn = "460\n100\n2\n1\n410\n80\n";
  const Case cases[] = {
      {DesignKind::Column,
       "1000\n3000\n7000\n4\n460\n100\n2\n410\n80\n460\n100\n2\n410\n80\n",
       {{"upper beam", "W460x100"},
        {"one end not supported (1 yes, 2 no)", "2"},
        {"lower beam", "W410x80"}}},
      {DesignKind::Beam, "300\n6000\n3500\n4\n100\n75\n100\n75\n" + beam + beam,
       {{"column", "W460x100"},
        {"left or right end not supported (1 no, 2 yes)", "1"},
        {"lower or upper end not supported (1 no, 2 yes)", "2"}}},
      {DesignKind::BeamColumn,
       "2000\n100\n4000\n3500\n4\n0.6\n100\n100\n100\n100\n1\n" + beamcolumn + beamcolumn,
       {{"upper column or beam", "W460x100"},
        {"one end not supported (1 yes, 2 no)", "2"},
        {"two ends not supported (1 yes, 2 no)", "1"},
        {"lower column or beam", "W410x80"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(DesignName(c.kind));
    SheetData d = Sheet(c.answers, sections, QueltRules(350), c.kind);
    ASSERT_TRUE(d.sweeps);
    ASSERT_LE(2u, d.sweeps->size());
    const std::optional<std::vector<SheetAnswer>>& first = d.sweeps->front().refinement;
    ASSERT_TRUE(first);
    ASSERT_EQ(c.refinement.size(), first->size());
    for (std::size_t i = 0; i < first->size(); ++i) {
      EXPECT_EQ(c.refinement[i].first, (*first)[i].question);
      EXPECT_EQ(c.refinement[i].second, (*first)[i].answer);
    }
    EXPECT_FALSE(d.sweeps->back().refinement);
  }
}

TEST(BuildSheet, BeginsTheCalculationWithTheMomentGradientFactorOfTheInputsMoments) {
  // 4 x 100 / sqrt(100^2 + 4 x (-50)^2 + 7 x 0^2 + 4 x 50^2) = 400 /
  // sqrt(30000) = 2.309401, worked out from the result's inputs alone; the
  // standard's rules add their cap of 2.5. A column reads no moments.
  SectionTable sections = FiveRows();
  DesignResult r = HandMadeColumn(sections, RowCheck{2, true, false, "Mf/Mr", 0.9});
  EXPECT_TRUE(BuildSheet(r, sections, std::nullopt).checks.empty());
  r.kind = DesignKind::BeamColumn;
  r.inputs = BeamColumnInputs{2000, 100, 4000, 3500, 1, 0.6, Moments{100, -50, 0, 50}, 1};
  for (const Rules& rules : {QueltRules(350), S16Rules(350)}) {
    SCOPED_TRACE(NamesOf(rules.set).title);
    r.rules = rules;
    SheetData d = BuildSheet(r, sections, std::nullopt);
    ASSERT_EQ(1u, d.checks.size());
    const SheetCheck& w2 = d.checks.front();
    EXPECT_EQ("Moment gradient factor", w2.name);
    EXPECT_EQ(rules.set == RuleSet::S16_19 ? "ω2 = 4 Mmax / √(Mmax² + 4 Ma² + 7 Mb² + 4 Mc²), at most 2.5"
                                           : "ω2 = 4 Mmax / √(Mmax² + 4 Ma² + 7 Mb² + 4 Mc²)",
              w2.symbols);
    EXPECT_EQ("4 × 100 / √(100² + 4 × (-50)² + 7 × 0² + 4 × "
              "50²)",
              w2.numbers);
    EXPECT_EQ("2.309", w2.result);
    EXPECT_EQ("", w2.limit);
  }
}

TEST(BuildSheet, SaysPassesOnlyOfADesignWhoseFinalRowPassesEveryCheck) {
  // A class-4 row has no ratio, unless it is checked on its effective area.
  const std::string none = "\xE2\x80\x94";
  struct Case {
    const char* what;
    RowCheck final;
    bool passes;
    const char* governing;
    std::string ratio;
    int warnings;
  };
  const Case cases[] = {
      {"passes", RowCheck{2, true, false, "Cf/Cr", 0.9}, true, "Cf/Cr", "0.900", 0},
      {"fails", RowCheck{2, false, false, "Cf/Cr", 1.1}, false, "Cf/Cr", "1.100", 1},
      {"a FAIL line outside the selection", RowCheck{2, true, true, "Cf/Cr", 0.9}, false, "Cf/Cr",
       "0.900", 1},
      {"class 4", RowCheck{4, false}, false, "class 4", none, 2},
      {"class 4 on its effective area", RowCheck{4, true, false, "Cf/Cr", 0.8, true}, true, "Cf/Cr",
       "0.800", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SectionTable sections = FiveRows();
    SheetData d =
        BuildSheet(HandMadeColumn(sections, c.final), sections, std::nullopt);
    std::string part = Part(d);
    EXPECT_EQ(c.passes, Contains(part, "Verdict: passes"));
    EXPECT_EQ(c.warnings, Count(part, "<p class=\"verdict fail\">"));
    EXPECT_TRUE(
        Contains(part, "<th scope=\"row\">W310x80</th><td class=\"num\">80</td><td>" +
                           std::to_string(c.final.shapeclass) + "</td><td>" + c.governing +
                           "</td><td class=\"num\">" + c.ratio + "</td></tr>"));
  }
}

TEST(BuildSheet, ShowsNoValueForTheRatiosOf0Over0OfAClass4BeamColumnWithoutMoment) {
  // Flanges 300 / (2 x 5) = 30: every row is class 4, so Mr0 = Mr = 0, and
  // with Mf 0 the moment terms of the three interaction checks and the
  // additional check Mf / Mr are 0 / 0. No row passes: the final block
  // follows the first sweep.
  SectionTable sections = TestCatalogue();
  for (Section& s : sections) s.t = 5;
  const std::string answers = "100\n0\n4000\n3500\n4\n0.6\n1\n1\n1\n1\n1\n";
  SheetData d = Sheet(answers, sections, QueltRules(350), DesignKind::BeamColumn);
  for (const char* name : {"Cross-sectional strength", "Overall member strength",
                           "Lateral-torsional buckling strength", "Moment (additional check)"}) {
    SCOPED_TRACE(name);
    const SheetCheck& c = Line(d, name);
    EXPECT_EQ("\xE2\x80\x94", c.result);
    EXPECT_TRUE(EndsWith(c.numbers, "0 / 0")) << c.numbers;
    EXPECT_EQ(Verdict::Fail, c.verdict);
  }
  std::string part = Part(d);
  EXPECT_FALSE(Contains(part, "nan"));
  EXPECT_TRUE(Contains(part, "<td>class 4</td><td class=\"num\">\xE2\x80\x94</td></tr>"));
}

TEST(BuildSheetS16, NamesTheAreaTheCompressiveResistanceIsOn) {
  // Row 7 (W250x60, web 270 / 5 = 54 above 670 / sqrt(350) = 35.813006) is
  // class 4, on its effective area A_e = 11545.325160 mm2: Cr = 3222.232261
  // kN; the ordinary rows are class 3, on their gross area 12000 mm2: Cr =
  // 3349.129331 kN (the hand figures of the column's own tests).
  SectionTable sections = TestCatalogue();
  sections[7] = Renamed(OrdinarySection(), 250, 60);
  sections[7].w = 5;
  struct Case {
    double Cf;
    const char* chosen;
    const char* name;
    const char* symbols;
    const char* area;
    const char* Cr;
  };
  const Case cases[] = {
      {3200, "W250x60", "Compressive resistance on the effective area", "Cr = φ A_e Fy",
       "0.9 × 11545 × 350", "3222\u00A0kN"},
      {3300, "W310x95", "Compressive resistance Cr", "Cr = φ A Fy", "0.9 × 12000 × 350",
       "3349\u00A0kN"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chosen);
    SheetData d = Sheet(Typed(c.Cf) + "3000\n4000\n1\n" + kRefineSameK, sections, S16Rules(350),
                        DesignKind::Column);
    EXPECT_EQ(c.chosen, d.result.designation);
    const SheetCheck* resistance = nullptr;
    for (const SheetCheck& check : d.checks) {
      if (check.name.rfind("Compressive resistance", 0) == 0) resistance = &check;
    }
    ASSERT_NE(nullptr, resistance);
    EXPECT_EQ(c.name, resistance->name);
    EXPECT_EQ(0u, resistance->symbols.find(c.symbols)) << resistance->symbols;
    EXPECT_EQ(0u, resistance->numbers.find(c.area)) << resistance->numbers;
    EXPECT_EQ(c.Cr, resistance->result);
  }
}

TEST(BuildSheetS16, PassesAKLOverROfExactly200) {
  // Row 3: ry = sqrt(5e6 / 8000) = 25 mm, K 1 and L 5000: KL/ry = 200, which
  // the standard's limit allows; about x sqrt(200e6 / 8000) = 158.113883,
  // 5000 / 158.113883 = 31.622777.
  SectionTable sections = TestCatalogue();
  sections[3] = Renamed(OrdinarySection(), 200, 40);
  sections[3].A = 8000;
  sections[3].Iy = 5;
  SheetData d = Sheet(std::string("100\n5000\n4000\n1\n") + kRefineSameK, sections, S16Rules(350),
                      DesignKind::Column);
  EXPECT_EQ("W200x40", d.result.designation);
  const SheetCheck& y = Line(d, "Slenderness about y");
  EXPECT_EQ("200", y.result);
  EXPECT_EQ("≤ 200", y.limit);
  EXPECT_EQ(Verdict::Ok, y.verdict);
  EXPECT_EQ("31.62", Line(d, "Slenderness about x").result);
  EXPECT_EQ(Verdict::Ok, Line(d, "Slenderness about x").verdict);
}

TEST(BuildSheet, NamesTheClauseOfEachCheckOfAClass3BeamColumn) {
  // The ordinary rows under the standard's rules: flange (300 / 2) / 15 = 10,
  // above 170 / sqrt(350) = 9.086882 and within 200 / sqrt(350) = 10.690450,
  // so class 3: Mr0 = phi Sx Fy = 0.9 x 1300e3 x 350 / 1e6 = 409.5 kNm, and
  // the interaction checks take U1 without 0.85 (13.8.3).
  const std::string answers = "10\n5\n8000\n3500\n1\n1.0\n5\n5\n5\n5\n1\n310\n95\n2\n2\n310\n95\n";
  SheetData d = Sheet(answers, TestCatalogue(), S16Rules(350), DesignKind::BeamColumn);
  const SheetCheck& flange = Line(d, "Flange class");
  EXPECT_EQ("10", flange.result);
  EXPECT_EQ("≤ 10.69: class 3", flange.limit);
  EXPECT_EQ("Table 2", flange.reference);
  const SheetCheck& Mr0 = Line(d, "Moment resistance without buckling");
  EXPECT_EQ("409.5\u00A0kNm", Mr0.result);
  EXPECT_EQ("13.5", Mr0.reference);
  int interactions = 0;
  for (const SheetCheck& c : d.checks) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(1u, kClauses.count(c.reference));
    if (c.name == "Cross-sectional strength" || c.name == "Overall member strength" ||
        c.name == "Lateral-torsional buckling strength") {
      ++interactions;
      EXPECT_EQ("13.8.3", c.reference);
      EXPECT_EQ(std::string::npos, c.symbols.find("0.85"));
    }
  }
  EXPECT_EQ(3, interactions);  // braced: (a), (b) and (c)
}

TEST(BuildSheet, WritesTheWebsShearBranchAndItsDemand) {
  // Every row with a 4.5 mm web: h/w = 270 / 4.5 = 60, above 439 sqrt(5.34 /
  // 350) = 54.225196 and at most 621 sqrt(5.34 / 350) = 76.705800, so Fs =
  // 290 sqrt(350 x 5.34) / 60 = 208.954341 MPa and Vr = 0.9 x 310 x 4.5 x Fs
  // / 1000 = 262.342175 kN; Vf 100 kN: 100 / 262.342175 = 0.381182.
  SectionTable sections = TestCatalogue();
  for (Section& s : sections) s.w = 4.5;
  SheetData d = Sheet("50\n100\n3000\n5\n5\n5\n5\n", sections, S16Rules(350), DesignKind::Beam);
  const SheetCheck& branch = Line(d, "Web slenderness in shear");
  EXPECT_EQ("60", branch.result);
  EXPECT_EQ("above 54.23, at most 76.71 = 621 √(kv / Fy): inelastic buckling",
            branch.limit);
  const SheetCheck& Fs = Line(d, "Shear stress");
  EXPECT_EQ("Fs = 290 √(Fy kv) / (h / w)", Fs.symbols);
  EXPECT_EQ("209\u00A0MPa", Fs.result);
  EXPECT_EQ("262.3\u00A0kN", Line(d, "Shear resistance").result);
  const SheetCheck& shear = Line(d, "Shear");
  EXPECT_EQ("100 / 262.3", shear.numbers);
  EXPECT_EQ("0.381", shear.result);
  EXPECT_EQ(Verdict::Ok, shear.verdict);
  for (const char* name :
       {"Web slenderness in shear", "Shear stress", "Shear resistance", "Shear"}) {
    EXPECT_EQ("13.4.1.1", Line(d, name).reference) << name;
  }
}

TEST(BuildSheet, NotesTheReadmeRowOfW2OnlyAbove2Point5) {
  // Moments 100, 0, 0, 0: w2 = 4 x 100 / sqrt(100^2) = 4, used as computed by
  // this program's rules and taken as 2.5 by the standard's (13.6). Equal
  // moments give w2 1, where the rules agree and no note is written.
  struct Case {
    const char* moments;
    bool s16;
    const char* result;
    const char* limit;
    std::string reference;
  };
  const std::string quelt = "program rule (differs from 13.6: see README, ω2 above 2.5)";
  const Case cases[] = {
      {"100\n0\n0\n0\n", false, "4", "above 2.5 (WARNING W2 > 2.5): used as computed",
       quelt},
      {"100\n100\n100\n100\n", false, "1", "", "13.6"},
      {"100\n0\n0\n0\n", true, "2.5", "above 2.5 (WARNING W2 > 2.5): taken as 2.5", "13.6"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.moments);
    std::string answers = c.s16
                              ? std::string("50\n0\n3000\n") + c.moments
                              : std::string("50\n3000\n3500\n1\n") + c.moments + "310\n95\n1\n1\n";
    Rules rules = c.s16 ? S16Rules(350) : QueltRules(350);
    SheetData d = Sheet(answers, TestCatalogue(), rules, DesignKind::Beam);
    ASSERT_FALSE(d.checks.empty());
    const SheetCheck& w2 = d.checks.front();  // printed before the search
    EXPECT_EQ("Moment gradient factor", w2.name);
    EXPECT_EQ(c.result, w2.result);
    EXPECT_EQ(c.limit, w2.limit);
    EXPECT_EQ(c.reference, w2.reference);
  }
}

}  // namespace quelt

namespace quelt {

// Under --rules s16-19 the sheet says how the chosen section's K was found.
// Every row is W310x95 (Iy 70, Ix 200): L 3500, Lu 7000 and the same beam at
// both ends give G = (2 * 70 / 3500) / (2 * 200 / 7000) = 0.7 at each, and
// the chart's equation K 0.728575 (the ground's 10 below: 0.832770).
TEST(BuildSheet, UnderTheOwnKSearchTellsHowTheChosenSectionsKWasFound) {
  struct Case {
    const char* answers;
    bool beamcolumn;
    const char* ownK;
    const char* framing;  // nullptr: none asked
  };
  const Case cases[] = {
      {"100\n3500\n7000\n4\n310\n95\n2\n310\n95\n", false,
       "K of W310x95 from its own stiffness and the framing members: G = 0.7 at the lower "
       "end, G = 0.7 at the upper end, K = 0.729 (each section is checked under the K "
       "of its own stiffness).",
       "<p>Framing members, asked once: upper beam: W310x95; one end not supported (1 yes, 2 "
       "no): 2; lower beam: W310x95.</p>"},
      {"100\n3500\n7000\n3\n310\n95\n2\n310\n95\n", false,
       "K of W310x95 from its own stiffness and the framing members: G = 10 at the lower "
       "end (pinned to the ground), G = 0.7 at the upper end, K = 0.833 (each section "
       "is checked under the K of its own stiffness).",
       "<p>Framing members, asked once:"},
      {"100\n3500\n7000\n1\n", false, "K of the end condition for every section: K = 1.000.",
       nullptr},
      {"100\n3500\n7000\n4\n310\n95\n3\n310\n95\n", false,
       "No case applies to these support answers: K = 0.650 for every section.",
       "<p>Framing members, asked once:"},
      {"100\n10\n3500\n7000\n4\n1\n10\n10\n10\n10\n2\n", true,
       "Frame not braced: K = 1, and Mf must include the second-order (sway) effects from the "
       "frame's analysis.",
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ownK);
    SheetData d = c.beamcolumn ? Sheet(c.answers, TestCatalogue(), S16Rules(350), DesignKind::BeamColumn)
                               : Sheet(c.answers, TestCatalogue(), S16Rules(350), DesignKind::Column);
    ASSERT_TRUE(d.ownK);
    EXPECT_EQ(c.ownK, *d.ownK);
    std::string part = Part(d);
    EXPECT_TRUE(Contains(part, "<p>" + Escaped(c.ownK) + "</p>")) << part;
    EXPECT_EQ(c.framing != nullptr, Contains(part, "Framing members, asked once"));
    if (c.framing) {
      EXPECT_TRUE(Contains(part, c.framing));
    }
    ASSERT_TRUE(d.sweeps);
    ASSERT_EQ(1u, d.sweeps->size());
    EXPECT_TRUE(Contains(part, "each section at its own K: final block"));
  }
  // The default rules keep their sweeps and say nothing of it.
  SheetData d = Sheet("100\n3500\n7000\n4\n310\n95\n2\n310\n95\n", TestCatalogue(), QueltRules(350),
                      DesignKind::Column);
  EXPECT_FALSE(d.ownK);
  EXPECT_FALSE(d.framing);
}

}  // namespace quelt
