#include "ColumnDesign.h"

#include "calc/Classification.h"
#include "calc/Compression.h"
#include "calc/EffectiveLength.h"
#include "design/DesignIteration.h"

namespace quelt {

namespace {

struct ColumnState {  // the variables of one ColumnDesign call; nothing outlives it
  double Cf = 0, L = 0, Lu = 0, K = 0;
  int select = 0;
  AdjoiningRows rows;
};

RowCheck EvaluateRow(Console& con, const Section& s, const ColumnState& st) {
  ShapeClass c = ClassCheck(con, s, ColumnBeamLimits());
  double slendernessratio = SlendernessCheck(con, s, st.K, st.L);
  double Cr = CompressiveResistance(con, s, slendernessratio, kColumnCr);
  // A Cr equal to Cf fails, and so does a slenderness ratio of exactly 200.
  return RowCheck{c.shapeclass, Cr > st.Cf && slendernessratio < 200};
}

}  // namespace

void ColumnDesign(Console& con) {
  SectionTable sections;
  if (!LoadSections(con, sections)) return;
  ColumnDesign(con, sections);
}

void ColumnDesign(Console& con, const SectionTable& sections) {
  ColumnState st;
  st.Cf = ReadNumber(con, "Enter Cf (kN - Max Compressive axial force the column has to carry):");
  st.L = ReadNumber(con, "Enter L (mm - Length of the column to be designed):");
  st.Lu = ReadNumber(con, "Enter Lu (mm - Unsupported length of the beams around column):");
  PreliminaryAnswer p = PreliminaryK(con, Member::Column);
  st.select = p.select;
  st.K = p.K;
  DesignIteration(
      con, sections, [&](int j) { return EvaluateRow(con, sections[j], st); },
      [&](int sectionselect) {
        RefineInput in{sections, sectionselect, st.L, st.Lu, st.select};
        Refined r = RefineK(con, Member::Column, in, st.rows, st.K);
        st.K = r.K;
        return r.newsweep;
      });
}

}  // namespace quelt
