/*
 * Pins down the values that QueltRules and S16Rules choose for a given Fy, and the line PrintRules
 * writes about them. The two sets are filled in separately, so a change to one has to leave the
 * other's expectations intact. Limits are compared both with the functions that produce them and
 * with numbers worked out by hand, so an error in a shared function shows too.
 */
#include "rules/Rules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "console/MemoryConsole.h"

namespace quelt {

namespace {

// Index 2 holds the class 3 limit. Equality is exact because both sides should come from the same
// calculation with the same Fy.
void ExpectSameLimits(const ClassLimits& a, const ClassLimits& b) {
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(a.flange[i], b.flange[i]);
    EXPECT_EQ(a.web[i], b.web[i]);
  }
}

}  // namespace

// Most values are checked against a literal and against a default-constructed Rules, so the
// function and the defaults cannot drift apart or change together unnoticed.
TEST(QueltRules, AtFy350AreTheDefaultRules) {
  Rules r = QueltRules(350);
  Rules d;
  EXPECT_EQ(RuleSet::Quelt, r.set);
  EXPECT_EQ(d.Fy, r.Fy);
  EXPECT_EQ(3.141593, r.PI);
  EXPECT_EQ(d.PI, r.PI);
  ExpectSameLimits(ColumnBeamLimits(350), r.columnlimits);
  ExpectSameLimits(ColumnBeamLimits(350), r.beamlimits);
  ExpectSameLimits(d.columnlimits, r.columnlimits);
  ExpectSameLimits(d.beamlimits, r.beamlimits);
  // An infinite limit means that w2 is not capped.
  EXPECT_TRUE(std::isinf(r.w2max));
  EXPECT_TRUE(std::isinf(d.w2max));
  EXPECT_EQ(StrengthRule::Above, r.columnstrength);
  EXPECT_EQ(StrengthRule::Above, r.beamstrength);
  EXPECT_EQ(ClassFour::Refused, r.columnclass4);
  EXPECT_EQ(BucklingStress::WeakAxis, r.buckling);
  EXPECT_EQ(SlendernessRule::WeakAxisBelow200, r.slenderness);
  EXPECT_EQ(BeamK::Refined, r.beamK);
  EXPECT_EQ(BucklingLength::KL, r.bucklinglength);
  EXPECT_EQ(ShearRule::Reported, r.shear);
  EXPECT_EQ(MomentFrames::Braced, r.momentcheck);
  EXPECT_EQ(StiffnessLength::Nominal3500, r.stiffnesslength);
  EXPECT_EQ(KSearch::Refined, r.Ksearch);
  EXPECT_EQ(d.columnstrength, r.columnstrength);
  EXPECT_EQ(d.beamstrength, r.beamstrength);
  EXPECT_EQ(d.columnclass4, r.columnclass4);
  EXPECT_EQ(d.buckling, r.buckling);
  EXPECT_EQ(d.slenderness, r.slenderness);
  EXPECT_EQ(d.beamK, r.beamK);
  EXPECT_EQ(d.bucklinglength, r.bucklinglength);
  EXPECT_EQ(d.shear, r.shear);
  EXPECT_EQ(d.momentcheck, r.momentcheck);
  EXPECT_EQ(d.stiffnesslength, r.stiffnesslength);
  EXPECT_EQ(d.Ksearch, r.Ksearch);
  EXPECT_EQ(kClosedFormK.K, r.Kformula.K);
  EXPECT_EQ(kClosedFormK.grounded, r.Kformula.grounded);
}

TEST(QueltRules, LimitsFollowFy) {
  // 340 / sqrt(345) = 18.304985: the program's class-3 flange limit at 345 MPa.
  Rules r = QueltRules(345);
  EXPECT_EQ(345, r.Fy);
  // The tolerance is half a unit in the sixth decimal, the precision to which the expected value
  // is written.
  EXPECT_NEAR(18.304985, r.columnlimits.flange[2], 5e-7);
  EXPECT_NEAR(18.304985, r.beamlimits.flange[2], 5e-7);
}

TEST(S16Rules, TheStandardsChecks) {
  Rules r = S16Rules(345);
  EXPECT_EQ(RuleSet::S16_19, r.set);
  EXPECT_EQ(345, r.Fy);
  // The double nearest pi, 3.46e-7 below the program's 3.141593.
  EXPECT_EQ(std::acos(-1.0), r.PI);
  // 3.141593 less pi is 3.464e-7, which lies within 1e-9 of the rounded figure.
  EXPECT_NEAR(3.46e-7, 3.141593 - r.PI, 1e-9);
  // Table 1 for a column (200 and 670 over sqrt(345)), Table 2 without
  // axial load for a beam (class 3 flange at 200, not 340).
  ExpectSameLimits(AxialLimits(345), r.columnlimits);
  // 200 / sqrt(345) = 200 / 18.574176 = 10.767638, and 670 over the same root gives the web limit
  // below.
  EXPECT_NEAR(10.767638, r.columnlimits.flange[2], 5e-7);
  EXPECT_NEAR(36.071587, r.columnlimits.web[2], 5e-7);
  ExpectSameLimits(FlexuralLimits(345), r.beamlimits);
  EXPECT_NEAR(10.767638, r.beamlimits.flange[2], 5e-7);
  // Used as the cap, this turns a w2 of 4 into 2.5.
  EXPECT_EQ(2.5, r.w2max);
  EXPECT_EQ(StrengthRule::AtLeastAsRatio, r.columnstrength);
  EXPECT_EQ(StrengthRule::AtLeastAsRatio, r.beamstrength);
  EXPECT_EQ(ClassFour::EffectiveArea, r.columnclass4);
  EXPECT_EQ(BucklingStress::LeastOfThree, r.buckling);
  EXPECT_EQ(SlendernessRule::BothAxesAtMost200, r.slenderness);
  EXPECT_EQ(BeamK::None, r.beamK);
  EXPECT_EQ(BucklingLength::L, r.bucklinglength);
  EXPECT_EQ(ShearRule::Checked, r.shear);
  EXPECT_EQ(MomentFrames::Every, r.momentcheck);
  EXPECT_EQ(StiffnessLength::MemberLength, r.stiffnesslength);
  EXPECT_EQ(KSearch::OwnK, r.Ksearch);
  EXPECT_EQ(kAlignmentChartK.K, r.Kformula.K);
  EXPECT_EQ(kAlignmentChartK.grounded, r.Kformula.grounded);
}

// Fy is printed without padding zeros but with as many digits as it needs. The next double above
// 350 is about 5.7e-14 larger, so it takes 17 digits; fewer would read back as a different value.
TEST(PrintRules, NamesTheSetAndTheShortestFy) {
  struct Case {
    Rules rules;
    const char* line;
  };
  const Case cases[] = {
      {S16Rules(345), "Rules: CSA S16-19, Fy = 345 MPa\n"},
      {S16Rules(345.5), "Rules: CSA S16-19, Fy = 345.5 MPa\n"},
      {QueltRules(350), "Rules: QUELT, Fy = 350 MPa\n"},
      // The shortest digits that read back as the same double.
      {QueltRules(300.1), "Rules: QUELT, Fy = 300.1 MPa\n"},
      {QueltRules(std::nextafter(350.0, 400.0)), "Rules: QUELT, Fy = 350.00000000000006 MPa\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // Empty input is enough, since PrintRules asks nothing.
    MemoryConsole con("");
    PrintRules(con, c.rules);
    EXPECT_EQ(c.line, con.output());
  }
}

}  // namespace quelt
