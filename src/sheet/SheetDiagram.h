#pragma once

#include <optional>

#include "design/DesignResult.h"
#include "sheet/Html.h"
#include "sheet/SheetData.h"

namespace quelt {

/// The moment diagram of a beam given by its loads, under the factored
/// loads that give the chosen section's Mf; none for any other design.
std::optional<SheetDiagram> DiagramOf(const DesignResult& result);

/// Writes the diagram as a small inline SVG with Mf marked, and its caption.
void WriteMomentDiagram(Html& html, const SheetDiagram& d);

}  // namespace quelt
