#pragma once

#include <string>
#include <vector>

#include "catalogue/Sections.h"
#include "design/DesignResult.h"
#include "dialogue/Dialogue.h"
#include "rules/Rules.h"

namespace quelt {

/// Which field of a schedule record holds each column; -1 where the header
/// has no such column.
struct ScheduleHeader {
  std::vector<int> field;  // by column, in the order of kScheduleColumns
};

/// The column names a schedule may use, one for each answer of the dialogue,
/// the columns of a beam given by its loads, the section to check and the
/// limits of the search (`section`, `max_depth`, `min_depth`, `max_width`),
/// and `note`, free text that no design reads.
constexpr int kColumnCount = 33;
constexpr int kFirstCandidateColumn = kColumnCount - 5;  // section
constexpr int kNoteColumn = kColumnCount - 1;  // the last
extern const char* const kScheduleColumns[kColumnCount];

/// Reads the header record into `header`. Returns why the schedule cannot be
/// used (an unknown or repeated column, no `id` or `design`, columns
/// separated by semicolons), or "".
std::string ReadHeader(const std::vector<std::string>& fields, ScheduleHeader& header);

/// True when the header names a column of a beam's loads.
bool NamesLoads(const ScheduleHeader& header);

struct ScheduleMember {  // one schedule row, ready to be designed
  std::string id;
  long row = 0;  // counted from 1
  DesignKind kind = DesignKind::Column;
  // By column, in the order of kScheduleColumns: the row's value without
  // the blanks around it, and whether the header has the column.
  std::vector<std::string> values;
  std::vector<bool> present;
  std::vector<int> passedover;  // columns with values that only the other rules read
  Candidates candidates;        // the run's, with the row's own columns in their place
};

/// Why a row is not designed, thrown by RowAnswers.
struct RowRefused {
  std::string why;
};

/// The answers of one schedule row to its design's dialogue: each prompt is
/// printed as a piped menu run prints it, each value comes from its column
/// through the guard of its question. A value refused, or a column the
/// header lacks, throws RowRefused in the words of ReadMember.
class RowAnswers : public Answers {
 public:
  RowAnswers(Console& con, const ScheduleMember& member, const SectionTable& sections,
             const Rules& rules, const LoadSettings& loads = {})
      : con_(con), member_(member), sections_(sections), rules_(rules), loads_(loads),
        read_(kColumnCount, false) {}
  double Number(const char* column, const char* prompt, const Guard& guard) override;
  int WholeNumber(const char* column, const char* prompt) override;
  int EndCondition(const char* column) override;
  void Designation(const char* column, int& row) override;
  /// A row given by its loads is one with a value in a column of the loads.
  LoadSettings Loads() override;
  double Load(const char* column, const char* prompt) override;
  std::optional<double> Place(const char* column, const char* prompt, double most) override;
  int Choice(const char* column, const char* prompt, const char* const (&words)[2],
             const char* refusal) override;
  int Limit(const char* column, int limit) override;
  void Unused(const char* column, const char* why) override;

  /// The columns asked so far.
  const std::vector<bool>& read() const { return read_; }

 private:
  const std::string& Value(const char* column);
  // The value of a column that a row may leave out: "" where the header
  // lacks it.
  const std::string& OptionalValue(const char* column);
  [[noreturn]] void Refuse(const char* column, const std::string& why) const;

  Console& con_;
  const ScheduleMember& member_;
  const SectionTable& sections_;
  const Rules& rules_;
  LoadSettings loads_;
  std::vector<bool> read_;
};

/// True when every field of a data row is empty or blank, as spreadsheets
/// write rows at the end of a sheet.
bool IsEmptyRow(const std::vector<std::string>& fields);

/// Why data row `row` is not designed when its field `field` (counted from
/// 0) has its quotes out of place, naming the field's column.
std::string Misquoted(const ScheduleHeader& header, int field, long row);

/// The line that says, once for a batch, that the values in `columns` were
/// passed over: "note: the default rules read no Vf; its values are passed
/// over".
std::string PassedOverNote(const Rules& rules, const std::vector<int>& columns);

/// The `id` and `design` fields of data row `fields`, as written ("" where
/// the row is too short).
std::string Field(const ScheduleHeader& header, const std::vector<std::string>& fields,
                  const char* column);

/// Reads data row `row` (counted from 1) into `member`, each value through
/// the guard of its question. Returns why the row cannot be designed, in the
/// words of the interactive refusal ("row 7, L: Please enter a value greater
/// than 0."), or a column the header lacks ("row 2: the schedule has no Vf
/// column; ..."), or "". A value in a column that the design reads only
/// under the other rule set is passed over and named in `passedover`. The
/// row's `section` and limits take the place of the run's `candidates`; a
/// section the catalogue lacks ("row 4, section: W310x61 is not in
/// Sections.txt") and limits that leave no row ("row 4: no section of
/// Sections.txt is within the limits") are refused.
std::string ReadMember(const ScheduleHeader& header, const std::vector<std::string>& fields,
                       long row, const SectionTable& sections, const Rules& rules,
                       ScheduleMember& member, const Candidates& candidates = {});

}  // namespace quelt
