#pragma once

#include "calc/EffectiveLength.h"
#include "rules/Rules.h"

namespace quelt {

struct EndConditionMenu {  // the menu of a member's four end conditions, as printed
  const char* heading;     // nullptr: no heading
  const char* intro;
  const char* options[4];  // the line of each answer, 1 to 4, with its key
};

/// The end-condition menu of `member`.
const EndConditionMenu& EndConditionMenuOf(Member member);

/// Whether the preliminary K of end condition `select` is given under the K
/// search `Ksearch`: under the own-K search the K of end conditions 3 and 4
/// is each row's own, so none is given for them.
bool GivesPreliminaryK(KSearch Ksearch, int select);

}  // namespace quelt
