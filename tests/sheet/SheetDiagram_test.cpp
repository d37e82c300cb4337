#include "sheet/SheetDiagram.h"

#include <gtest/gtest.h>

#include <string>

#include "BeamDesign.h"
#include "TestCatalogue.h"
#include "console/MemoryConsole.h"
#include "sheet/SheetChecks.h"

namespace quelt {

namespace {

class NoFraming : public FramingSource {
 public:
  FramingAnswers Framing(Member, AdjoiningRows&) override { return FramingAnswers{}; }
};

// A simple span of 6000 mm, PD 20 and PL 40 kN at 1500 mm, deck-braced and
// without self-weight, on the ordinary section (Ix 200e6).
DesignResult PointLoadBeam(const Rules& rules) {
  BeamInputs in;
  in.L = 6000;
  BeamLoads loads;
  loads.PD = 20;
  loads.PL = 40;
  loads.a = 1500;
  loads.Lb = 0;
  loads.selfweight = false;
  in.loads = loads;
  MemoryConsole con("");
  NoFraming framing;
  return BeamDesign(con, in, TestCatalogue(), rules, framing);
}

}  // namespace

TEST(DiagramOf, TheMomentUnderMfsLoadsPeaksUnderThePointLoad) {
  DesignResult r = PointLoadBeam(S16Rules(350));
  std::optional<SheetDiagram> d = DiagramOf(r);
  ASSERT_TRUE(d.has_value());
  // 1.25 × 20 + 1.5 × 40 = 85 kN: Mf = 85 × 1.5 × 4.5 / 6 = 95.625 kNm at
  // 1500 mm; no moment at the supports.
  EXPECT_EQ("1.25 D + 1.5 L", d->combination);
  EXPECT_NEAR(95.625, d->Mf, 1e-9);
  EXPECT_EQ(1500, d->xMf);
  EXPECT_EQ(0, d->M.front());
  EXPECT_NEAR(0, d->M.back(), 1e-9);
  std::string out;
  Html html(out);
  WriteMomentDiagram(html, *d);
  // Four significant figures, the unit after a space that does not break.
  EXPECT_NE(std::string::npos, out.find("Mf = 95.63\xC2\xA0kNm"));
  EXPECT_NE(std::string::npos, out.find("<svg"));

  // A beam given by its moments has no diagram.
  r.inputs = BeamInputs{};
  EXPECT_FALSE(DiagramOf(r).has_value());
}

TEST(SheetChecks, DeflectionLinesHoldTheirNumbersAndLimitAndCiteNoClause) {
  for (const Rules& rules : {S16Rules(350), QueltRules(350)}) {
    DesignResult r = PointLoadBeam(rules);
    for (const Check& c : r.iteration.checks) {
      if (c.kind != CheckKind::DeflectionLive && c.kind != CheckKind::DeflectionTotal) continue;
      SheetCheck line = LineOf(c);
      // 40 kN (live) and 60 kN (total) at b = 1500 mm: P b (L² − b²)^(3/2) /
      // (9√3 E I L) = 40000 × 1500 × 33.75e6^1.5 / (9√3 × 200000 × 200e6 ×
      // 6000) = 3.144471 mm and 4.716706 mm; L/360 = 16.666667, L/240 = 25;
      // each to four significant figures.
      bool live = c.kind == CheckKind::DeflectionLive;
      EXPECT_EQ(live ? "3.144\xC2\xA0mm" : "4.717\xC2\xA0mm", line.result);
      EXPECT_EQ(live ? "≤ 16.67\xC2\xA0mm" : "≤ 25\xC2\xA0mm", line.limit);
      EXPECT_NE(std::string::npos, line.symbols.find(live ? "Δ ≤ L / 360" : "Δ ≤ L / 240"));
      EXPECT_EQ(Verdict::Ok, line.verdict);
      // No clause: none under the standard's rules, and this program's say so.
      EXPECT_EQ(rules.set == RuleSet::S16_19 ? "" : "no clause of CSA S16-19 cited",
                ReferenceOf(r, c));
    }
  }
}

}  // namespace quelt
