#include "ColumnDesign.h"

#include "calc/Classification.h"
#include "calc/Compression.h"
#include "design/DesignIteration.h"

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
  return RowCheck{c.shapeclass, Cr > st.Cf && slendernessratio < 200};
}

}  // namespace

void ColumnDesign(Console& con, const SectionTable& sections) {
  ColumnState st;
  st.Cf = ReadNumber(
      con, "Enter Cf (kN - Max Compressive axial force the column has to carry):", kZeroOrMore);
  st.L = ReadNumber(con, "Enter L (mm - Length of the column to be designed):", kGreaterThanZero);
  st.Lu = ReadNumber(
      con, "Enter Lu (mm - Unsupported length of the beams around column):", kGreaterThanZero);
  PreliminaryK(con, Member::Column, st);
  DesignIteration(
      con, sections, [&](int j) { return EvaluateRow(con, sections[j], st); }, Member::Column,
      st);
}

}  // namespace quelt
