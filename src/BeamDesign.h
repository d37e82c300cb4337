#pragma once

#include "catalogue/Sections.h"
#include "console/Console.h"

namespace quelt {

/// Designs the lightest beam of `sections` for the moment the user types.
void BeamDesign(Console& con, const SectionTable& sections);

}  // namespace quelt
