#pragma once

#include <string>
#include <vector>

#include "catalogue/Sections.h"
#include "design/DesignResult.h"
#include "rules/Rules.h"

namespace quelt {

/// Which field of a schedule record holds each column; -1 where the header
/// has no such column.
struct ScheduleHeader {
  std::vector<int> field;  // by column, in the order of kScheduleColumns
};

/// The column names a schedule may use, one for each answer of the dialogue.
extern const char* const kScheduleColumns[18];

/// Reads the header record into `header`. Returns why the schedule cannot be
/// used (an unknown or repeated column, no `id` or `design`), or "".
std::string ReadHeader(const std::vector<std::string>& fields, ScheduleHeader& header);

struct ScheduleMember {  // one schedule row, ready to be designed
  std::string id;
  DesignKind kind = DesignKind::Column;
  std::string answers;     // the design's answers in the order it asks them, one a line
  std::string refinement;  // the answers of one refinement, one a line; "" where none is asked
};

/// The `id` and `design` fields of data row `fields`, as written ("" where
/// the row is too short).
std::string Field(const ScheduleHeader& header, const std::vector<std::string>& fields,
                  const char* column);

/// Reads data row `row` (counted from 1) into `member`, each value through
/// the guard of its question. Returns why the row cannot be designed, in the
/// words of the interactive refusal ("row 7, L: Please enter a value greater
/// than 0."), or "".
std::string ReadMember(const ScheduleHeader& header, const std::vector<std::string>& fields,
                       long row, const SectionTable& sections, const Rules& rules,
                       ScheduleMember& member);

}  // namespace quelt
