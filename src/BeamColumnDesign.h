#pragma once

#include "catalogue/Sections.h"
#include "console/Console.h"
#include "design/DesignResult.h"
#include "rules/Rules.h"

namespace quelt {

/// Designs the lightest beam-column of `sections` for the loads the user types
/// and returns the result; `maxsweeps` (0: none) bounds the search.
DesignResult BeamColumnDesign(Console& con, const SectionTable& sections,
                              const Rules& rules = Rules{}, int maxsweeps = 0);

}  // namespace quelt
