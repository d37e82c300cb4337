#include "design/DesignResult.h"

#include <gtest/gtest.h>

#include <string>

namespace quelt {

// The menu's key, the schedule's name and the confirmation line of each
// kind come from one row: a row out of the order of DesignKind would design
// one kind under another's name.
TEST(DesignKinds, EachKindIsFoundByItsNameAndItsKey) {
  struct Case {
    DesignKind kind;
    const char* name;
    int key;
    const char* confirmation;
    Member member;
  };
  const Case cases[] = {
      {DesignKind::Column, "column", '1', "\nYOU SELECTED COLUMN DESIGN\n\n", Member::Column},
      {DesignKind::Beam, "beam", '2', "\nYOU SELECTED BEAM DESIGN\n\n", Member::Beam},
      {DesignKind::BeamColumn, "beam-column", '3', "\nYOU SELECTED BEAM COLUMN DESIGN\n\n",
       Member::BeamColumn},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const DesignKindInfo& info = KindInfo(c.kind);
    EXPECT_EQ(c.kind, info.kind);
    EXPECT_EQ(std::string(c.name), DesignName(c.kind));
    EXPECT_EQ(std::string(c.confirmation), info.confirmation);
    EXPECT_EQ(c.member, info.member);
    ASSERT_NE(nullptr, KindNamed(c.name));
    EXPECT_EQ(c.kind, KindNamed(c.name)->kind);
    ASSERT_NE(nullptr, KindOfKey(c.key));
    EXPECT_EQ(c.kind, KindOfKey(c.key)->kind);
  }
  // Names are matched whole and as written; '4' is the menu's exit.
  for (const char* name : {"Column", "beam column", "beamcolumn", ""}) {
    EXPECT_EQ(nullptr, KindNamed(name)) << name;
  }
  EXPECT_EQ(nullptr, KindOfKey('4'));
  EXPECT_EQ(nullptr, KindOfKey('0'));
}

// The summary names the answers a design asked, each as typed: a beam's Vf
// only under the rules that check shear, its Lu only under those that give
// it a K; a value the design did not ask stays empty.
TEST(NamedInputs, NamesTheAnswersEachDesignAskedUnderItsRules) {
  auto Names = [](const DesignInputs& in) {
    std::string names;
    if (in.Cf) names += "Cf=" + std::to_string(static_cast<int>(*in.Cf)) + " ";
    if (in.Mf) names += "Mf=" + std::to_string(static_cast<int>(*in.Mf)) + " ";
    if (in.Vf) names += "Vf=" + std::to_string(static_cast<int>(*in.Vf)) + " ";
    if (in.L) names += "L=" + std::to_string(static_cast<int>(*in.L)) + " ";
    if (in.Lu) names += "Lu=" + std::to_string(static_cast<int>(*in.Lu)) + " ";
    return names;
  };
  struct Case {
    MemberInputs inputs;
    Rules rules;
    const char* names;
  };
  const BeamInputs beam{300, 200, 6000, 3500, 4, Moments{100, 75, 100, 75}};
  const BeamColumnInputs beamcolumn{2000, 100, 4000, 3500, 4, 0.6, Moments{}, 1};
  const Case cases[] = {
      {ColumnInputs{2500, 3500, 8000, 4}, QueltRules(350), "Cf=2500 L=3500 Lu=8000 "},
      {beam, QueltRules(350), "Mf=300 L=6000 Lu=3500 "},
      {beam, S16Rules(350), "Mf=300 Vf=200 L=6000 "},
      {beamcolumn, S16Rules(350), "Cf=2000 Mf=100 L=4000 Lu=3500 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.names);
    DesignResult r;
    r.rules = c.rules;
    r.inputs = c.inputs;
    EXPECT_EQ(c.names, Names(NamedInputs(r)));
  }
}

}  // namespace quelt
