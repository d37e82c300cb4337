#include "calc/Demand.h"

#include "sheet/SheetRecord.h"

namespace quelt {

const DemandTexts kCfOverCr{"Axial load", "Cf / Cr", "Cf/Cr = %lf <= 1 - OK\n",
                            "Cf/Cr = %lf > 1 - FAIL\n"};
const DemandTexts kMfOverMr{"Moment", "Mf / Mr", "Mf/Mr = %lf <= 1 - OK\n",
                            "Mf/Mr = %lf > 1 - FAIL\n"};
const DemandTexts kVfOverVr{"Shear", "Vf / Vr", "Vf/Vr = %lf <= 1 - OK\n",
                            "Vf/Vr = %lf > 1 - FAIL\n"};

Demand DemandCheck(Console& con, double demand, double resistance, const DemandTexts& texts) {
  double ratio = demand / resistance;
  // The verdict compares the two values, not their ratio, so that a
  // resistance equal to the demand passes whatever the division rounds to;
  // a value that is not a number fails.
  bool passes = resistance >= demand;
  con.Print(passes ? texts.ok : texts.fail, ratio);
  if (SheetRecord* record = FinalRecord(con)) {
    record->checks.push_back({texts.name, texts.symbols, Fixed(demand) + " / " + Fixed(resistance),
                              Fixed(ratio), "≤ 1", VerdictOf(passes), ""});
  }
  return Demand{ratio, passes};
}

bool Carries(Console& con, StrengthRule rule, double demand, double resistance,
             const DemandTexts& texts) {
  if (rule == StrengthRule::AtLeastAsRatio) {
    return DemandCheck(con, demand, resistance, texts).passes;
  }
  return resistance > demand;
}

}  // namespace quelt
