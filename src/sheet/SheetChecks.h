#pragma once

#include "calc/Check.h"
#include "design/DesignResult.h"
#include "sheet/SheetData.h"

namespace quelt {

/// The sheet's line of check `c`: its name, the formula in symbols and with
/// the numbers put in, the result with its unit, the limit and the verdict.
/// The reference is left to ReferenceOf.
SheetCheck LineOf(const Check& c);

/// What the line of check `c` of design `r` cites: under CSA S16-19 the
/// clause the check follows, or ""; under this program's rules the same
/// clause, and where the rule differs "program rule (differs from CLAUSE:
/// see README, ROW)"; a check with no clause says so.
std::string ReferenceOf(const DesignResult& r, const Check& c);

}  // namespace quelt
