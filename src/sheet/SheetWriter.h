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

/// Writes the page up to its first part: the head with the style sheet, the
/// title block (also at the head of every printed page, with "page N of M"
/// at its foot) and the page's own heading, naming the program as quelt
/// `version`.
void WriteSheetStart(std::ostream& out, const std::string& version, const SheetTitle& title);
/// How many members of a schedule passed, did not pass and were not
/// designed.
struct ScheduleCounts {
  long passing = 0, failing = 0, errors = 0;
};

/// Writes the schedule page's heading and the head of its table.
void WriteScheduleStart(std::ostream& out);
/// Writes a member's row: its name linking to its calculation, design,
/// section, governing check, ratio coloured by utilisation (class
/// util-green, util-amber or util-red) and verdict, or the reason it was
/// not designed.
void WriteScheduleRow(std::ostream& out, const ScheduleEntry& entry);
/// Ends the schedule's table with the counts: "11 members: 9 pass, 1 does
/// not, 1 not designed".
void WriteScheduleEnd(std::ostream& out, const ScheduleCounts& counts);

/// Writes one design's part, a section of id `anchor`: heading and inputs, result, effective length,
/// the search chart, the calculation of the chosen section, and the
/// lighter sections nearest in mass with the reason each was refused.
void WriteSheetDesign(std::ostream& out, const SheetData& data, const std::string& anchor);
/// Writes the part of a schedule row that could not be designed.
void WriteSheetError(std::ostream& out, const std::string& id, const std::string& reason,
                     const std::string& anchor);
/// Writes the end of the page, after its last part.
void WriteSheetEnd(std::ostream& out);

}  // namespace quelt
