#pragma once

#include "catalogue/Sections.h"
#include "console/Console.h"

namespace quelt {

/// Menu key 3: loads the catalogue, then designs a beam-column on it.
void BeamColumnDesign(Console& con);
/// Designs the lightest beam-column of `sections` for the loads the user types.
void BeamColumnDesign(Console& con, const SectionTable& sections);

}  // namespace quelt
