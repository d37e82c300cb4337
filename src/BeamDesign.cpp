#include "BeamDesign.h"

#include <cmath>

#include "calc/Classification.h"
#include "calc/Demand.h"
#include "calc/Flexure.h"
#include "design/DesignIteration.h"
#include "design/Governing.h"

namespace quelt {

namespace {

struct BeamState : Framing {  // the variables of one BeamDesign call
  double Mf = 0, Vf = 0, w2 = 0;
  // Start at 0 so that a class-4 row before any other prints a defined value.
  double Mr0 = 0, Mr = 0;
};

const char* const kShearHeading = "FACTORED SHEAR RESISTANCE (Vr) CHECK:";

RowCheck EvaluateRow(Console& con, const Section& s, RowBlocks kept, BeamState& st,
                     const Rules& rules, CheckList* checks) {
  ShapeClass c = ClassCheck(con, s, rules.beamlimits, kept, checks);
  Governing g;
  bool sheared = true;
  if (rules.shear == ShearRule::Checked) {
    double Vr = WebShearResistance(con, s, rules.Fy, kShearHeading, checks);
    Demand shear = DemandCheck(con, st.Vf, Vr, kVfOverVr, checks);
    sheared = shear.passes;
    g.Consider("Vf/Vr", shear.ratio, shear.passes);
  } else {
    // Vr is reported only: no factored shear is asked.
    ShearResistance(con, s, rules.Fy, kShearHeading, checks);
  }
  if (auto m = SectionMomentResistance(con, s, c.shapeclass, rules.Fy,
                                       "0 UNSUPPORTED LENGTH Mr0 (knM) CALCULATION:", checks)) {
    st.Mr0 = *m;
  }
  // The standard takes lateral-torsional buckling over the unbraced length
  // itself; this program over K L.
  bool overKL = rules.bucklinglength == BucklingLength::KL;
  double Lb = overKL ? st.K * st.L : st.L;
  // The report does not print the length; the sheet shows it.
  if (overKL) Note(checks, CheckKind::BucklingLength, Verdict::None, {st.K, st.L, Lb});
  UnbracedMoment u = UnbracedMomentResistance(
      con, s, st.w2, Lb, st.Mr0, st.Mr, rules.PI,
      "LATERALLY UNSUPPORTED LENGTH Mr (knM) CALCULATION:", checks);
  st.Mr = u.Mr;
  bool strong = Carries(con, rules.beamstrength, st.Mf, st.Mr, kMfOverMr, checks);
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
  FrameUnder(rules, in.L, in.Lu, in.maxsweeps, st);
  st.Mf = in.Mf;
  st.Vf = in.Vf;
  bool framed = rules.beamK == BeamK::Refined;
  if (framed) StartFraming(Member::Beam, in.ends, st);
  st.w2 = MomentGradientOf(in.moments, rules.w2max).w2;
  con.Pause();
  DesignResult r;
  r.kind = DesignKind::Beam;
  r.rules = rules;
  r.inputs = in;
  ClassBlocks own;
  ClassBlocks& kept = blocks ? *blocks : own;
  EvaluateRowFn evaluate = [&](int j, CheckList* checks) {
    return EvaluateRow(con, sections[j], kept.Row(j), st, rules, checks);
  };
  MayPassFn maypass = [&](int j) { return MayPass(sections[j], st, rules); };
  if (framed) {
    r.iteration = DesignIteration(con, sections, evaluate, Member::Beam, st, framing, maypass);
  } else {
    // One sweep with no K: its record holds none (not a number).
    r.iteration = DesignIteration(
        con, sections, evaluate, RefineKFn(), [] { return std::nan(""); }, in.maxsweeps, maypass);
  }
  r.chosen = sections[r.iteration.chosen];
  if (framed) FramingResult(sections, Member::Beam, st, r);
  return r;
}

}  // namespace quelt
