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

void RecordInputs(SheetRecord& record, const BeamState& st, const Rules& rules) {
  record.inputs.push_back({"Mf", Fixed(st.Mf), "kNm", "max factored moment applied on the beam"});
  if (rules.shearcheck) {
    record.inputs.push_back({"Vf", Fixed(st.Vf), "kN", "max factored shear force on the beam"});
  }
  record.inputs.push_back(
      {"L", Fixed(st.L), "mm", "unsupported length of the beam to be designed"});
  if (rules.beamframing) {
    record.inputs.push_back(
        {"Lu", Fixed(st.Lu), "mm", "unsupported length of the columns around the beam"});
  }
}

RowCheck EvaluateRow(Console& con, const Section& s, BeamState& st, const Rules& rules) {
  ShapeClass c = ClassCheck(con, s, rules.beamlimits);
  Governing g;
  bool sheared = true;
  if (rules.shearcheck) {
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
  double Lb = rules.lateralKL ? st.K * st.L : st.L;
  SheetRecord* record = FinalRecord(con);
  if (record && rules.lateralKL) RecordLength(*record, st, Lb);
  UnbracedMoment u = UnbracedMomentResistance(
      con, s, st.w2, Lb, st.Mr0, st.Mr, rules.PI,
      "LATERALLY UNSUPPORTED LENGTH Mr (knM) CALCULATION:");
  st.Mr = u.Mr;
  bool strong = rules.atleastload ? DemandCheck(con, st.Mf, st.Mr, kMfOverMr).passes
                                  : st.Mr > st.Mf;
  if (record && !rules.atleastload) RecordMoment(*record, st, strong);
  g.Consider("Mf/Mr", st.Mf / st.Mr, strong);
  return RowCheck{c.shapeclass, strong && sheared, false, g.name, g.ratio};
}

// Under the standard's rules a beam has no K: no end conditions, no Lu and
// no framing members are asked.
void ReadInputs(Console& con, BeamState& st, const Rules& rules) {
  st.Mf = ReadNumber(con, "Enter Mf (kNm - Max factored moment applied on the beam):", kZeroOrMore);
  if (rules.shearcheck) {
    st.Vf = ReadNumber(con, "Enter Vf (kN - Max factored shear force on the beam):", kZeroOrMore);
  }
  st.L = ReadNumber(
      con, "Enter L (mm - Unsupported length of the beam to be designed):", kGreaterThanZero);
  if (rules.beamframing) {
    st.Lu = ReadNumber(
        con, "Enter Lu (mm - Unsupported length of the columns around the beam):",
        kGreaterThanZero);
  }
  if (SheetRecord* record = con.sheet()) RecordInputs(*record, st, rules);
  if (rules.beamframing) PreliminaryK(con, Member::Beam, st);
  st.w2 = MomentGradientFactor(con, rules.w2max);
}

}  // namespace

DesignResult BeamDesign(Console& con, const SectionTable& sections, const Rules& rules,
                        int maxsweeps) {
  if (rules.announced) PrintRules(con, rules);
  BeamState st;
  st.Kformula = rules.Kformula;
  ReadInputs(con, st, rules);
  con.Pause();
  DesignResult r;
  r.kind = DesignKind::Beam;
  r.rules = rules;
  r.inputs.Mf = st.Mf;
  if (rules.shearcheck) r.inputs.Vf = st.Vf;
  r.inputs.L = st.L;
  EvaluateRowFn evaluate = [&](int j) { return EvaluateRow(con, sections[j], st, rules); };
  if (rules.beamframing) {
    r.inputs.Lu = st.Lu;
    r.iteration = DesignIteration(con, sections, evaluate, Member::Beam, st, maxsweeps);
    r.K = st.K;
  } else {
    // One sweep with no K: its record holds none (not a number).
    r.iteration = DesignIteration(
        con, sections, evaluate, RefineKFn(), [] { return std::nan(""); }, maxsweeps);
  }
  r.chosen = sections[r.iteration.chosen];
  return r;
}

}  // namespace quelt
