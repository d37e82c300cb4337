#include "BeamDesign.h"

#include <cmath>

#include "calc/Classification.h"
#include "calc/Demand.h"
#include "calc/Flexure.h"
#include "calc/Loads.h"
#include "console/QuietConsole.h"
#include "design/DesignIteration.h"
#include "design/Governing.h"

namespace quelt {

namespace {

struct BeamState : Framing {  // the variables of one BeamDesign call
  double Mf = 0, Vf = 0, w2 = 0;
  const BeamLoads* loads = nullptr;  // a beam given by its loads: Mf, Vf and w2 are each row's
  FactoredEffects effects;           // of the row, under its own weight
  // The Mf that no row can carry with less moment resistance: of a beam
  // given by its loads, the Mf without any row's own weight, which only
  // adds to it.
  double Mfbound = 0;
  // Start at 0 so that a class-4 row before any other prints a defined value.
  double Mr0 = 0, Mr = 0;
};

const char* const kShearHeading = "FACTORED SHEAR RESISTANCE (Vr) CHECK:";

// The factored effects of a row under its own weight, and w2 from them:
// from the quarter points of the span where the whole span is unbraced; 1
// for a cantilever, whose free end has no lateral support, and for a
// segment given by Lb, whose place on the span is not known.
void EffectsOfRow(Console& con, const Section& s, BeamState& st, const Rules& rules,
                  CheckList* checks) {
  const BeamLoads& loads = *st.loads;
  double wself = loads.selfweight ? SelfWeight(s) : 0;
  st.effects = FactoredEffectsOf(loads, st.L, wself);
  const FactoredEffects& f = st.effects;
  PrintFactoredEffects(con, loads, wself, f, checks);
  st.Mf = f.Mf.value;
  st.Vf = f.Vf.value;
  // Only the rules that buckle a beam over its length itself read Lb.
  bool segment = loads.Lb && rules.bucklinglength == BucklingLength::L;
  bool gradient = loads.span == Span::Simple && !segment;
  Moments m{f.Mmax.value, f.Ma.value, f.Mb.value, f.Mc.value};
  MomentGradient g = gradient ? MomentGradientOf(m, rules.w2max) : MomentGradient{1, 1};
  st.w2 = g.w2;
  if (gradient) {
    con.Print("Ma = %lf kNm (%s)\n", f.Ma.value, CombinationName(f.Ma.combination));
    con.Print("Mb = %lf kNm (%s)\n", f.Mb.value, CombinationName(f.Mb.combination));
    con.Print("Mc = %lf kNm (%s)\n", f.Mc.value, CombinationName(f.Mc.combination));
  }
  con.Print("w2: %lf\n", st.w2);
  if (gradient) {
    Note(checks, CheckKind::MomentGradient, Verdict::None,
         {m.Mmax, m.Ma, m.Mb, m.Mc, g.w2, g.computed, rules.w2max});
  }
}

// Mr over the unbraced length; with continuous lateral support (Lb = 0) the
// section cannot buckle laterally-torsionally, and Mr is Mr0.
void MomentOverLength(Console& con, const Section& s, double Lb, BeamState& st,
                      const Rules& rules, CheckList* checks) {
  if (Lb == 0) {
    con.Line("LATERALLY SUPPORTED (Lb = 0): Mr = Mr0");
    st.Mr = st.Mr0;
    con.Print("\nMr: %lf kNm\n", st.Mr);
    Note(checks, CheckKind::ContinuousSupport, Verdict::None, {st.Mr0, st.Mr});
    return;
  }
  UnbracedMoment u = UnbracedMomentResistance(
      con, s, st.w2, Lb, st.Mr0, st.Mr, rules.PI,
      "LATERALLY UNSUPPORTED LENGTH Mr (knM) CALCULATION:", checks);
  st.Mr = u.Mr;
}

RowCheck EvaluateRow(Console& con, const Section& s, RowBlocks kept, BeamState& st,
                     const Rules& rules, CheckList* checks) {
  if (st.loads) EffectsOfRow(con, s, st, rules, checks);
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
  // A beam given by its loads names its unbraced length where the rules
  // buckle it over the length itself.
  if (!overKL && st.loads && st.loads->Lb) Lb = *st.loads->Lb;
  // The report does not print the length; the sheet shows it.
  if (overKL) Note(checks, CheckKind::BucklingLength, Verdict::None, {st.K, st.L, Lb});
  MomentOverLength(con, s, Lb, st, rules, checks);
  bool strong = Carries(con, rules.beamstrength, st.Mf, st.Mr, kMfOverMr, checks);
  g.Consider("Mf/Mr", st.Mf / st.Mr, strong);
  bool stiff = true;
  if (st.loads) {
    DeflectionChecks d = CheckDeflections(con, s, *st.loads, st.L, st.effects, checks);
    g.Consider("deflection (live)", d.live.delta / d.live.limit, d.live.passes);
    g.Consider("deflection (total)", d.total.delta / d.total.limit, d.total.passes);
    stiff = d.live.passes && d.total.passes;
  }
  return RowCheck{c.shapeclass, strong && sheared && stiff, false, g.name, g.ratio};
}

// Mr is at most phi Fy max(Zx, Sx), whatever the class, K and length.
bool MayPass(const Section& s, const BeamState& st, const Rules& rules) {
  return !(MomentCeiling(s, rules.Fy) * (1 + kMayPassMargin) < st.Mfbound);
}

}  // namespace

DesignResult BeamDesign(Console& con, const BeamInputs& in, const SectionTable& sections,
                        const Rules& rules, FramingSource& framing, ClassBlocks* blocks) {
  BeamState st;
  FrameUnder(rules, in.L, in.Lu, in.maxsweeps, st);
  st.Mf = in.Mf;
  st.Mfbound = in.loads ? FactoredEffectsOf(*in.loads, in.L, 0).Mf.value : in.Mf;
  st.Vf = in.Vf;
  // A beam given by its loads takes end condition 1, on its supports, and
  // no framing members.
  bool hasK = rules.beamK == BeamK::Refined;
  bool framed = hasK && !in.loads;
  if (in.loads) st.loads = &*in.loads;
  if (hasK) StartFraming(Member::Beam, in.loads ? 1 : in.ends, st);
  if (!in.loads) st.w2 = MomentGradientOf(in.moments, rules.w2max).w2;
  Pool pool = PoolOf(sections, in.candidates);
  if (pool.checked) {
    // The class warning comes before the named row's evaluation prints; a
    // copy of the state keeps the results of the row it evaluates.
    QuietConsole quiet;
    ClassBlocks scratch;
    BeamState copy = st;
    pool.class4 = EvaluateRow(quiet, sections[*pool.checked], scratch.Row(*pool.checked), copy,
                              rules, nullptr)
                      .ClassRefused();
  }
  AnnounceCheck(con, sections, pool);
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
    r.iteration =
        DesignIteration(con, sections, evaluate, Member::Beam, st, framing, maypass, pool);
  } else {
    // One sweep, with no K (its record holds none, not a number) or with
    // the K of a beam on its supports.
    r.iteration = DesignIteration(
        con, sections, evaluate, RefineKFn(), [&] { return hasK ? st.K : std::nan(""); },
        in.maxsweeps, maypass, pool);
  }
  r.chosen = sections[r.iteration.chosen];
  if (framed) FramingResult(sections, Member::Beam, st, r);
  if (hasK && !framed) r.K = st.K;
  return r;
}

}  // namespace quelt
