/*
 * Checks the wording that one calculation check gets on a design sheet, without running a design
 * search. Checks are built by hand from a kind, a list of values and a form number, then turned
 * into text by LineOf, or into a clause citation by ReferenceOf. The expected strings are compared
 * in full, so a changed symbol, space or rounding in the sheet's text fails here. LineOf needs the
 * check alone, while ReferenceOf also reads the design result it belongs to.
 */
#include "sheet/SheetChecks.h"

#include <gtest/gtest.h>

#include <string>

#include "calc/Demand.h"
#include "calc/Flexure.h"
#include "rules/Rules.h"

namespace quelt {

namespace {

// Goes through Note, so the values are stored the way Note stores them. The check is returned by
// value because the list it sits in ends with this call. The verdict is fixed at None, as the
// tests here compare texts and not verdicts.
Check Make(CheckKind kind, std::initializer_list<double> values, int form = 0) {
  CheckList list;
  Note(&list, kind, Verdict::None, values, form);
  return list.front();
}

}  // namespace

// The form, not the values, selects the wording: 96, 100 and 0.96 give "< 1 (Mr above Mf)" under
// kBelowOne and "≤ 1" under kAtMostOne.
TEST(SheetChecks, EachFormOfAKindWritesItsOwnFormulaAndLimit) {
  using K = CheckKind;
  struct Case {
    Check check;
    const char* symbols;
    const char* numbers;
    const char* limit;
  };
  // The order of the values matters, since each text takes them by position. Not every value is
  // written out: the ratio 0.96 of the moment rows is absent from "96 / 100", and the unbraced
  // frame's amplification writes only "1".
  const Case cases[] = {
      // Class 1 and 2 take 0.85 on U1; class 4 fails whatever its numbers.
      {Make(K::CrossSection, {900, 2000, 1.2, 180, 300, 0.9}, 2),
       "Cf / Cr + 0.85 U1 Mf / Mr0",
       "900 / 2000 + 0.85 × 1.2 × 180 / 300", "≤ 1"},
      {Make(K::LateralTorsional, {900, 2000, 1.2, 180, 300, 0.9}, 4),
       "Cf / Cr + U1 Mf / Mr (class 4 fails)",
       "900 / 2000 + 1.2 × 180 / 300", "≤ 1"},
      {Make(K::Amplification, {0.4, 2000, 3.14, 200000, 200, 3700, 1}, 2),
       "U1 = 1 (frame not braced)", "1", ""},
      {Make(K::UnbracedMoment, {300, 0.9, 250, 225}, kElastic), "Mu ≤ 0.67 Mr0 / φ: Mr = φ Mu",
       "0.9 × 250", ""},
      {Make(K::UnbracedMoment, {300, 0.9, 500, 280}, kInelastic),
       "Mu > 0.67 Mr0 / φ: Mr = 1.15 Mr0 (1 − 0.28 Mr0 / (φ Mu)), at most Mr0",
       "1.15 × 300 × (1 − 0.28 × 300 / (0.9 × 500)), at most 300", ""},
      {Make(K::AxialLoad, {2400, 2600, 2400.0 / 2600}, kBelowOne), "Cf / Cr",
       "2400 / 2600", "< 1 (Cr above Cf)"},
      {Make(K::Moment, {96, 100, 0.96}, kBelowOne), "Mf / Mr", "96 / 100",
       "< 1 (Mr above Mf)"},
      {Make(K::Moment, {96, 100, 0.96}, kAtMostOne), "Mf / Mr", "96 / 100", "≤ 1"},
      {Make(K::FlangeClass, {300, 10, 15, 10.69, 4}, kCarriedOnEffectiveArea), "(b / 2) / t",
       "(300 / 2) / 10", "> 10.69: class 4, carried on the effective area"},
  };
  for (const Case& c : cases) {
    SheetCheck line = LineOf(c.check);
    // The trace needs the line's name, so LineOf has to run first; a failure then tells which
    // check it came from.
    SCOPED_TRACE(line.name);
    EXPECT_EQ(c.symbols, line.symbols);
    EXPECT_EQ(c.numbers, line.numbers);
    EXPECT_EQ(c.limit, line.limit);
  }
}

TEST(SheetChecks, TheLeastBucklingStressNamesTheOneThatGoverns) {
  const char* const governs[] = {"Fex", "Fey", "Fez"};
  // The values stay the same while the form runs from 0 to 2, so the number remains 1200 and only
  // the name changes. Form 0 names Fex even though the first value is 3000: the name follows the
  // form and is not worked out by comparing stresses.
  for (int form = 0; form < 3; ++form) {
    SheetCheck line = LineOf(Make(CheckKind::LeastStress, {3000, 1200, 1400, 1200}, form));
    EXPECT_EQ(std::string("1200\u00A0MPa (") + governs[form] + " governs)", line.result);
  }
}

TEST(SheetChecks, CitesByKindTheClauseOrTheReadmeRowOfEachRuleSet) {
  // An interaction's clause follows the class of the chosen row; the flange's
  // table the design; this program's rules cite only where they differ.
  struct Case {
    RuleSet set;
    DesignKind design;
    CheckKind kind;
    int shapeclass;
    const char* reference;
  };
  const Case cases[] = {
      {RuleSet::S16_19, DesignKind::BeamColumn, CheckKind::OverallMember, 2, "13.8.2"},
      {RuleSet::S16_19, DesignKind::BeamColumn, CheckKind::OverallMember, 3, "13.8.3"},
      {RuleSet::S16_19, DesignKind::Column, CheckKind::FlangeClass, 1, "Table 1"},
      {RuleSet::S16_19, DesignKind::Beam, CheckKind::FlangeClass, 1, "Table 2"},
      {RuleSet::S16_19, DesignKind::Column, CheckKind::Slenderness, 1, ""},
      // Under this program's rules: the standard's clause where the rule is
      // the same, the clause it differs from and the README's row where not,
      // and a check without a clause says so.
      {RuleSet::Quelt, DesignKind::Column, CheckKind::WebClass, 1,
       "program rule (differs from Table 1: see README, Classification of columns)"},
      {RuleSet::Quelt, DesignKind::Beam, CheckKind::BucklingLength, 1,
       "program rule (differs from CSA S16-19, no clause cited: see README, Length for "
       "lateral-torsional buckling)"},
      {RuleSet::Quelt, DesignKind::Beam, CheckKind::CriticalMoment, 1,
       "program rule (differs from 13.6: see README, Length for lateral-torsional buckling)"},
      {RuleSet::Quelt, DesignKind::Beam, CheckKind::Moment, 1, "13.6"},
      {RuleSet::Quelt, DesignKind::BeamColumn, CheckKind::OverallMember, 3,
       "program rule (differs from 13.8.3: see README, Beam-column moments and frames)"},
      {RuleSet::Quelt, DesignKind::Column, CheckKind::Slenderness, 1,
       "no clause of CSA S16-19 cited"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reference);
    // A bare result is enough here: the kind, the rules and the final row's class are the only
    // fields set.
    DesignResult r;
    r.kind = c.design;
    r.rules = RulesOf(c.set, 350);
    r.iteration.final.shapeclass = c.shapeclass;
    // Five ones serve every kind, so differences between the citations cannot come from the
    // values.
    EXPECT_EQ(c.reference, ReferenceOf(r, Make(c.kind, {1, 1, 1, 1, 1})));
  }
}

}  // namespace quelt
