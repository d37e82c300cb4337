/*
 * Feeds lists of named checks, each with a ratio and a verdict, one at a time to a Governing, then
 * compares the name, ratio and failure flag it ends with to the expected ones.
 */
#include "design/Governing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quelt {

TEST(Governing, AFailedCheckFirstThenTheHighestRatioThenTheFirstListed) {
  struct Check {
    const char* name;
    double ratio;
    bool passes;
  };
  struct Case {
    const char* title;
    std::vector<Check> checks;  // in the order the design considers them
    const char* governing;
    double ratio;
    bool fails;
  };
  // Mirrored pairs expect one answer in both orders, so keeping merely the first or the last check
  // would miss one of each pair. In the tie at 0 order decides, and the first check must be taken
  // though its ratio is not above zero.
  const Case cases[] = {
      {"a failed check outranks a passing one of higher ratio",
       {{"KL/r", 1.5, true}, {"Cf/Cr", 1.1, false}},
       "Cf/Cr",
       1.1,
       true},
      {"... in either order", {{"Cf/Cr", 1.1, false}, {"KL/r", 1.5, true}}, "Cf/Cr", 1.1, true},
      {"of two passing, the higher",
       {{"overall", 0.5, true}, {"lateral-torsional", 0.8, true}},
       "lateral-torsional",
       0.8,
       false},
      {"... in either order",
       {{"lateral-torsional", 0.8, true}, {"overall", 0.5, true}},
       "lateral-torsional",
       0.8,
       false},
      {"of two failing, the higher",
       {{"overall", 1.2, false}, {"Mf/Mr", 1.5, false}},
       "Mf/Mr",
       1.5,
       true},
      {"... in either order", {{"Mf/Mr", 1.5, false}, {"overall", 1.2, false}}, "Mf/Mr", 1.5, true},
      // A beam under the standard's rules with Mf = Vf = 0.
      {"a tie goes to the first listed",
       {{"Vf/Vr", 0, true}, {"Mf/Mr", 0, true}},
       "Vf/Vr",
       0,
       false},
      {"a lower failed check after a failed one",
       {{"Cf/Cr", 1.3, false}, {"KL/r", 1.2, false}},
       "Cf/Cr",
       1.3,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    // Fresh for each case, since a failed check carried over would outrank the next case's passing
    // ones.
    Governing g;
    for (const Check& check : c.checks) g.Consider(check.name, check.ratio, check.passes);
    EXPECT_EQ(std::string(c.governing), g.name);
    // Compared exactly: the ratio must come back as given, not recomputed.
    EXPECT_EQ(c.ratio, g.ratio);
    EXPECT_EQ(c.fails, g.fails);
  }
}

}  // namespace quelt
