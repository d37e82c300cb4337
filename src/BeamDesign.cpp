#include "BeamDesign.h"

#include "calc/Classification.h"
#include "calc/EffectiveLength.h"
#include "calc/Flexure.h"
#include "design/DesignIteration.h"

namespace quelt {

namespace {

struct BeamState {  // the variables of one BeamDesign call; nothing outlives it
  double Mf = 0, L = 0, Lu = 0, K = 0, w2 = 0;
  // Start at 0 so that a class-4 row before any other prints a defined value.
  double Mr0 = 0, Mr = 0;
  int select = 0;
  AdjoiningRows rows;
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
  return RowCheck{c.shapeclass, st.Mr > st.Mf};
}

}  // namespace

void BeamDesign(Console& con) {
  SectionTable sections;
  if (!LoadSections(con, sections)) return;
  BeamDesign(con, sections);
}

void BeamDesign(Console& con, const SectionTable& sections) {
  BeamState st;
  st.Mf = ReadNumber(con, "Enter Mf (kNm - Max factored moment applied on the beam):");
  st.L = ReadNumber(con, "Enter L (mm - Unsupported length of the beam to be designed):");
  st.Lu = ReadNumber(con, "Enter Lu (mm - Unsupported length of the columns around the beam):");
  PreliminaryAnswer p = PreliminaryK(con, Member::Beam);
  st.select = p.select;
  st.K = p.K;
  st.w2 = MomentGradientFactor(con);
  con.Pause();
  DesignIteration(
      con, sections, [&](int j) { return EvaluateRow(con, sections[j], st); },
      [&](int sectionselect) {
        RefineInput in{sections, sectionselect, st.L, st.Lu, st.select};
        Refined r = RefineK(con, Member::Beam, in, st.rows, st.K);
        st.K = r.K;
        return r.newsweep;
      });
}

}  // namespace quelt
