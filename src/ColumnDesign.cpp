#include "ColumnDesign.h"

#include "calc/Classification.h"
#include "calc/Compression.h"
#include "calc/Demand.h"
#include "design/DesignIteration.h"
#include "design/Governing.h"
#include "sheet/SheetRecord.h"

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
Slender SlendernessOf(Console& con, const Section& s, const ColumnState& st, const Rules& rules) {
  if (rules.slenderness == SlendernessRule::BothAxesAtMost200) {
    Slenderness r = SlendernessCheck(con, s, st.K, st.L, BothAxes{}, AtMost200{});
    return Slender{r, WithinSlendernessLimit(r)};
  }
  double ratio = SlendernessCheck(con, s, st.K, st.L);
  // A slenderness ratio of exactly 200 fails.
  return Slender{Slenderness{ratio, 0}, ratio < 200};
}

// Where a class-4 column carries its effective area, Fe is the least of the
// flexural and torsional stresses; Fe and Lambda come from the gross section.
double ResistanceOf(Console& con, const Section& s, double A, const Slender& sl,
                    const ColumnState& st, const Rules& rules) {
  if (rules.buckling == BucklingStress::LeastOfThree) {
    return LeastCompressiveResistance(con, s, A, st.K, st.L, sl.ratios, rules.Fy, rules.PI,
                                      kColumnCr);
  }
  return CompressiveResistance(con, s, sl.ratios.slendernessratioy, kColumnCr, rules.Fy,
                               rules.PI);
}

// The calculation sheet's line of the load this program's rules hold Cr
// above; the report prints no ratio for it.
void RecordAxialLoad(SheetRecord& record, const ColumnState& st, double Cr, bool strong) {
  record.checks.push_back({"Axial load", "Cf / Cr", Fixed(st.Cf) + " / " + Fixed(Cr),
                           Fixed(st.Cf / Cr), "< 1 (Cr above Cf)", VerdictOf(strong), ""});
}

// A class-4 element of a column that carries its effective area is cut to
// its effective width, not refused: its line on the sheet is no failure.
void RecordEffectiveElements(SheetRecord& record) {
  for (SheetCheck& c : record.checks) {
    if (c.verdict != SheetVerdict::Fail) continue;
    c.verdict = SheetVerdict::None;
    c.limit += ", carried on the effective area";
  }
}

RowCheck EvaluateRow(Console& con, const Section& s, RowBlocks kept, const ColumnState& st,
                     const Rules& rules) {
  ShapeClass c = ClassCheck(con, s, rules.columnlimits, kept);
  bool effective = rules.columnclass4 == ClassFour::EffectiveArea && c.shapeclass == 4;
  SheetRecord* record = FinalRecord(con);
  if (record && effective) RecordEffectiveElements(*record);
  double A = effective ? EffectiveArea(con, s, rules.columnlimits) : s.A;
  Slender sl = SlendernessOf(con, s, st, rules);
  double Cr = ResistanceOf(con, s, A, sl, st, rules);
  // This program's rules need Cr above Cf: a Cr equal to Cf fails.
  bool strong = Carries(con, rules.columnstrength, st.Cf, Cr, kCfOverCr);
  if (record && rules.columnstrength == StrengthRule::Above) {
    RecordAxialLoad(*record, st, Cr, strong);
  }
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
  st.stiffnesslength = rules.stiffnesslength;
  st.Kformula = rules.Kformula;
  st.Ksearch = rules.Ksearch;
  st.Cf = in.Cf;
  st.L = in.L;
  st.maxsweeps = in.maxsweeps;
  st.Lu = in.Lu;
  StartFraming(Member::Column, in.ends, st);
  if (AskOwnKFraming(con, sections, Member::Column, framing, st)) con.Pause();
  DesignResult r;
  r.kind = DesignKind::Column;
  r.rules = rules;
  r.inputs.Cf = st.Cf;
  r.inputs.L = st.L;
  r.inputs.Lu = st.Lu;
  ClassBlocks own;
  ClassBlocks& kept = blocks ? *blocks : own;
  r.iteration = DesignIteration(
      con, sections, [&](int j) { return EvaluateRow(con, sections[j], kept.Row(j), st, rules); },
      Member::Column, st, framing, [&](int j) { return MayPass(sections[j], st, rules); });
  r.K = st.K;
  r.chosen = sections[r.iteration.chosen];
  OwnKResult(sections, Member::Column, st, r);
  return r;
}

}  // namespace quelt
