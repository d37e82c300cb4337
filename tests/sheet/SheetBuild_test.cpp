#include "sheet/SheetBuild.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <sstream>
#include <string>

#include "BeamColumnDesign.h"
#include "BeamDesign.h"
#include "TestCatalogue.h"
#include "TestText.h"
#include "console/MemoryConsole.h"
#include "sheet/SheetWriter.h"

namespace quelt {

namespace {

// The clauses of CSA S16-19 the standard's rules follow.
const std::set<std::string> kClauses{"",     "Table 1", "Table 2", "13.3.4(a)", "13.4.1.1",
                                     "13.5", "13.6",    "13.8.2",  "13.8.3"};

template <typename Design>
SheetData Sheet(const std::string& answers, const SectionTable& sections, const Rules& rules,
                Design design) {
  MemoryConsole con(answers);
  SheetRecord record;
  con.RecordSheet(&record);
  DesignResult r = design(con, sections, rules, 0);
  return BuildSheet(r, std::move(record), sections, std::nullopt);
}

const SheetCheck& Line(const SheetData& d, const std::string& name) {
  for (const SheetCheck& c : d.checks) {
    if (c.name == name) return c;
  }
  static const SheetCheck none{};
  ADD_FAILURE() << "no line " << name;
  return none;
}

const char* const kNote = "differs from CSA S16-19: README, ";

std::string Part(const SheetData& d) {
  std::ostringstream out;
  WriteSheetDesign(out, d);
  return out.str();
}

}  // namespace

TEST(BuildSheet, NamesTheClauseOfEachCheckOfAClass3BeamColumn) {
  // The ordinary rows under the standard's rules: flange (300 / 2) / 15 = 10,
  // above 170 / sqrt(350) = 9.086882 and within 200 / sqrt(350) = 10.690450,
  // so class 3: Mr0 = phi Sx Fy = 0.9 x 1300e3 x 350 / 1e6 = 409.5 kNm, and
  // the interaction checks take U1 without 0.85 (13.8.3).
  const std::string answers = "10\n5\n8000\n3500\n1\n1.0\n5\n5\n5\n5\n1\n310\n95\n2\n2\n310\n95\n";
  SheetData d = Sheet(answers, TestCatalogue(), S16Rules(350), BeamColumnDesign);
  const SheetCheck& flange = Line(d, "Flange class");
  EXPECT_EQ("10.000000", flange.result);
  EXPECT_EQ("≤ 10.690450: class 3", flange.limit);
  EXPECT_EQ("Table 2", flange.reference);
  const SheetCheck& Mr0 = Line(d, "Moment resistance without buckling");
  EXPECT_EQ("409.500000 kNm", Mr0.result);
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
  SheetData d = Sheet("50\n100\n3000\n5\n5\n5\n5\n", sections, S16Rules(350), BeamDesign);
  const SheetCheck& branch = Line(d, "Web slenderness in shear");
  EXPECT_EQ("60.000000", branch.result);
  EXPECT_EQ("above 54.225196, at most 76.705800 = 621 √(kv / Fy): inelastic buckling",
            branch.limit);
  const SheetCheck& Fs = Line(d, "Shear stress");
  EXPECT_EQ("Fs = 290 √(Fy kv) / (h / w)", Fs.symbols);
  EXPECT_EQ("208.954341 MPa", Fs.result);
  EXPECT_EQ("262.342175 kN", Line(d, "Shear resistance").result);
  const SheetCheck& shear = Line(d, "Shear");
  EXPECT_EQ("100.000000 / 262.342175", shear.numbers);
  EXPECT_EQ("0.381182", shear.result);
  EXPECT_EQ(SheetVerdict::Ok, shear.verdict);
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
  const std::string quelt = std::string(kNote) + "ω2 above 2.5";
  const Case cases[] = {
      {"100\n0\n0\n0\n", false, "4.000000", "above 2.5 (WARNING W2 > 2.5): used as computed",
       quelt},
      {"100\n100\n100\n100\n", false, "1.000000", "", ""},
      {"100\n0\n0\n0\n", true, "2.500000", "above 2.5 (WARNING W2 > 2.5): taken as 2.5", "13.6"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.moments);
    std::string answers = c.s16
                              ? std::string("50\n0\n3000\n") + c.moments
                              : std::string("50\n3000\n3500\n1\n") + c.moments + "310\n95\n1\n1\n";
    Rules rules = c.s16 ? S16Rules(350) : QueltRules(350);
    SheetData d = Sheet(answers, TestCatalogue(), rules, BeamDesign);
    ASSERT_FALSE(d.checks.empty());
    const SheetCheck& w2 = d.checks.front();  // printed before the search
    EXPECT_EQ("Moment gradient factor", w2.name);
    EXPECT_EQ(c.result, w2.result);
    EXPECT_EQ(c.limit, w2.limit);
    EXPECT_EQ(c.reference, w2.reference);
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
  SheetData d = Sheet(answers, sections, QueltRules(350), BeamColumnDesign);
  for (const char* name : {"Cross-sectional strength", "Overall member strength",
                           "Lateral-torsional buckling strength", "Moment (additional check)"}) {
    SCOPED_TRACE(name);
    const SheetCheck& c = Line(d, name);
    EXPECT_EQ("\xE2\x80\x94", c.result);
    EXPECT_TRUE(EndsWith(c.numbers, "0.000000 / 0.000000")) << c.numbers;
    EXPECT_EQ(SheetVerdict::Fail, c.verdict);
  }
  std::string part = Part(d);
  EXPECT_FALSE(Contains(part, "nan"));
  EXPECT_TRUE(Contains(part, "<td>class 4</td><td class=\"num\">\xE2\x80\x94</td></tr>"));
}

}  // namespace quelt
