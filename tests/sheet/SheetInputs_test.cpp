#include "sheet/SheetInputs.h"

#include <gtest/gtest.h>

#include <string>

#include "TestCatalogue.h"
#include "rules/Rules.h"

namespace quelt {

namespace {

DesignResult Given(DesignKind kind, MemberInputs in, const Rules& rules) {
  DesignResult r;
  r.kind = kind;
  r.rules = rules;
  r.inputs = in;
  return r;
}

std::string Symbols(const std::vector<SheetInput>& rows) {
  std::string text;
  for (const SheetInput& row : rows) text += (text.empty() ? "" : " ") + row.symbol;
  return text;
}

const SheetInput& Row(const std::vector<SheetInput>& rows, const std::string& symbol) {
  for (const SheetInput& row : rows) {
    if (row.symbol == symbol) return row;
  }
  static const SheetInput none{};
  ADD_FAILURE() << "no row " << symbol;
  return none;
}

}  // namespace

// The rows in the dialogue's order under each rule set: the standard's
// rules ask a beam for Vf and no Lu or end condition, and give no
// preliminary K for end conditions 3 and 4, whose K is each section's own.
// Preliminary K: column 2 0.9812480497 (0.981248), beam 4 0.65,
// beam-column 3 0.8.
TEST(InputsOf, WritesEachDesignsInputsInTheOrderTheDialogueAsksThem) {
  ColumnInputs column{2500, 3500, 8000, 2};
  BeamInputs beam{300, 200, 6000, 3500, 4, Moments{100, 75, 100, 75}};
  BeamColumnInputs beamcolumn{2000, 100, 4000, 3500, 3, 0.6, Moments{100, 90, 80, 70}, 1};
  BeamColumnInputs unbraced = beamcolumn;
  unbraced.ends = 4;
  unbraced.braced = 2;
  struct Case {
    const char* what;
    DesignResult result;
    const char* symbols;
    const char* ends;  // the end condition's words
    const char* K;     // nullptr: no preliminary K
  };
  const Case cases[] = {
      {"column", Given(DesignKind::Column, column, QueltRules(350)), "Cf L Lu ends K",
       "If LOWER end is pinned to the GROUND and UPPER END IS PINNED", "0.981"},
      {"column, own K", Given(DesignKind::Column, ColumnInputs{2500, 3500, 8000, 4}, S16Rules(350)),
       "Cf L Lu ends", "If BOTH ends are FIXED and not connected to ground", nullptr},
      {"beam", Given(DesignKind::Beam, beam, QueltRules(350)), "Mf L Lu ends K Mmax Ma Mb Mc",
       nullptr, "0.650"},
      {"beam without K", Given(DesignKind::Beam, beam, S16Rules(350)), "Mf Vf L Mmax Ma Mb Mc",
       nullptr, nullptr},
      {"beam-column", Given(DesignKind::BeamColumn, beamcolumn, QueltRules(350)),
       "Cf Mf L Lu ends K ω1 Mmax Ma Mb Mc braced",
       "If LEFT or LOWER end is pinned to the GROUND and RIGHT or UPPER END IS FIXED", "0.800"},
      // Without a preliminary K, ω1 follows the end condition, before the
      // moments, as the dialogue asks it (it once stood seventh, after Mmax).
      {"beam-column, own K", Given(DesignKind::BeamColumn, unbraced, S16Rules(350)),
       "Cf Mf L Lu ends ω1 Mmax Ma Mb Mc braced", nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<SheetInput> rows = InputsOf(c.result);
    EXPECT_EQ(c.symbols, Symbols(rows));
    if (c.ends) {
      EXPECT_EQ(c.ends, Row(rows, "ends").meaning);
    }
    if (c.K) {
      EXPECT_EQ(c.K, Row(rows, "K").value);
    }
  }
  std::vector<SheetInput> rows = InputsOf(cases[0].result);
  EXPECT_EQ("2500", rows[0].value);
  EXPECT_EQ("kN", rows[0].unit);
  EXPECT_EQ("2", Row(rows, "ends").value);
  rows = InputsOf(cases[3].result);
  EXPECT_EQ("200", Row(rows, "Vf").value);
  EXPECT_EQ("75", Row(rows, "Mc").value);
  rows = InputsOf(cases[4].result);
  EXPECT_EQ("0.6", Row(rows, "ω1").value);
  EXPECT_EQ("the frame is braced (1)", Row(rows, "braced").meaning);
  EXPECT_EQ("the frame is not braced (not 1)", Row(InputsOf(cases[5].result), "braced").meaning);
}

}  // namespace quelt
