#include "BeamDesign.h"

#include "calc/Classification.h"
#include "calc/Flexure.h"
#include "design/DesignIteration.h"
#include "sheet/SheetRecord.h"

namespace quelt {

namespace {

struct BeamState : Framing {  // the variables of one BeamDesign call
  double Mf = 0, w2 = 0;
  // Start at 0 so that a class-4 row before any other prints a defined value.
  double Mr0 = 0, Mr = 0;
};

RowCheck EvaluateRow(Console& con, const Section& s, BeamState& st) {
  ShapeClass c = ClassCheck(con, s, ColumnBeamLimits());
  // Vr is reported only: no factored shear is asked.
  ShearResistance(con, s, "FACTORED SHEAR RESISTANCE (Vr) CHECK:");
  if (auto m = SectionMomentResistance(con, s, c.shapeclass,
                                       "0 UNSUPPORTED LENGTH Mr0 (knM) CALCULATION:")) {
    st.Mr0 = *m;
  }
  UnbracedMoment u = UnbracedMomentResistance(
      con, s, st.w2, st.K * st.L, st.Mr0, st.Mr,
      "LATERALLY UNSUPPORTED LENGTH Mr (knM) CALCULATION:");
  st.Mr = u.Mr;
  bool strong = st.Mr > st.Mf;
  if (SheetRecord* record = FinalRecord(con)) {
    record->checks.push_back({"Moment", "Mf / Mr", Fixed(st.Mf) + " / " + Fixed(st.Mr),
                              Fixed(st.Mf / st.Mr), "< 1 (Mr above Mf)", VerdictOf(strong), ""});
  }
  return RowCheck{c.shapeclass, strong, false, "Mf/Mr", st.Mf / st.Mr};
}

}  // namespace

DesignResult BeamDesign(Console& con, const SectionTable& sections, const Rules& rules,
                        int maxsweeps) {
  BeamState st;
  st.Mf = ReadNumber(con, "Enter Mf (kNm - Max factored moment applied on the beam):", kZeroOrMore);
  st.L = ReadNumber(
      con, "Enter L (mm - Unsupported length of the beam to be designed):", kGreaterThanZero);
  st.Lu = ReadNumber(
      con, "Enter Lu (mm - Unsupported length of the columns around the beam):", kGreaterThanZero);
  if (SheetRecord* record = con.sheet()) {
    record->inputs.push_back(
        {"Mf", Fixed(st.Mf), "kNm", "max factored moment applied on the beam"});
    record->inputs.push_back(
        {"L", Fixed(st.L), "mm", "unsupported length of the beam to be designed"});
    record->inputs.push_back(
        {"Lu", Fixed(st.Lu), "mm", "unsupported length of the columns around the beam"});
  }
  PreliminaryK(con, Member::Beam, st);
  st.w2 = MomentGradientFactor(con);
  con.Pause();
  DesignResult r;
  r.kind = DesignKind::Beam;
  r.rules = rules;
  r.inputs.Mf = st.Mf;
  r.inputs.L = st.L;
  r.inputs.Lu = st.Lu;
  r.iteration = DesignIteration(
      con, sections, [&](int j) { return EvaluateRow(con, sections[j], st); }, Member::Beam, st,
      maxsweeps);
  r.K = st.K;
  r.chosen = sections[r.iteration.chosen];
  return r;
}

}  // namespace quelt
