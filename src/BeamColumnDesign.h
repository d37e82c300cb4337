#pragma once

#include "catalogue/Sections.h"
#include "console/Console.h"

namespace quelt {

/// Designs the lightest beam-column of `sections` for the loads the user types.
void BeamColumnDesign(Console& con, const SectionTable& sections);

}  // namespace quelt
