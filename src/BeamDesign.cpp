#include "BeamDesign.h"

#include <cmath>

#include "calc/Classification.h"
#include "calc/Demand.h"
#include "calc/Flexure.h"
#include "design/DesignIteration.h"
#include "design/Governing.h"
#include "sheet/SheetRecord.h"

namespace quelt {

namespace {

struct BeamState : Framing {  // the variables of one BeamDesign call
  double Mf = 0, Vf = 0, w2 = 0;
  // Start at 0 so that a class-4 row before any other prints a defined value.
  double Mr0 = 0, Mr = 0;
};

const char* const kShearHeading = "FACTORED SHEAR RESISTANCE (Vr) CHECK:";

// The calculation sheet's line of the length this program's rules take
// for lateral-torsional buckling, which the report does not print.
void RecordLength(SheetRecord& record, const BeamState& st, double Lb) {
  record.checks.push_back({"Length for lateral-torsional buckling", "Lb = K L",
                           Fixed(st.K) + " × " + Fixed(st.L), Fixed(Lb) + " mm", "",
                           SheetVerdict::None, ""});
}

// The calculation sheet's line of the moment this program's rules hold Mr
// above; the report prints no ratio for it.
void RecordMoment(SheetRecord& record, const BeamState& st, bool strong) {
  record.checks.push_back({"Moment", "Mf / Mr", Fixed(st.Mf) + " / " + Fixed(st.Mr),
                           Fixed(st.Mf / st.Mr), "< 1 (Mr above Mf)", VerdictOf(strong), ""});
}

RowCheck EvaluateRow(Console& con, const Section& s, RowBlocks kept, BeamState& st,
                     const Rules& rules) {
  ShapeClass c = ClassCheck(con, s, rules.beamlimits, kept);
  Governing g;
  bool sheared = true;
  if (rules.shear == ShearRule::Checked) {
    double Vr = WebShearResistance(con, s, rules.Fy, kShearHeading);
    Demand shear = DemandCheck(con, st.Vf, Vr, kVfOverVr);
    sheared = shear.passes;
    g.Consider("Vf/Vr", shear.ratio, shear.passes);
  } else {
    // Vr is reported only: no factored shear is asked.
    ShearResistance(con, s, rules.Fy, kShearHeading);
  }
  if (auto m = SectionMomentResistance(con, s, c.shapeclass, rules.Fy,
                                       "0 UNSUPPORTED LENGTH Mr0 (knM) CALCULATION:")) {
    st.Mr0 = *m;
  }
  // The standard takes lateral-torsional buckling over the unbraced length
  // itself; this program over K L.
  bool overKL = rules.bucklinglength == BucklingLength::KL;
  double Lb = overKL ? st.K * st.L : st.L;
  SheetRecord* record = FinalRecord(con);
  if (record && overKL) RecordLength(*record, st, Lb);
  UnbracedMoment u = UnbracedMomentResistance(
      con, s, st.w2, Lb, st.Mr0, st.Mr, rules.PI,
      "LATERALLY UNSUPPORTED LENGTH Mr (knM) CALCULATION:");
  st.Mr = u.Mr;
  bool strong = Carries(con, rules.beamstrength, st.Mf, st.Mr, kMfOverMr);
  if (record && rules.beamstrength == StrengthRule::Above) RecordMoment(*record, st, strong);
  g.Consider("Mf/Mr", st.Mf / st.Mr, strong);
  return RowCheck{c.shapeclass, strong && sheared, false, g.name, g.ratio};
}

// Mr is at most phi Fy max(Zx, Sx), whatever the class, K and length.
bool MayPass(const Section& s, const BeamState& st, const Rules& rules) {
  return !(MomentCeiling(s, rules.Fy) * (1 + kMayPassMargin) < st.Mf);
}

}  // namespace

DesignResult BeamDesign(Console& con, const BeamInputs& in, const SectionTable& sections,
                        const Rules& rules, FramingSource& framing, ClassBlocks* blocks) {
  BeamState st;
  st.Kformula = rules.Kformula;
  st.Mf = in.Mf;
  st.Vf = in.Vf;
  st.L = in.L;
  st.maxsweeps = in.maxsweeps;
  st.Lu = in.Lu;
  bool framed = rules.beamK == BeamK::Refined;
  if (framed) StartFraming(Member::Beam, in.ends, st);
  st.w2 = MomentGradientOf(in.moments, rules.w2max).w2;
  con.Pause();
  DesignResult r;
  r.kind = DesignKind::Beam;
  r.rules = rules;
  r.inputs.Mf = st.Mf;
  if (rules.shear == ShearRule::Checked) r.inputs.Vf = st.Vf;
  r.inputs.L = st.L;
  ClassBlocks own;
  ClassBlocks& kept = blocks ? *blocks : own;
  EvaluateRowFn evaluate = [&](int j) {
    return EvaluateRow(con, sections[j], kept.Row(j), st, rules);
  };
  MayPassFn maypass = [&](int j) { return MayPass(sections[j], st, rules); };
  if (framed) {
    r.inputs.Lu = st.Lu;
    r.iteration = DesignIteration(con, sections, evaluate, Member::Beam, st, framing, maypass);
    r.K = st.K;
  } else {
    // One sweep with no K: its record holds none (not a number).
    r.iteration = DesignIteration(
        con, sections, evaluate, RefineKFn(), [] { return std::nan(""); }, in.maxsweeps, maypass);
  }
  r.chosen = sections[r.iteration.chosen];
  return r;
}

}  // namespace quelt
