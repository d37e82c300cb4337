#include "calc/Demand.h"

namespace quelt {

const DemandTexts kCfOverCr{CheckKind::AxialLoad, "Cf/Cr = %lf <= 1 - OK\n",
                            "Cf/Cr = %lf > 1 - FAIL\n"};
const DemandTexts kMfOverMr{CheckKind::Moment, "Mf/Mr = %lf <= 1 - OK\n",
                            "Mf/Mr = %lf > 1 - FAIL\n"};
const DemandTexts kVfOverVr{CheckKind::Shear, "Vf/Vr = %lf <= 1 - OK\n",
                            "Vf/Vr = %lf > 1 - FAIL\n"};

Demand DemandCheck(Console& con, double demand, double resistance, const DemandTexts& texts,
                   CheckList* checks) {
  double ratio = demand / resistance;
  // The verdict compares the two values, not their ratio, so that a
  // resistance equal to the demand passes whatever the division rounds to;
  // a value that is not a number fails.
  bool passes = resistance >= demand;
  con.Print(passes ? texts.ok : texts.fail, ratio);
  Note(checks, texts.kind, VerdictOf(passes), {demand, resistance, ratio}, kAtMostOne);
  return Demand{ratio, passes};
}

bool Carries(Console& con, StrengthRule rule, double demand, double resistance,
             const DemandTexts& texts, CheckList* checks) {
  if (rule == StrengthRule::AtLeastAsRatio) {
    return DemandCheck(con, demand, resistance, texts, checks).passes;
  }
  // The report prints no ratio for it; the sheet shows it.
  bool passes = resistance > demand;
  Note(checks, texts.kind, VerdictOf(passes), {demand, resistance, demand / resistance}, kBelowOne);
  return passes;
}

}  // namespace quelt
