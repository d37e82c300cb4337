#include "rules/Rules.h"

#include <string>

#include "text/Numbers.h"

namespace quelt {

const RuleSetNames kRuleSetNames[2] = {
    {RuleSet::Quelt, "quelt", "QUELT", "the default rules"},
    {RuleSet::S16_19, "s16-19", "CSA S16-19", "--rules s16-19"},
};

const RuleSetNames& NamesOf(RuleSet set) {
  return set == RuleSet::S16_19 ? kRuleSetNames[1] : kRuleSetNames[0];
}

Rules QueltRules(double Fy) {
  // Every choice is the default; above 2.5 w2 is only reported.
  Rules r;
  r.Fy = Fy;
  r.columnlimits = ColumnBeamLimits(Fy);
  r.beamlimits = ColumnBeamLimits(Fy);
  return r;
}

Rules S16Rules(double Fy) {
  Rules r;
  r.set = RuleSet::S16_19;
  r.Fy = Fy;
  r.PI = kNearestPI;
  r.columnlimits = AxialLimits(Fy);
  r.columnclass4 = ClassFour::EffectiveArea;
  r.buckling = BucklingStress::LeastOfThree;
  r.slenderness = SlendernessRule::BothAxesAtMost200;
  r.columnstrength = StrengthRule::AtLeastAsRatio;
  r.beamlimits = FlexuralLimits(Fy);
  r.w2max = 2.5;
  // K takes no part in a beam's strength: Mu over the unbraced length.
  r.beamK = BeamK::None;
  r.bucklinglength = BucklingLength::L;
  r.shear = ShearRule::Checked;
  r.beamstrength = StrengthRule::AtLeastAsRatio;
  r.cantilevers = Cantilevers::Designed;
  r.momentcheck = MomentFrames::Every;
  r.stiffnesslength = StiffnessLength::MemberLength;
  r.Kformula = kAlignmentChartK;
  // The K of a section depends on the section's own stiffness.
  r.Ksearch = KSearch::OwnK;
  r.citation = Citation::Clauses;
  return r;
}

Rules RulesOf(RuleSet set, double Fy) {
  return set == RuleSet::S16_19 ? S16Rules(Fy) : QueltRules(Fy);
}

bool AsksFraming(KSearch Ksearch, int select, bool braced) {
  if (Ksearch == KSearch::Refined) return true;
  return braced && (select == 3 || select == 4);
}

void PrintRules(Console& con, const Rules& rules) {
  // The shortest digits that read back as Fy: 345, 345.5.
  std::string Fy = ShortestNumber(rules.Fy);
  con.Print("Rules: %s, Fy = %s MPa\n", NamesOf(rules.set).title, Fy.c_str());
}

}  // namespace quelt
