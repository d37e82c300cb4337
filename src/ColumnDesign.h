#pragma once

#include "catalogue/Sections.h"
#include "console/Console.h"

namespace quelt {

/// Menu key 1: loads the catalogue, then designs a column on it.
void ColumnDesign(Console& con);
/// Designs the lightest column of `sections` for the loads the user types.
void ColumnDesign(Console& con, const SectionTable& sections);

}  // namespace quelt
