#pragma once

#include <vector>

#include "sheet/Html.h"
#include "sheet/SheetData.h"

namespace quelt {

/// Writes the search as a figure: an inline SVG of every point (mass across,
/// governing ratio up), then a one-sentence caption of what it shows.
void WriteSearchChart(Html& html, const std::vector<SheetPoint>& points);

}  // namespace quelt
