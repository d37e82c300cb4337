/*
 * Holds the wording of the four-way end-condition menu for each member kind and the rule for when
 * the K of an answer is shown at once. The dialogue picks a menu by member, prints its lines,
 * reads an answer from 1 to 4 and then asks GivesPreliminaryK whether to print K.
 */
#include "design/EndConditions.h"

namespace quelt {

namespace {

const EndConditionMenu kColumnMenu{
    "\nPREELIMINARY (ASSUMPTION) K CALCULATION:",
    "The following calculations are for sidesway prevented frames:",
    {"If BOTH ends are PINNED and not connected to ground PRESS 1:",
     "If LOWER end is pinned to the GROUND and UPPER END IS PINNED PRESS 2:",
     "If LOWER end is pinned to the GROUND and UPPER END IS FIXED PRESS 3:",
     "If BOTH ends are FIXED and not connected to ground PRESS 4:"}};

const EndConditionMenu kBeamMenu{
    "\nPREELIMINARY (ASSUMPTION) K CALCULATION:",
    "The following calculations are for sidesway prevented frames:",
    {"If BOTH ends are PINNED | PRESS 1:",
     "If LEFT end is PINNED and RIGHT end IS FIXED | PRESS 2:",
     "If LEFT end is FIXED and RIGHT end IS PINNED | PRESS 3:",
     "If BOTH ends are FIXED | PRESS 4:"}};

// With a null heading the dialogue prints no heading line, so the intro carries the leading line
// break itself.
const EndConditionMenu kBeamColumnMenu{
    nullptr,
    "\nThe following calculations are for sidesway prevented frames:",
    {"If BOTH ends are PINNED and not connected to ground PRESS 1:",
     "If LEFT or LOWER end is pinned to the GROUND and RIGHT or UPPER END IS PINNED PRESS 2:",
     "If LEFT or LOWER end is pinned to the GROUND and RIGHT or UPPER END IS FIXED PRESS 3:",
     "If BOTH ends are FIXED and not connected to ground PRESS 4:"}};

}  // namespace

const EndConditionMenu& EndConditionMenuOf(Member member) {
  switch (member) {
    case Member::Column: return kColumnMenu;
    case Member::Beam: return kBeamMenu;
    case Member::BeamColumn: break;
  }
  return kBeamColumnMenu;
}

// Under KSearch::OwnK answer 2 gives true and answer 3 gives false; under any other search both
// give true.
bool GivesPreliminaryK(KSearch Ksearch, int select) {
  return Ksearch != KSearch::OwnK || select <= 2;
}

}  // namespace quelt
