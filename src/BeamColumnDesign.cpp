#include "BeamColumnDesign.h"

#include "calc/Classification.h"
#include "calc/Compression.h"
#include "calc/Constants.h"
#include "calc/Flexure.h"
#include "console/QuietConsole.h"
#include "design/DesignIteration.h"
#include "design/Governing.h"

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

struct Outcome {  // the outcome of one interaction check
  double ratio;
  bool passes;
};

struct CheckTexts {
  FormatText ok;     // format with the ratio
  const char* fail;  // message
};

// Class 4 fails every check; otherwise a ratio above 1 or not a number fails.
Outcome Judge(Console& con, int shapeclass, bool finite, double ratio, const CheckTexts& texts) {
  if (finite && shapeclass <= 3 && ratio <= 1.0) {
    con.Print(texts.ok, ratio);
    return Outcome{ratio, true};
  }
  con.Line(texts.fail);
  return Outcome{ratio, false};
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

// The forms of the amplification: braced and at least 1, braced as
// computed, or 1 in a frame not braced.
constexpr int kAtLeastOne = 0, kAsComputed = 1, kNotBraced = 2;

void NoteU1(CheckList* checks, int form, const Section& s, const BeamColumnState& st, double U1) {
  if (st.braced != 1) form = kNotBraced;
  Note(checks, CheckKind::Amplification, Verdict::None,
       {st.w1, st.Cf, st.rules.PI, kE, s.Ix, st.L, U1}, form);
}

// An interaction check's form is the class of the row.
void NoteInteraction(CheckList* checks, CheckKind kind, int shapeclass, double Cr, double M,
                     double U1, const BeamColumnState& st, const Outcome& v) {
  Note(checks, kind, VerdictOf(v.passes), {st.Cf, Cr, U1, st.Mf, M, v.ratio}, shapeclass);
}

void SectionMoment(Console& con, const Section& s, int shapeclass, BeamColumnState& st,
                   CheckList* checks) {
  if (auto m = SectionMomentResistance(con, s, shapeclass, st.rules.Fy,
                                       "Mr0 (knM) calculation:", checks)) {
    st.Mr0 = *m;
  }
}

Outcome CrossSectionalCheck(Console& con, const Section& s, int shapeclass, double Ce,
                            BeamColumnState& st, CheckList* checks) {
  con.Line("CROSS SECTIONAL STRENGTH CHECK:");
  double cr0 = Cr0(con, s, st.rules.Fy, checks);
  SectionMoment(con, s, shapeclass, st, checks);
  con.Line("U1 calculation:");
  double U1 = AtLeastOne(Amplification(st, Ce));
  con.Print("U1 = %lf\n", U1);
  Outcome v = Judge(con, shapeclass, FiniteAmplification(st, Ce),
                    Interaction(shapeclass, st.Cf, cr0, st.Mf, U1, st.Mr0),
                    {"%lf <= 1 - Cross Sectional Check OK\n\n", "Cross Sectional Check FAIL\n"});
  NoteU1(checks, kAtLeastOne, s, st, U1);
  NoteInteraction(checks, CheckKind::CrossSection, shapeclass, cr0, st.Mr0, U1, st, v);
  return v;
}

Outcome OverallMemberCheck(Console& con, const Section& s, int shapeclass,
                           double slendernessratiox, double Ce, BeamColumnState& st,
                           CheckList* checks) {
  con.Line("OVERALL MEMBER STRENGTH CHECK:");
  SectionMoment(con, s, shapeclass, st, checks);
  double Crx = CompressiveResistance(con, s, slendernessratiox, kBeamColumnCrx, st.rules.Fy,
                                     st.rules.PI, checks);
  double U1 = st.braced == 1 ? Amplification(st, Ce) : 1.0;
  con.Print("U1 = %lf\n", U1);
  Outcome v = Judge(
      con, shapeclass, FiniteAmplification(st, Ce),
      Interaction(shapeclass, st.Cf, Crx, st.Mf, U1, st.Mr0),
      {"%lf <= 1 - Overall Member Strength Check OK\n\n", "Overall Member Strength Check FAIL\n"});
  NoteU1(checks, kAsComputed, s, st, U1);
  NoteInteraction(checks, CheckKind::OverallMember, shapeclass, Crx, st.Mr0, U1, st, v);
  return v;
}

// This program's rules take the weak-axis Cry; the standard's the least of
// the flexural and torsional buckling stresses.
double LateralTorsionalCr(Console& con, const Section& s, const Slenderness& sl,
                          const BeamColumnState& st, CheckList* checks) {
  const Rules& rules = st.rules;
  if (rules.buckling == BucklingStress::LeastOfThree) {
    return LeastCompressiveResistance(con, s, s.A, st.K, st.L, sl, rules.Fy, rules.PI,
                                      kBeamColumnCr, checks);
  }
  return CompressiveResistance(con, s, sl.slendernessratioy, kBeamColumnCry, rules.Fy, rules.PI,
                               checks);
}

Outcome LateralTorsionalBucklingCheck(Console& con, const Section& s, int shapeclass,
                                      const Slenderness& sl, double Ce, BeamColumnState& st,
                                      CheckList* checks) {
  con.Line("LATERAL TORSIONAL BUCKLING CHECK:");
  SectionMoment(con, s, shapeclass, st, checks);
  double Cry = LateralTorsionalCr(con, s, sl, st, checks);
  // K takes no part in the critical moment of a beam-column: the length is L.
  st.Mr = UnbracedMomentResistance(con, s, st.w2, st.L, st.Mr0, st.Mr, st.rules.PI,
                                   "Mr (knM) calculation:", checks)
              .Mr;
  double U1 = st.braced == 1 ? AtLeastOne(Amplification(st, Ce)) : 1.0;
  con.Print("U1 = %lf\n", U1);
  Outcome v = Judge(con, shapeclass, FiniteAmplification(st, Ce),
                    Interaction(shapeclass, st.Cf, Cry, st.Mf, U1, st.Mr),
                    {"%lf <= 1 - Lateral Torsional Buckling Check OK\n\n",
                     "Lateral Torsional Buckling Check FAIL\n"});
  NoteU1(checks, kAtLeastOne, s, st, U1);
  NoteInteraction(checks, CheckKind::LateralTorsional, shapeclass, Cry, st.Mr, U1, st, v);
  return v;
}

Outcome AdditionalCheck(Console& con, int shapeclass, const BeamColumnState& st,
                        CheckList* checks) {
  con.Line("ADDITIONAL CHECK:");
  Outcome v = Judge(con, shapeclass, true, st.Mf / st.Mr,
                    {"%lf <= 1 - Additional Check OK\n\n", "Additional Check FAIL\n"});
  Note(checks, CheckKind::AdditionalMoment, VerdictOf(v.passes), {st.Mf, st.Mr, v.ratio});
  return v;
}

// The cross-sectional and additional checks run in braced frames only; in
// any other frame they do not hold a row back.
constexpr Outcome kNotRun{0, true};

// This program's rules report KL/r below 200 about each axis without letting
// it decide; the standard's rules decide on KL/r at most 200.
Slenderness SlendernessOf(Console& con, const Section& s, const BeamColumnState& st,
                          CheckList* checks) {
  if (st.rules.slenderness == SlendernessRule::BothAxesAtMost200) {
    return SlendernessCheck(con, s, st.K, st.L, BothAxes{}, AtMost200{}, checks);
  }
  return SlendernessCheck(con, s, st.K, st.L, BothAxes{}, checks);
}

// Every check runs and prints, in this order, whatever an earlier one found.
RowCheck EvaluateRow(Console& con, const Section& s, RowBlocks kept, BeamColumnState& st,
                     CheckList* checks) {
  const Rules& rules = st.rules;
  ShapeClass c = ClassCheck(con, s, BeamColumnLimits(s, st.Cf, rules.Fy), kept, checks);
  Slenderness sl = SlendernessOf(con, s, st, checks);
  double Ce = ElasticBucklingLoad(s, st.L, rules.PI);
  bool braced = st.braced == 1;
  bool moment = braced || rules.momentcheck == MomentFrames::Every;
  Outcome cross = braced ? CrossSectionalCheck(con, s, c.shapeclass, Ce, st, checks) : kNotRun;
  Outcome overall =
      OverallMemberCheck(con, s, c.shapeclass, sl.slendernessratiox, Ce, st, checks);
  Outcome ltb = LateralTorsionalBucklingCheck(con, s, c.shapeclass, sl, Ce, st, checks);
  Outcome additional = moment ? AdditionalCheck(con, c.shapeclass, st, checks) : kNotRun;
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
  FrameUnder(rules, in.L, in.Lu, in.maxsweeps, st);
  st.Cf = in.Cf;
  st.Mf = in.Mf;
  StartFraming(Member::BeamColumn, in.ends, st);
  st.w1 = in.w1;
  st.w2 = MomentGradientOf(in.moments, rules.w2max).w2;
  st.braced = in.braced;
  if (st.Ksearch == KSearch::OwnK && st.braced != 1) {
    FrameNotBraced(con, st);
  } else {
    AskOwnKFraming(con, sections, Member::BeamColumn, framing, st);
  }
  Pool pool = PoolOf(sections, in.candidates);
  if (pool.checked) {
    // The class warning comes before the named row's evaluation prints; a
    // copy of the state keeps the results of the row it evaluates.
    QuietConsole quiet;
    ClassBlocks scratch;
    BeamColumnState copy = st;
    pool.class4 =
        EvaluateRow(quiet, sections[*pool.checked], scratch.Row(*pool.checked), copy, nullptr)
            .ClassRefused();
  }
  AnnounceCheck(con, sections, pool);
  con.Pause();
  DesignResult r;
  r.kind = DesignKind::BeamColumn;
  r.rules = rules;
  r.inputs = in;
  ClassBlocks own;
  ClassBlocks& kept = blocks ? *blocks : own;
  r.iteration = DesignIteration(
      con, sections, [&](int j, CheckList* checks) {
        return EvaluateRow(con, sections[j], kept.Row(j), st, checks);
      },
      Member::BeamColumn, st, framing, [&](int j) { return MayPass(sections[j], st); }, pool);
  r.chosen = sections[r.iteration.chosen];
  FramingResult(sections, Member::BeamColumn, st, r);
  return r;
}

}  // namespace quelt
