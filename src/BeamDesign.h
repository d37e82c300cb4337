#pragma once

#include "catalogue/Sections.h"
#include "console/Console.h"

namespace quelt {

/// Menu key 2: loads the catalogue, then designs a beam on it.
void BeamDesign(Console& con);
/// Designs the lightest beam of `sections` for the moment the user types.
void BeamDesign(Console& con, const SectionTable& sections);

}  // namespace quelt
