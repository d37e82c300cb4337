#include "BeamColumnDesign.h"

#include "calc/Classification.h"
#include "calc/Compression.h"
#include "calc/EffectiveLength.h"
#include "calc/Flexure.h"
#include "design/DesignIteration.h"

namespace quelt {

namespace {

struct BeamColumnState {  // the variables of one BeamColumnDesign call
  double Cf = 0, Mf = 0, L = 0, Lu = 0, K = 0, w1 = 0, w2 = 0;
  int braced = 0, select = 0;
  AdjoiningRows rows;
  // Results of the row being tried; a row that computes nothing keeps the
  // value of an earlier row.
  double Mr0 = 0, Mr = 0, Ce = 0;
  double crosssectionalcheck = 0, overallmemberstrength = 0, LTBstrength = 0, ADDcheck = 0;
};

struct CheckTexts {
  const char* ok;    // format with the ratio
  const char* fail;  // message
};

// Class 4 fails every check; otherwise a ratio above 1 or not a number fails.
// A failed check stores 2.0.
double Verdict(Console& con, int shapeclass, bool finite, double ratio,
               const CheckTexts& texts) {
  if (finite && shapeclass <= 3 && ratio <= 1.0) {
    con.Print(texts.ok, ratio);
    return ratio;
  }
  con.Line(texts.fail);
  return 2.0;
}

// Axial term plus the amplified moment term; class 1 and 2 take 0.85 on U1.
double Interaction(int shapeclass, double Cf, double Cr, double Mf, double U1, double M) {
  if (shapeclass <= 2) return Cf / Cr + (Mf * (U1 * 0.85)) / M;
  return Cf / Cr + (Mf * U1) / M;
}

double Amplification(const BeamColumnState& st) { return st.w1 / (1 - st.Cf / st.Ce); }

double AtLeastOne(double U1) { return U1 < 1.0 ? 1.0 : U1; }

// A member at or beyond its elastic buckling load Ce has no finite
// amplification, so every check that uses U1 fails there.
bool FiniteAmplification(const BeamColumnState& st) {
  return st.braced != 1 || st.Cf < st.Ce;
}

void SectionMoment(Console& con, const Section& s, int shapeclass, BeamColumnState& st) {
  if (auto m = SectionMomentResistance(con, s, shapeclass, "Mr0 (knM) calculation:")) {
    st.Mr0 = *m;
  }
}

void CrossSectionalCheck(Console& con, const Section& s, int shapeclass, BeamColumnState& st) {
  con.Line("CROSS SECTIONAL STRENGTH CHECK:");
  double cr0 = Cr0(con, s);
  SectionMoment(con, s, shapeclass, st);
  con.Line("U1 calculation:");
  const double PI = 3.141593;
  // Elastic buckling load about the strong axis over the member length, kN.
  st.Ce = ((((PI * PI) * 200000) * s.Ix) * 1000000) * 0.001 / (st.L * st.L);
  double U1 = AtLeastOne(Amplification(st));
  con.Print("U1 = %lf\n", U1);
  st.crosssectionalcheck =
      Verdict(con, shapeclass, FiniteAmplification(st),
              Interaction(shapeclass, st.Cf, cr0, st.Mf, U1, st.Mr0),
              {"%lf <= 1 - Cross Sectional Check OK\n\n", "Cross Sectional Check FAIL\n"});
}

void OverallMemberCheck(Console& con, const Section& s, int shapeclass, double slendernessratiox,
                        BeamColumnState& st) {
  con.Line("OVERALL MEMBER STRENGTH CHECK:");
  SectionMoment(con, s, shapeclass, st);
  double Crx = CompressiveResistance(con, s, slendernessratiox, kBeamColumnCrx);
  double U1 = st.braced == 1 ? Amplification(st) : 1.0;
  con.Print("U1 = %lf\n", U1);
  st.overallmemberstrength = Verdict(
      con, shapeclass, FiniteAmplification(st),
      Interaction(shapeclass, st.Cf, Crx, st.Mf, U1, st.Mr0),
      {"%lf <= 1 - Overall Member Strength Check OK\n\n", "Overall Member Strength Check FAIL\n"});
}

void LateralTorsionalBucklingCheck(Console& con, const Section& s, int shapeclass,
                                   double slendernessratioy, BeamColumnState& st) {
  con.Line("LATERAL TORSIONAL BUCKLING CHECK:");
  SectionMoment(con, s, shapeclass, st);
  double Cry = CompressiveResistance(con, s, slendernessratioy, kBeamColumnCry);
  // K takes no part in the critical moment of a beam-column: the length is L.
  st.Mr = UnbracedMomentResistance(con, s, st.w2, st.L, st.Mr0, st.Mr, "Mr (knM) calculation:").Mr;
  double U1 = st.braced == 1 ? AtLeastOne(Amplification(st)) : 1.0;
  con.Print("U1 = %lf\n", U1);
  st.LTBstrength = Verdict(con, shapeclass, FiniteAmplification(st),
                           Interaction(shapeclass, st.Cf, Cry, st.Mf, U1, st.Mr),
                           {"%lf <= 1 - Lateral Torsional Buckling Check OK\n\n",
                            "Lateral Torsional Buckling Check FAIL\n"});
}

void AdditionalCheck(Console& con, int shapeclass, BeamColumnState& st) {
  con.Line("ADDITIONAL CHECK:");
  st.ADDcheck = Verdict(con, shapeclass, true, st.Mf / st.Mr,
                        {"%lf <= 1 - Additional Check OK\n\n", "Additional Check FAIL\n"});
}

RowCheck EvaluateRow(Console& con, const Section& s, BeamColumnState& st) {
  ShapeClass c = ClassCheck(con, s, BeamColumnLimits(s, st.Cf));
  // The slenderness verdicts are reported only; the checks decide.
  Slenderness sl = SlendernessCheck(con, s, st.K, st.L, BothAxes{});
  if (st.braced == 1) CrossSectionalCheck(con, s, c.shapeclass, st);
  OverallMemberCheck(con, s, c.shapeclass, sl.slendernessratiox, st);
  LateralTorsionalBucklingCheck(con, s, c.shapeclass, sl.slendernessratioy, st);
  if (st.braced == 1) AdditionalCheck(con, c.shapeclass, st);
  bool passes = st.crosssectionalcheck <= 1 && st.overallmemberstrength <= 1 &&
                st.LTBstrength <= 1 && st.ADDcheck <= 1;
  return RowCheck{c.shapeclass, passes};
}

void ReadInputs(Console& con, BeamColumnState& st) {
  st.Cf = ReadNumber(con, "Enter Cf (kN - Max Compressive axial force the beam-column has to carry):");
  st.Mf = ReadNumber(con, "Enter Mf (kNm - Max factored moment applied on the beam-column):");
  st.L = ReadNumber(con, "Enter L (mm - Unsupported length of the beam-column to be designed):");
  st.Lu = ReadNumber(con, "Enter Lu (mm - Unsupported length of the columns around the beam-column):");
  PreliminaryAnswer p = PreliminaryK(con, Member::BeamColumn);
  st.select = p.select;
  st.K = p.K;
  st.w1 = ReadNumber(con, "Enter w1:");
  st.w2 = MomentGradientFactor(con);
  st.braced = ReadWholeNumber(con, "Is the frame braced?\nPRESS 1 FOR YES\nPRESS 2 FOR NO: ");
}

}  // namespace

void BeamColumnDesign(Console& con) {
  SectionTable sections;
  if (!LoadSections(con, sections)) return;
  BeamColumnDesign(con, sections);
}

void BeamColumnDesign(Console& con, const SectionTable& sections) {
  BeamColumnState st;
  ReadInputs(con, st);
  con.Pause();
  DesignIteration(
      con, sections, [&](int j) { return EvaluateRow(con, sections[j], st); },
      [&](int sectionselect) {
        RefineInput in{sections, sectionselect, st.L, st.Lu, st.select};
        Refined r = RefineK(con, Member::BeamColumn, in, st.rows, st.K);
        st.K = r.K;
        return r.newsweep;
      });
}

}  // namespace quelt
