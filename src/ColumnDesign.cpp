#include "ColumnDesign.h"

#include "calc/Classification.h"
#include "calc/Compression.h"
#include "design/DesignIteration.h"
#include "design/Governing.h"
#include "sheet/SheetRecord.h"

namespace quelt {

namespace {

struct ColumnState : Framing {  // the variables of one ColumnDesign call
  double Cf = 0;
};

RowCheck EvaluateRow(Console& con, const Section& s, const ColumnState& st) {
  ShapeClass c = ClassCheck(con, s, ColumnBeamLimits());
  double slendernessratio = SlendernessCheck(con, s, st.K, st.L);
  double Cr = CompressiveResistance(con, s, slendernessratio, kColumnCr);
  // A Cr equal to Cf fails, and so does a slenderness ratio of exactly 200.
  bool strong = Cr > st.Cf;
  bool slender = slendernessratio < 200;
  if (SheetRecord* record = FinalRecord(con)) {
    record->checks.push_back({"Axial load", "Cf / Cr", Fixed(st.Cf) + " / " + Fixed(Cr),
                              Fixed(st.Cf / Cr), "< 1 (Cr above Cf)", VerdictOf(strong), ""});
  }
  Governing g;
  g.Consider("Cf/Cr", st.Cf / Cr, strong);
  g.Consider("KL/r", slendernessratio / 200, slender);
  return RowCheck{c.shapeclass, strong && slender, false, g.name, g.ratio};
}

}  // namespace

DesignResult ColumnDesign(Console& con, const SectionTable& sections, const Rules& rules,
                          int maxsweeps) {
  ColumnState st;
  st.Cf = ReadNumber(
      con, "Enter Cf (kN - Max Compressive axial force the column has to carry):", kZeroOrMore);
  st.L = ReadNumber(con, "Enter L (mm - Length of the column to be designed):", kGreaterThanZero);
  st.Lu = ReadNumber(
      con, "Enter Lu (mm - Unsupported length of the beams around column):", kGreaterThanZero);
  if (SheetRecord* record = con.sheet()) {
    record->inputs.push_back(
        {"Cf", Fixed(st.Cf), "kN", "max compressive axial force the column has to carry"});
    record->inputs.push_back({"L", Fixed(st.L), "mm", "length of the column to be designed"});
    record->inputs.push_back(
        {"Lu", Fixed(st.Lu), "mm", "unsupported length of the beams around the column"});
  }
  PreliminaryK(con, Member::Column, st);
  DesignResult r;
  r.kind = DesignKind::Column;
  r.rules = rules;
  r.inputs.Cf = st.Cf;
  r.inputs.L = st.L;
  r.inputs.Lu = st.Lu;
  r.iteration = DesignIteration(
      con, sections, [&](int j) { return EvaluateRow(con, sections[j], st); }, Member::Column, st,
      maxsweeps);
  r.K = st.K;
  r.chosen = sections[r.iteration.chosen];
  return r;
}

}  // namespace quelt
