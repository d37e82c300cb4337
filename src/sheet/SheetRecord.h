#pragma once

#include <string>
#include <vector>

#include "calc/Check.h"
#include "console/Console.h"
#include "sheet/SheetData.h"

namespace quelt {

/// What a design records for its calculation sheet while it runs, beside
/// the report it prints: the values themselves, as the report's texts.
/// Recorded only where the console carries a record (Console::sheet).
struct SheetRecord {
  std::vector<SheetInput> inputs;                     // in the order asked
  std::vector<std::vector<SheetAnswer>> refinements;  // each refinement's answers
  CheckList checks;  // the check worked out before the search: the moment gradient factor
};

}  // namespace quelt
