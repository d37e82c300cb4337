#include "ColumnDesign.h"

#include "calc/Classification.h"
#include "calc/Compression.h"
#include "calc/Demand.h"
#include "console/QuietConsole.h"
#include "design/DesignIteration.h"
#include "design/Governing.h"

namespace quelt {

namespace {

struct ColumnState : Framing {  // the variables of one ColumnDesign call
  double Cf = 0;
};

struct Slender {  // the slenderness of a row and whether it decides against it
  Slenderness ratios;
  bool within;
};

// This program's rules check KL/r below 200 about the weak axis; the
// standard's at most 200 about both.
Slender SlendernessOf(Console& con, const Section& s, const ColumnState& st, const Rules& rules,
                      CheckList* checks) {
  if (rules.slenderness == SlendernessRule::BothAxesAtMost200) {
    Slenderness r = SlendernessCheck(con, s, st.K, st.L, BothAxes{}, AtMost200{}, checks);
    return Slender{r, WithinSlendernessLimit(r)};
  }
  double ratio = SlendernessCheck(con, s, st.K, st.L, checks);
  // A slenderness ratio of exactly 200 fails.
  return Slender{Slenderness{ratio, 0}, ratio < 200};
}

// Where a class-4 column carries its effective area, Fe is the least of the
// flexural and torsional stresses; Fe and Lambda come from the gross section.
double ResistanceOf(Console& con, const Section& s, double A, const Slender& sl,
                    const ColumnState& st, const Rules& rules, CheckList* checks) {
  if (rules.buckling == BucklingStress::LeastOfThree) {
    return LeastCompressiveResistance(con, s, A, st.K, st.L, sl.ratios, rules.Fy, rules.PI,
                                      kColumnCr, checks);
  }
  return CompressiveResistance(con, s, sl.ratios.slendernessratioy, kColumnCr, rules.Fy,
                               rules.PI, checks);
}

// A class-4 element of a column that carries its effective area is cut to
// its effective width, not refused: its check is no failure.
void CarryOnEffectiveArea(CheckList* checks) {
  if (!checks) return;
  for (Check& c : *checks) {
    if (c.verdict != Verdict::Fail) continue;
    c.verdict = Verdict::None;
    c.form = kCarriedOnEffectiveArea;
  }
}

RowCheck EvaluateRow(Console& con, const Section& s, RowBlocks kept, const ColumnState& st,
                     const Rules& rules, CheckList* checks) {
  ShapeClass c = ClassCheck(con, s, rules.columnlimits, kept, checks);
  bool effective = rules.columnclass4 == ClassFour::EffectiveArea && c.shapeclass == 4;
  if (effective) CarryOnEffectiveArea(checks);
  double A = effective ? EffectiveArea(con, s, rules.columnlimits, checks) : s.A;
  Slender sl = SlendernessOf(con, s, st, rules, checks);
  double Cr = ResistanceOf(con, s, A, sl, st, rules, checks);
  // This program's rules need Cr above Cf: a Cr equal to Cf fails.
  bool strong = Carries(con, rules.columnstrength, st.Cf, Cr, kCfOverCr, checks);
  double slenderness = sl.ratios.slendernessratiox > sl.ratios.slendernessratioy
                           ? sl.ratios.slendernessratiox
                           : sl.ratios.slendernessratioy;
  Governing g;
  g.Consider("Cf/Cr", st.Cf / Cr, strong);
  g.Consider("KL/r", slenderness / 200, sl.within);
  return RowCheck{c.shapeclass, strong && sl.within, false, g.name, g.ratio, effective};
}

// Cr is at most the squash load of the gross section, under either rule set.
bool MayPass(const Section& s, const ColumnState& st, const Rules& rules) {
  return !(SquashLoad(s, rules.Fy) * (1 + kMayPassMargin) < st.Cf);
}

}  // namespace

DesignResult ColumnDesign(Console& con, const ColumnInputs& in, const SectionTable& sections,
                          const Rules& rules, FramingSource& framing, ClassBlocks* blocks) {
  ColumnState st;
  FrameUnder(rules, in.L, in.Lu, in.maxsweeps, st);
  st.Cf = in.Cf;
  StartFraming(Member::Column, in.ends, st);
  Pool pool = PoolOf(sections, in.candidates);
  ClassBlocks own;
  ClassBlocks& kept = blocks ? *blocks : own;
  if (pool.checked) {
    // The class warning comes before the named row's evaluation prints.
    QuietConsole quiet;
    ClassBlocks scratch;
    pool.class4 = EvaluateRow(quiet, sections[*pool.checked], scratch.Row(*pool.checked), st,
                              rules, nullptr)
                      .ClassRefused();
  }
  bool asked = AskOwnKFraming(con, sections, Member::Column, framing, st);
  AnnounceCheck(con, sections, pool);
  if (asked) con.Pause();
  DesignResult r;
  r.kind = DesignKind::Column;
  r.rules = rules;
  r.inputs = in;
  r.iteration = DesignIteration(
      con, sections, [&](int j, CheckList* checks) {
        return EvaluateRow(con, sections[j], kept.Row(j), st, rules, checks);
      },
      Member::Column, st, framing, [&](int j) { return MayPass(sections[j], st, rules); }, pool);
  r.chosen = sections[r.iteration.chosen];
  FramingResult(sections, Member::Column, st, r);
  return r;
}

}  // namespace quelt
