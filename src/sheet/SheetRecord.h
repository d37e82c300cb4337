#pragma once

#include <string>
#include <vector>

#include "console/Console.h"
#include "sheet/SheetData.h"

namespace quelt {

/// What a design records for its calculation sheet while it runs, beside
/// the report it prints: the values themselves, as the report's texts.
/// Recorded only where the console carries a record (Console::sheet).
struct SheetRecord {
  std::vector<SheetInput> inputs;                     // in the order asked
  std::vector<std::vector<SheetAnswer>> refinements;  // each refinement's answers
  bool final = false;              // the final block is evaluating the chosen row
  std::vector<SheetCheck> checks;  // that evaluation's checks, in report order
};

/// The record of `con` while the final block evaluates the chosen row; none
/// otherwise, so a check is recorded once, for the chosen section.
inline SheetRecord* FinalRecord(Console& con) {
  SheetRecord* record = con.sheet();
  return record && record->final ? record : nullptr;
}

/// The verdict of a check that passes when `passes`.
inline SheetVerdict VerdictOf(bool passes) {
  return passes ? SheetVerdict::Ok : SheetVerdict::Fail;
}

}  // namespace quelt
