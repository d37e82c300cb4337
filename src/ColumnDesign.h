#pragma once

#include "catalogue/Sections.h"
#include "console/Console.h"

namespace quelt {

/// Designs the lightest column of `sections` for the loads the user types.
void ColumnDesign(Console& con, const SectionTable& sections);

}  // namespace quelt
