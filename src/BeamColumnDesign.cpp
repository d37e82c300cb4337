#include "BeamColumnDesign.h"

#include "calc/Classification.h"
#include "calc/Compression.h"
#include "calc/Constants.h"
#include "calc/Flexure.h"
#include "design/DesignIteration.h"
#include "design/Governing.h"
#include "sheet/SheetRecord.h"

namespace quelt {

namespace {

struct BeamColumnState : Framing {  // the variables of one BeamColumnDesign call
  Rules rules;
  double Cf = 0, Mf = 0, w1 = 0, w2 = 0;
  int braced = 0;
  // Results of the row being tried; a class-4 row, which computes no Mr0,
  // keeps the value of an earlier row.
  double Mr0 = 0, Mr = 0;
};

struct Verdict {  // the outcome of one interaction check
  double ratio;
  bool passes;
};

struct CheckTexts {
  FormatText ok;     // format with the ratio
  const char* fail;  // message
};

// Class 4 fails every check; otherwise a ratio above 1 or not a number fails.
Verdict Judge(Console& con, int shapeclass, bool finite, double ratio, const CheckTexts& texts) {
  if (finite && shapeclass <= 3 && ratio <= 1.0) {
    con.Print(texts.ok, ratio);
    return Verdict{ratio, true};
  }
  con.Line(texts.fail);
  return Verdict{ratio, false};
}

// Axial term plus the amplified moment term; class 1 and 2 take 0.85 on U1.
double Interaction(int shapeclass, double Cf, double Cr, double Mf, double U1, double M) {
  if (shapeclass <= 2) return Cf / Cr + (Mf * (U1 * 0.85)) / M;
  return Cf / Cr + (Mf * U1) / M;
}

// Elastic buckling load about the strong axis over the member length, kN.
double ElasticBucklingLoad(const Section& s, double L, double PI) {
  return ((((PI * PI) * kE) * s.Ix) * 1000000) * 0.001 / (L * L);
}

double Amplification(const BeamColumnState& st, double Ce) { return st.w1 / (1 - st.Cf / Ce); }

double AtLeastOne(double U1) { return U1 < 1.0 ? 1.0 : U1; }

// A member at or beyond its elastic buckling load Ce has no finite
// amplification, so every check that uses U1 fails there.
bool FiniteAmplification(const BeamColumnState& st, double Ce) {
  return st.braced != 1 || st.Cf < Ce;
}

// The calculation sheet's lines of U1 and of one interaction check.
void RecordU1(SheetRecord& record, const char* rule, const Section& s, const BeamColumnState& st,
              double U1) {
  std::string Ce = Constant(st.rules.PI) + "² × " + Constant(kE) + " × " + Fixed(s.Ix) +
                   " × 10^6 × 0.001 / " + Fixed(st.L) + "²";
  bool braced = st.braced == 1;
  record.checks.push_back(
      {"Amplification U1",
       braced ? std::string("U1 = ω1 / (1 − Cf / Ce), Ce = π² E Ix / L²") + rule
              : "U1 = 1 (frame not braced)",
       braced ? Fixed(st.w1) + " / (1 − " + Fixed(st.Cf) + " / Ce), Ce = " + Ce : "1", Fixed(U1),
       "", SheetVerdict::None, ""});
}

void RecordInteraction(SheetRecord& record, const char* name, int shapeclass, double Cr,
                       const char* Msymbol, double M, double U1, const BeamColumnState& st,
                       bool passes, double ratio) {
  const char* factor = shapeclass <= 2 ? "0.85 " : "";
  std::string symbols = std::string("Cf / Cr + ") + factor + "U1 Mf / " + Msymbol;
  if (shapeclass == 4) symbols += " (class 4 fails)";
  record.checks.push_back({name, symbols,
                           Fixed(st.Cf) + " / " + Fixed(Cr) + " + " + factor +
                               (shapeclass <= 2 ? "× " : "") + Fixed(U1) + " × " + Fixed(st.Mf) +
                               " / " + Fixed(M),
                           Fixed(ratio), "≤ 1", VerdictOf(passes), ""});
}

void SectionMoment(Console& con, const Section& s, int shapeclass, BeamColumnState& st) {
  if (auto m = SectionMomentResistance(con, s, shapeclass, st.rules.Fy,
                                       "Mr0 (knM) calculation:")) {
    st.Mr0 = *m;
  }
}

Verdict CrossSectionalCheck(Console& con, const Section& s, int shapeclass, double Ce,
                            BeamColumnState& st) {
  con.Line("CROSS SECTIONAL STRENGTH CHECK:");
  double cr0 = Cr0(con, s, st.rules.Fy);
  SectionMoment(con, s, shapeclass, st);
  con.Line("U1 calculation:");
  double U1 = AtLeastOne(Amplification(st, Ce));
  con.Print("U1 = %lf\n", U1);
  Verdict v = Judge(con, shapeclass, FiniteAmplification(st, Ce),
                    Interaction(shapeclass, st.Cf, cr0, st.Mf, U1, st.Mr0),
                    {"%lf <= 1 - Cross Sectional Check OK\n\n", "Cross Sectional Check FAIL\n"});
  if (SheetRecord* record = FinalRecord(con)) {
    RecordU1(*record, ", at least 1", s, st, U1);
    RecordInteraction(*record, "Cross-sectional strength", shapeclass, cr0, "Mr0", st.Mr0, U1, st,
                      v.passes, v.ratio);
  }
  return v;
}

Verdict OverallMemberCheck(Console& con, const Section& s, int shapeclass,
                           double slendernessratiox, double Ce, BeamColumnState& st) {
  con.Line("OVERALL MEMBER STRENGTH CHECK:");
  SectionMoment(con, s, shapeclass, st);
  double Crx = CompressiveResistance(con, s, slendernessratiox, kBeamColumnCrx, st.rules.Fy,
                                     st.rules.PI);
  double U1 = st.braced == 1 ? Amplification(st, Ce) : 1.0;
  con.Print("U1 = %lf\n", U1);
  Verdict v = Judge(
      con, shapeclass, FiniteAmplification(st, Ce),
      Interaction(shapeclass, st.Cf, Crx, st.Mf, U1, st.Mr0),
      {"%lf <= 1 - Overall Member Strength Check OK\n\n", "Overall Member Strength Check FAIL\n"});
  if (SheetRecord* record = FinalRecord(con)) {
    RecordU1(*record, "", s, st, U1);
    RecordInteraction(*record, "Overall member strength", shapeclass, Crx, "Mr0", st.Mr0, U1, st,
                      v.passes, v.ratio);
  }
  return v;
}

// This program's rules take the weak-axis Cry; the standard's the least of
// the flexural and torsional buckling stresses.
double LateralTorsionalCr(Console& con, const Section& s, const Slenderness& sl,
                          const BeamColumnState& st) {
  const Rules& rules = st.rules;
  if (rules.buckling == BucklingStress::LeastOfThree) {
    return LeastCompressiveResistance(con, s, s.A, st.K, st.L, sl, rules.Fy, rules.PI,
                                      kBeamColumnCr);
  }
  return CompressiveResistance(con, s, sl.slendernessratioy, kBeamColumnCry, rules.Fy, rules.PI);
}

Verdict LateralTorsionalBucklingCheck(Console& con, const Section& s, int shapeclass,
                                      const Slenderness& sl, double Ce, BeamColumnState& st) {
  con.Line("LATERAL TORSIONAL BUCKLING CHECK:");
  SectionMoment(con, s, shapeclass, st);
  double Cry = LateralTorsionalCr(con, s, sl, st);
  // K takes no part in the critical moment of a beam-column: the length is L.
  st.Mr = UnbracedMomentResistance(con, s, st.w2, st.L, st.Mr0, st.Mr, st.rules.PI,
                                   "Mr (knM) calculation:")
              .Mr;
  double U1 = st.braced == 1 ? AtLeastOne(Amplification(st, Ce)) : 1.0;
  con.Print("U1 = %lf\n", U1);
  Verdict v = Judge(con, shapeclass, FiniteAmplification(st, Ce),
                    Interaction(shapeclass, st.Cf, Cry, st.Mf, U1, st.Mr),
                    {"%lf <= 1 - Lateral Torsional Buckling Check OK\n\n",
                     "Lateral Torsional Buckling Check FAIL\n"});
  if (SheetRecord* record = FinalRecord(con)) {
    RecordU1(*record, ", at least 1", s, st, U1);
    RecordInteraction(*record, "Lateral-torsional buckling strength", shapeclass, Cry, "Mr", st.Mr,
                      U1, st, v.passes, v.ratio);
  }
  return v;
}

Verdict AdditionalCheck(Console& con, int shapeclass, const BeamColumnState& st) {
  con.Line("ADDITIONAL CHECK:");
  Verdict v = Judge(con, shapeclass, true, st.Mf / st.Mr,
                    {"%lf <= 1 - Additional Check OK\n\n", "Additional Check FAIL\n"});
  if (SheetRecord* record = FinalRecord(con)) {
    record->checks.push_back({"Moment (additional check)", "Mf / Mr",
                              Fixed(st.Mf) + " / " + Fixed(st.Mr), Fixed(v.ratio), "≤ 1",
                              VerdictOf(v.passes), ""});
  }
  return v;
}

// The cross-sectional and additional checks run in braced frames only; in
// any other frame they do not hold a row back.
constexpr Verdict kNotRun{0, true};

// This program's rules report KL/r below 200 about each axis without letting
// it decide; the standard's rules decide on KL/r at most 200.
Slenderness SlendernessOf(Console& con, const Section& s, const BeamColumnState& st) {
  if (st.rules.slenderness == SlendernessRule::BothAxesAtMost200) {
    return SlendernessCheck(con, s, st.K, st.L, BothAxes{}, AtMost200{});
  }
  return SlendernessCheck(con, s, st.K, st.L, BothAxes{});
}

// Every check runs and prints, in this order, whatever an earlier one found.
RowCheck EvaluateRow(Console& con, const Section& s, RowBlocks kept, BeamColumnState& st) {
  const Rules& rules = st.rules;
  ShapeClass c = ClassCheck(con, s, BeamColumnLimits(s, st.Cf, rules.Fy), kept);
  Slenderness sl = SlendernessOf(con, s, st);
  double Ce = ElasticBucklingLoad(s, st.L, rules.PI);
  bool braced = st.braced == 1;
  bool moment = braced || rules.momentcheck == MomentFrames::Every;
  Verdict cross = braced ? CrossSectionalCheck(con, s, c.shapeclass, Ce, st) : kNotRun;
  Verdict overall = OverallMemberCheck(con, s, c.shapeclass, sl.slendernessratiox, Ce, st);
  Verdict ltb = LateralTorsionalBucklingCheck(con, s, c.shapeclass, sl, Ce, st);
  Verdict additional = moment ? AdditionalCheck(con, c.shapeclass, st) : kNotRun;
  bool decides = rules.slenderness == SlendernessRule::BothAxesAtMost200;
  bool slender = decides ? WithinSlendernessLimit(sl)
                         : sl.slendernessratioy < 200 && sl.slendernessratiox < 200;
  // Where slenderness does not reject the row, the final block warns of it.
  bool slendernessfail = !slender && !decides;
  bool slenderok = slender || !decides;
  Governing g;
  if (braced) g.Consider("cross-section", cross.ratio, cross.passes);
  g.Consider("overall", overall.ratio, overall.passes);
  g.Consider("lateral-torsional", ltb.ratio, ltb.passes);
  if (moment) g.Consider("Mf/Mr", additional.ratio, additional.passes);
  double slenderness = sl.slendernessratioy > sl.slendernessratiox ? sl.slendernessratioy
                                                                     : sl.slendernessratiox;
  g.Consider("KL/r", slenderness / 200, slender);
  return RowCheck{c.shapeclass,
                  cross.passes && overall.passes && ltb.passes && additional.passes && slenderok,
                  slendernessfail, g.name, g.ratio};
}

// The lateral-torsional check runs in every frame with U1 at least 1, Cry at
// most the squash load and Mr at most phi Fy max(Zx, Sx); of its two factors
// on U1, 0.85 is the smaller.
bool MayPass(const Section& s, const BeamColumnState& st) {
  double bound =
      st.Cf / SquashLoad(s, st.rules.Fy) + (0.85 * st.Mf) / MomentCeiling(s, st.rules.Fy);
  return !(bound > 1 + kMayPassMargin);
}

}  // namespace

DesignResult BeamColumnDesign(Console& con, const BeamColumnInputs& in,
                              const SectionTable& sections, const Rules& rules,
                              FramingSource& framing, ClassBlocks* blocks) {
  BeamColumnState st;
  st.rules = rules;
  st.stiffnesslength = rules.stiffnesslength;
  st.Kformula = rules.Kformula;
  st.Ksearch = rules.Ksearch;
  st.Cf = in.Cf;
  st.Mf = in.Mf;
  st.L = in.L;
  st.maxsweeps = in.maxsweeps;
  st.Lu = in.Lu;
  StartFraming(Member::BeamColumn, in.ends, st);
  st.w1 = in.w1;
  st.w2 = MomentGradientOf(in.moments, rules.w2max).w2;
  st.braced = in.braced;
  if (st.Ksearch == KSearch::OwnK && st.braced != 1) {
    FrameNotBraced(con, st);
  } else {
    AskOwnKFraming(con, sections, Member::BeamColumn, framing, st);
  }
  con.Pause();
  DesignResult r;
  r.kind = DesignKind::BeamColumn;
  r.rules = rules;
  r.inputs.Cf = st.Cf;
  r.inputs.Mf = st.Mf;
  r.inputs.L = st.L;
  r.inputs.Lu = st.Lu;
  ClassBlocks own;
  ClassBlocks& kept = blocks ? *blocks : own;
  r.iteration = DesignIteration(
      con, sections, [&](int j) { return EvaluateRow(con, sections[j], kept.Row(j), st); },
      Member::BeamColumn, st, framing, [&](int j) { return MayPass(sections[j], st); });
  r.K = st.K;
  r.chosen = sections[r.iteration.chosen];
  OwnKResult(sections, Member::BeamColumn, st, r);
  return r;
}

}  // namespace quelt
