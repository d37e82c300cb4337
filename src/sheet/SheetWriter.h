#pragma once

#include <cstddef>
#include <ostream>
#include <string>

#include "sheet/SheetData.h"

namespace quelt {

// The calculation sheet: one self-contained HTML page (inline style sheet and
// SVG, nothing fetched), written in parts so that a batch can stream it.
// The same values give the same bytes on every platform. Open a file for it
// in binary mode, so that no line end is changed.

/// How many lighter sections, the nearest in mass, a design's part lists
/// before one line for the rest.
inline constexpr std::size_t kNearestLighter = 5;

/// Writes the page up to its first part: the head with the style sheet and
/// the page's own heading, naming the program as quelt `version`.
void WriteSheetStart(std::ostream& out, const std::string& version);
/// Writes one design's part: heading and inputs, result, effective length,
/// the search chart, the calculation of the chosen section, and the
/// lighter sections nearest in mass with the reason each was refused.
void WriteSheetDesign(std::ostream& out, const SheetData& data);
/// Writes the part of a schedule row that could not be designed.
void WriteSheetError(std::ostream& out, const std::string& id, const std::string& reason);
/// Writes the end of the page, after its last part.
void WriteSheetEnd(std::ostream& out);

}  // namespace quelt
