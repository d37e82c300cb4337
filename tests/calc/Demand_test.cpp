/*
 * Checks how a demand is judged against a resistance, both as the returned verdict or ratio and as
 * the exact text printed. Each table row runs against its own in-memory console with no input, so
 * the captured output belongs to that row alone. The tie, where demand equals resistance, is the
 * case that separates the strength rules.
 */
#include "calc/Demand.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "console/MemoryConsole.h"

namespace quelt {

TEST(DemandCheck, AResistanceEqualToTheDemandPasses) {
  // NaN compares false with everything, so this row pins that an undefined resistance fails
  // instead of slipping through as a pass.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double demand, resistance;
    bool passes;
    const char* output;
  };
  const Case cases[] = {
      {300, 400, true, "Cf/Cr = 0.750000 <= 1 - OK\n"},
      {400, 400, true, "Cf/Cr = 1.000000 <= 1 - OK\n"},
      // One ulp above the resistance fails, though its ratio prints as 1.
      {std::nextafter(400.0, 500.0), 400, false, "Cf/Cr = 1.000000 > 1 - FAIL\n"},
      {500, 400, false, "Cf/Cr = 1.250000 > 1 - FAIL\n"},
      {0, 400, true, "Cf/Cr = 0.000000 <= 1 - OK\n"},
      {300, nan, false, "Cf/Cr = nan > 1 - FAIL\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.output);
    MemoryConsole con("");
    Demand d = DemandCheck(con, c.demand, c.resistance, kCfOverCr);
    EXPECT_EQ(c.passes, d.passes);
    EXPECT_EQ(c.output, con.output());
  }
}

TEST(DemandCheck, TextsOfEachResistance) {
  MemoryConsole con("");
  // 100 / 200 is exactly 0.5 in binary, so exact equality holds without a tolerance.
  EXPECT_EQ(0.5, DemandCheck(con, 100, 200, kMfOverMr).ratio);
  EXPECT_FALSE(DemandCheck(con, 300, 200, kVfOverVr).passes);
  // Both calls write to the same console, so the expected text depends on their order.
  EXPECT_EQ("Mf/Mr = 0.500000 <= 1 - OK\nVf/Vr = 1.500000 > 1 - FAIL\n", con.output());
}

TEST(Carries, EachStrengthRuleJudgesATieAndPrintsItsOwnWay) {
  struct Case {
    StrengthRule rule;
    double demand, resistance;
    bool carries;
    const char* output;
  };
  const Case cases[] = {
      // Above the load: a tie fails, and nothing is printed.
      {StrengthRule::Above, 300, 400, true, ""},
      {StrengthRule::Above, 400, 400, false, ""},
      {StrengthRule::Above, 500, 400, false, ""},
      // At least the load: a tie passes, printed as 400 / 400 = 1.
      {StrengthRule::AtLeastAsRatio, 400, 400, true, "Mf/Mr = 1.000000 <= 1 - OK\n"},
      {StrengthRule::AtLeastAsRatio, 500, 400, false, "Mf/Mr = 1.250000 > 1 - FAIL\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.demand);
    MemoryConsole con("");
    EXPECT_EQ(c.carries, Carries(con, c.rule, c.demand, c.resistance, kMfOverMr));
    EXPECT_EQ(c.output, con.output());
  }
}

}  // namespace quelt
