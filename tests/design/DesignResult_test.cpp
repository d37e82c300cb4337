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

}  // namespace quelt
